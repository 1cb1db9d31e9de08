// The remote configuration read from a running config-server on a free local port: documents
// written for each case into the server's folder, fetched by the game's reader over HTTP, and
// the values applied to the ad manager and handed to the other components checked.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "services/services_fixture.h"
#include "engine/render/image.h"
#include "services/xml_reader.h"
#include "support/config_server.h"
#include "support/param_name.h"

namespace {

using testing_support::ConfigServer;
using testing_support::WriteDocument;

// Both paths are relative to the server's root folder.
constexpr const char* kCommon = "ads2018/allcomman.xml";
constexpr const char* kCategory = "ads2018/Action.xml";

// A whole common document; `moregames` is its optional last element.
std::string CommonDocument(const std::string& rotation = "2_3", const std::string& pages = "1_2_3_4_5_6", const std::string& moregames = "") {
    // The values differ from the built-in ones (RateCoins 70 against 500, Addelay 60 against 90),
    // so a check can tell an applied value from an untouched one. The order of the elements
    // matters too: the cases where reading stops early rely on Coins standing before AdType, and
    // AdType before Addelay.
    return "<GameData><PopUpLvls RateInLvls=\"3_5\" ShareInLvls=\"6\"/><Coins RateCoins=\"70\" ShareCoins=\"80\"/>"
           "<AdType RotationType=\"" + rotation + "\" RotationRewardType=\"3_1\"/><Desc RateDesc=\"rate\" ShareDesc=\"share\"/>"
           "<Addelay lcaddelay=\"2.5\" lfaddelay=\"3\" prelfdelay=\"0.25\" upldelay=\"4\" Addelay=\"60\"/>"
           "<shareLink urlFB=\"https://share.example/x\"/><AdIn pages=\"" + pages + "\"/>"
           "<Notification onesignal=\"app-1_project-1\"/>" + moregames + "</GameData>";
}

// `own` is the element named after an application, such as com.primeval.hunt. Left empty, only the
// common element remains to be read.
std::string CategoryDocument(const std::string& own, const std::string& common = "<common mimg=\"\" linkto=\"c\" MgLink=\"c\" exitLink=\"https://exit.example/common\"/>") {
    return "<games>" + own + common + "</games>";
}

// Run does the whole scenario, from starting the server to the settled reader. A test writes its
// documents and settings first, calls Run once, and then checks `ads` and the recording members
// below.
class RemoteConfigTest : public testing_support::ServicesTest {
protected:
    // Small pictures of the test's own (the server's drawn ones are slow to draw in a sanitizer build).
    RemoteConfigTest() {
        // Overrides are cleared by the base constructor, which has already run, so this one stays.
        // A test may replace it until Run applies the reader's settings.
        Set("remoteConfig.totalTimeout", "5");
        for (const char* name : {"1", "2", "4", "menu"}) WriteDocument(root_.path(), std::string("img/") + name + ".png", engine::EncodePng(engine::Bitmap(16, 9)));
    }

    // Starts the server over `root_` (or data/config when `sample`), boots the services with
    // the reader bound to recording targets, and runs frames until the reader has settled.
    void Run(const std::vector<std::string>& serverArgs = {}, bool sample = false, bool menuAtStart = false, bool stopServer = false) {
        std::vector<std::string> args = serverArgs;
        if (!sample) args.insert(args.end(), {"--root", root_.path().string()});
        server_ = std::make_unique<ConfigServer>(args);
        ASSERT_FALSE(server_->url().empty()) << "config-server did not start";
        // The port is known only once the server runs, so the address is set here, before the
        // reader applies its settings.
        Set("adManager.configServer", server_->url());
        // Stopping the server only now leaves the reader with a well-formed address at which
        // nobody answers.
        if (stopServer) server_->Stop();
        Boot(menuAtStart);
        WelcomeGiftPage::instance->gameObject()->SetActive(false);
        reader = engine::GameObject::Create("Reader")->AddComponent<XMLReader>();
        reader->ApplySettings();
        // The bar tells an untouched string from a call with empty ids: such a call would still
        // leave "|", so an empty `pushIds` means that the target was never called.
        reader->targets.SetPushIds = [this](const std::string& a, const std::string& p) { pushIds = a + "|" + p; };
        reader->targets.initOneSignalLocally = [this] { pushInitialised = true; };
        reader->targets.LoadDummyUrls = [this](const std::string& link) { webViewLink = link; };
        // The list counts as created from the first CreateMGList call on, even one with 0, because
        // `createdList` starts at -1.
        reader->targets.IsCreatedMGList = [this] { return createdList >= 0; };
        reader->targets.CreateMGList = [this](int n) { createdList = n; };
        reader->targets.SetMenuAdTexture = [this] { menuTexture = true; };
        // Frames at about the real pace, so that the start's 8 s wait lasts as long as in play.
        Frames(1);
        // Downloads need real time and the reader's waits need frames, so each pass gives both
        // about 1/60 s. 2000 passes make some 33 s, well above the timeouts set in these tests,
        // and a reader that never settles fails the check after the loop instead of hanging.
        for (int i = 0; i < 2000 && !reader->settled(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        ASSERT_TRUE(reader->settled());
        Frames(2);
    }

    // Declared before `server_`, so it is destroyed after it: the server has stopped by the time
    // its folder is removed.
    testing_support::TempDir root_;
    std::unique_ptr<ConfigServer> server_;
    XMLReader* reader = nullptr;
    std::string pushIds, webViewLink;
    bool pushInitialised = false, menuTexture = false;
    int createdList = -1;
};

// The sample set draws every picture of the server: left out of the sanitizer pass.
using RemoteConfigSamples = RemoteConfigTest;

// Run leaves out --root here, so the expected values below are those of the sample documents and
// have to change together with them.
TEST_F(RemoteConfigSamples, TheSampleDocumentsSetEveryFieldAndBringEveryPicture) {
    Run({}, true);
    EXPECT_EQ(ads->RatingPopInLevels, (std::vector<int>{2, 6, 11}));
    EXPECT_EQ(ads->SharingPopInLevels, (std::vector<int>{4, 8, 14}));
    EXPECT_EQ(ads->RateCoins, 750);
    EXPECT_EQ(ads->ShareCoins, 600);
    EXPECT_EQ(ads->RotationAdsList, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(ads->RotationVideoAdsList, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(ads->RateDesc, "Loving the hunt? Rate Primeval Hunt and take 750 coins!");
    EXPECT_FLOAT_EQ(ads->LcAdDelay, 1.5f);
    EXPECT_FLOAT_EQ(ads->LsAdDelay, 0.75f);
    EXPECT_FLOAT_EQ(ads->UpgradeAdDelay, 0.75f);
    EXPECT_EQ(ads->AdDelay, 60);
    // Only the second slot differs from the built-in {1, 0, 0, 4, 0, 6}, which the server fault
    // cases check.
    EXPECT_EQ(std::vector<int>(std::begin(ads->AdInPages), std::end(ads->AdInPages)), (std::vector<int>{1, 2, 0, 4, 0, 6}));
    EXPECT_EQ(pushIds, "8d2e4a61-0b3f-4f7a-a9c2-1e6d5b4c3a27|731904466215");
    EXPECT_TRUE(pushInitialised);
    EXPECT_EQ(ads->ExitLink, "https://www.primeval-hunt.example/more");
    // One exit link has to reach two places, the ad manager and the web view target.
    EXPECT_EQ(webViewLink, ads->ExitLink);
    EXPECT_EQ(ads->MenuAdLinkTo, "https://play.google.com/store/apps/details?id=com.primeval.raptorrun");
    ASSERT_TRUE(ads->menuAdImg);
    EXPECT_EQ(ads->menuAdImg->width, 1024);
    EXPECT_TRUE(menuTexture);
    ASSERT_EQ(ads->MgImgList.size(), 10u);
    for (const auto& picture : ads->MgImgList) {
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 256);
    }
    EXPECT_EQ(ads->MgLinkToList.size(), 10u);
    EXPECT_EQ(createdList, 10);
}

// One common document and the check to run on the ad manager once the reader has applied it.
struct CommonCase {
    const char* name;
    std::string document;
    std::function<void(AdManager&)> check;
};
// GoogleTest finds this by the argument's type, and PrintToStringParamName turns the output into
// the test's name. The names must therefore be unique and hold only letters, digits and
// underscores.
void PrintTo(const CommonCase& c, std::ostream* os) { testing_support::ParamName(os, c.name); }


class CommonDocumentCases : public RemoteConfigTest, public ::testing::WithParamInterface<CommonCase> {};

// The category document has no element for any application, so the outcome checked depends on the
// case's common document.
TEST_P(CommonDocumentCases, Apply) {
    WriteDocument(root_.path(), kCommon, GetParam().document);
    WriteDocument(root_.path(), kCategory, CategoryDocument(""));
    Run();
    GetParam().check(*ads);
}

// Copies the fixed slots into a vector, so that they compare, and print on failure, as a whole.
std::vector<int> Pages(const AdManager& ads) { return {std::begin(ads.AdInPages), std::end(ads.AdInPages)}; }

INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, CommonDocumentCases,
    ::testing::Values(
        CommonCase{"Rotation2_3IsAdmobThenUnityAndAddelay60AllowsTheNextAdAtOnce", CommonDocument("2_3"),
                   [](AdManager& ads) {
                       EXPECT_EQ(ads.RotationAdsList, (std::vector<int>{2, 3}));
                       EXPECT_EQ(ads.AdIndexAtRAdsList, 0);
                       EXPECT_EQ(ads.AdIndexAtVideoRAdsList, 0);
                       EXPECT_EQ(ads.AdDelay, 60);
                       // The run lasts only seconds while the delay is 60, so this holds only if
                       // the last ad's time was moved back. At engine time 2, for example, it must
                       // be -58 or less.
                       EXPECT_LE(ads.LastAdShownTime + ads.AdDelay, engine::Time::time);
                   }},
        CommonCase{"PagesAllZerosSwitchesEveryInterstitialAndTheMenuAdOff", CommonDocument("2_3", "0_0_0_0_0_0"),
                   [](AdManager& ads) { EXPECT_EQ(Pages(ads), (std::vector<int>(6, 0))); }},
        CommonCase{"PagesTakesSlotBySlotAndAtMostSix", CommonDocument("2_3", "0_2_0_4_5_0_7_8"),
                   [](AdManager& ads) { EXPECT_EQ(Pages(ads), (std::vector<int>{0, 2, 0, 4, 5, 0})); }},
        CommonCase{"ShorterPagesKeepTheOtherSlots", CommonDocument("2_3", "0"),
                   [](AdManager& ads) { EXPECT_EQ(Pages(ads), (std::vector<int>{0, 0, 0, 4, 0, 6})); }},
        CommonCase{"AMissingAttributeEndsTheReadingThere",
                   "<GameData><PopUpLvls RateInLvls=\"3\" ShareInLvls=\"5_7\"/><Coins RateCoins=\"10\"/><AdType RotationType=\"2_3\" RotationRewardType=\"1\"/></GameData>",
                   [](AdManager& ads) {
                       // RateInLvls and RateCoins stand before the missing ShareCoins and are
                       // applied. RotationType stands after it, so its "2_3" is never taken
                       // although it is well formed.
                       EXPECT_EQ(ads.RatingPopInLevels, (std::vector<int>{3}));
                       EXPECT_EQ(ads.RateCoins, 10);
                       EXPECT_EQ(ads.ShareCoins, 500) << "the built-in value stays";
                       EXPECT_EQ(ads.RotationAdsList, (std::vector<int>{1, 2, 3})) << "nothing after the stop";
                   }},
        CommonCase{"AValueThatDoesNotReadEndsTheReadingThere", CommonDocument("2_9"),
                   [](AdManager& ads) {
                       // Coins comes before the bad "2_9" and is applied. The rotation keeps its
                       // whole built-in list rather than taking the readable 2, and Addelay,
                       // further on, stays at 90 instead of 60.
                       EXPECT_EQ(ads.ShareCoins, 80);
                       EXPECT_EQ(ads.RotationAdsList, (std::vector<int>{1, 2, 3}));
                       EXPECT_EQ(ads.AdDelay, 90);
                   }}),
    ::testing::PrintToStringParamName());

// Links 1, 3 and 4 are given and 2 is left out, so they move up to indexes 0, 1 and 2. Links 1 and
// 3 name the same picture, which must lead to one request and one shared picture in both places.
TEST_F(RemoteConfigTest, PictureLinksArePackedAndATwinPictureIsFetchedOnce) {
    // The "{server}" mark comes back as the running server's address, as the check on
    // MgImgLinkList[1] shows. The documents can thus be written before the port is known.
    const std::string links =
        "<moregames mgImgLink1=\"{server}/img/1.png\" mgImgLink3=\"{server}/img/1.png\" mgImgLink4=\"{server}/img/4.png\""
        " mgLinkto1=\"https://t.example/1\" mgLinkto2=\"https://t.example/2\" mgLinkto3=\"https://t.example/3\"/>";
    WriteDocument(root_.path(), kCommon, CommonDocument("2_3", "1_2_3_4_5_6", links));
    WriteDocument(root_.path(), kCategory, CategoryDocument(""));
    Run();
    ASSERT_EQ(ads->MgImgLinkList.size(), 3u);
    EXPECT_EQ(ads->MgImgLinkList[1], server_->url() + "/img/1.png");
    EXPECT_EQ(ads->MgLinkToList, (std::vector<std::string>{"https://t.example/1", "https://t.example/2", "https://t.example/3"}));
    ASSERT_EQ(ads->MgImgList.size(), 3u);
    EXPECT_TRUE(ads->MgImgList[0]);
    EXPECT_EQ(ads->MgImgList[1], ads->MgImgList[0]);
    EXPECT_TRUE(ads->MgImgList[2]);
    // The count is asked from the server itself, so this works only while it is still running.
    EXPECT_EQ(server_->Asked("/img/1.png"), 1);
    EXPECT_EQ(createdList, 3);
}

// The second of two equal links takes over the first one's picture, and in that case the reader
// makes no CreateMGList call: `createdList` keeps its -1 although both pictures are there.
TEST_F(RemoteConfigTest, AStripWhoseLastPictureIsATwinIsNotBuiltByTheReader) {
    const std::string links = "<moregames mgImgLink1=\"{server}/img/2.png\" mgImgLink2=\"{server}/img/2.png\" mgLinkto1=\"a\" mgLinkto2=\"b\"/>";
    WriteDocument(root_.path(), kCommon, CommonDocument("2_3", "1_2_3_4_5_6", links));
    WriteDocument(root_.path(), kCategory, CategoryDocument(""));
    Run();
    EXPECT_EQ(ads->MgImgList[1], ads->MgImgList[0]);
    EXPECT_EQ(createdList, -1);
}

// The other application's element must be passed over altogether: neither its "x_y" ids nor its
// "o" links may show up. SetPushIds is not called, yet push is still initialised, and the links
// come from the common element. Its empty mimg means that no menu ad will come.
TEST_F(RemoteConfigTest, ACategoryDocumentWithoutThisApplicationUsesCommonAndKeepsThePushIds) {
    WriteDocument(root_.path(), kCommon, "<GameData/>");
    WriteDocument(root_.path(), kCategory, CategoryDocument("<com.other.game onesignal=\"x_y\" mimg=\"\" linkto=\"o\" MgLink=\"o\" exitLink=\"o\"/>"));
    Run();
    EXPECT_TRUE(log.Contains("not found"));
    EXPECT_EQ(pushIds, "");
    EXPECT_EQ(ads->ExitLink, "https://exit.example/common");
    EXPECT_EQ(webViewLink, "https://exit.example/common");
    EXPECT_TRUE(pushInitialised);
    EXPECT_FALSE(ads->menuAdImg);
    EXPECT_TRUE(ads->NoMenuAdComing);
}

// The limit of 4194304 bytes is 4 * 1024 * 1024. The refusal concerns the picture alone: its link
// is still recorded, but no texture is set.
TEST_F(RemoteConfigTest, APictureOverTheByteCapIsRefused) {
    WriteDocument(root_.path(), kCommon, "<GameData/>");
    WriteDocument(root_.path(), kCategory, CategoryDocument("<com.primeval.hunt mimg=\"{server}/pictures/huge.png\" linkto=\"a\" MgLink=\"b\" exitLink=\"c\"/>"));
    Run();
    EXPECT_EQ(ads->MenuAdImgLink, server_->url() + "/pictures/huge.png");
    EXPECT_FALSE(ads->menuAdImg);
    EXPECT_FALSE(menuTexture);
    EXPECT_TRUE(log.ContainsPart("huge.png: larger than 4194304 bytes"));
}

// Whatever goes wrong with the server, nothing changes, and the start does not wait for a menu ad.
struct ServerCase {
    const char* name;
    std::vector<std::string> args;
    bool stopped;
    // In seconds, as text for the setting. The slow case lowers it to 1, so that the server's
    // delay of 2 outlasts it.
    const char* totalTimeout = "5";
};
void PrintTo(const ServerCase& c, std::ostream* os) { testing_support::ParamName(os, c.name); }


class ServerFaults : public RemoteConfigTest, public ::testing::WithParamInterface<ServerCase> {};

// The documents written here are complete and differ from the built-in values, so anything applied
// in spite of the fault would fail a check below.
TEST_P(ServerFaults, ChangeNothing) {
    WriteDocument(root_.path(), kCommon, CommonDocument());
    WriteDocument(root_.path(), kCategory, CategoryDocument("<com.primeval.hunt mimg=\"{server}/pictures/menu_ad.png\" linkto=\"a\" MgLink=\"b\" exitLink=\"c\"/>"));
    // Replaces the fixture's 5 and has to come before Run, in which the reader applies its
    // settings.
    Set("remoteConfig.totalTimeout", GetParam().totalTimeout);
    Run(GetParam().args, false, false, GetParam().stopped);
    // From here on these are the built-in values, not those of CommonDocument, which would give
    // {3, 5} here and 70 coins below.
    EXPECT_EQ(ads->RatingPopInLevels, (std::vector<int>{2, 7, 12}));
    EXPECT_EQ(ads->RateCoins, 500);
    EXPECT_EQ(ads->RotationAdsList, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ads->AdDelay, 90);
    EXPECT_EQ(Pages(*ads), (std::vector<int>{1, 0, 0, 4, 0, 6}));
    EXPECT_EQ(ads->ExitLink, "");
    EXPECT_FALSE(ads->menuAdImg);
    // Tells the start that waiting for a menu picture is pointless.
    EXPECT_TRUE(ads->NoMenuAdComing);
    EXPECT_EQ(pushIds, "");
}

INSTANTIATE_TEST_SUITE_P(RemoteConfig, ServerFaults,
                         ::testing::Values(ServerCase{"Truncated", {"--truncate"}, false}, ServerCase{"SlowPastTheTimeout", {"--slow", "2"}, false, "1"},
                                           ServerCase{"Failing", {"--fail"}, false}, ServerCase{"Hostile", {"--hostile"}, false},
                                           ServerCase{"Stopped", {}, true}),
                         ::testing::PrintToStringParamName());

// A later start opens the menu as soon as the picture is in, or as soon as it is known that none
// comes, long before the start's 8 s wait.
struct EarlyMenuCase {
    const char* name;
    // Empty for an application without a menu ad; `picture` says whether one is expected in the
    // end.
    const char* mimg;
    bool picture;
};
void PrintTo(const EarlyMenuCase& c, std::ostream* os) { testing_support::ParamName(os, c.name); }


class EarlyMenu : public RemoteConfigTest, public ::testing::WithParamInterface<EarlyMenuCase> {};

TEST_P(EarlyMenu, OpensBeforeTheWaitEnds) {
    // Marks the gift as already received, which makes this a later start. It must be stored before
    // Run builds the pages.
    engine::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    WriteDocument(root_.path(), kCommon, "<GameData/>");
    WriteDocument(root_.path(), kCategory, CategoryDocument(std::string("<com.primeval.hunt mimg=\"") + GetParam().mimg + "\" linkto=\"a\" MgLink=\"b\" exitLink=\"c\"/>"));
    // The last argument clears IsTestStart, so the start goes on to the menu.
    Run({}, false, true);
    Frames(2);
    // The limit lies below the 8 s wait, so a menu opened by the end of that wait would fail here.
    EXPECT_LT(engine::Time::time, 7.0f);
    EXPECT_TRUE(ads->IsMenuLoaded);
    EXPECT_TRUE(log.Contains("-------- CallToOpenMenuScene IsFromXml=True"));
    EXPECT_EQ(static_cast<bool>(ads->menuAdImg), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(RemoteConfig, EarlyMenu,
                         ::testing::Values(EarlyMenuCase{"WithTheMenuAdPicture", "{server}/img/menu.png", true},
                                           EarlyMenuCase{"WithoutAMenuAd", "", false}),
                         ::testing::PrintToStringParamName());

}  // namespace
