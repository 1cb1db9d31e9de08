// The desktop bridge: the back key between the web views and the exit page, links (a hostile one
// refused, store links turned into the store's page), toasts, the more-games strip's turn and
// the social cycle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/image.h"
#include "services/bridge_links.h"
#include "services/external_interface_handler.h"
#include "game/state/static_variables.h"
#include "services/game_services_fixture.h"

namespace {

using testing_support::GameServicesTest;

class Bridge : public GameServicesTest {
protected:
    // activeSelf tells the object's own state and says nothing about its parents.
    bool ExitShown() const { return ExitViewPage::instance->gameObject()->activeSelf(); }
    // The strip's entry on show (-1: none, -2: the strip is hidden).
    int StripShows() const {
        // Tested first, since an entry may still be active inside a hidden strip.
        if (!strip->gameObject()->activeSelf()) return -2;
        for (size_t i = 0; i < strip->MGList.size(); ++i)
            if (strip->MGList[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    // Pictures and links for `count` games, as the remote configuration leaves them.
    void Games(int count) {
        for (int i = 0; i < count; ++i) {
            auto picture = std::make_shared<engine::Bitmap>();
            // Two by two pixels with four bytes each give the 16 bytes assigned below.
            picture->width = picture->height = 2;
            picture->rgba.assign(16, 255);
            ads->MgImgList.push_back(picture);
            // The number at the end ties each link to its index, so a test can tell which entry
            // was clicked. Both lists grow together and must keep the same order.
            ads->MgLinkToList.push_back("https://play.google.com/store/apps/details?id=com.maker.game" + std::to_string(i));
        }
        // Comes last, once the pictures and links for the entries are in place.
        strip->CreateMGList(count);
    }
    int SocialShows() const {
        // The order of this array defines the result: 0 Facebook, 1 YouTube, 2 Twitter, 3
        // Instagram.
        engine::GameObject* buttons[] = {social->FacebookBtn, social->YoutubeBtn, social->TwitterBtn, social->InstagramBtn};
        for (int i = 0; i < 4; ++i)
            if (buttons[i]->activeSelf()) return i;
        return -1;
    }
};

// [SECTION] back key

TEST_F(Bridge, TheBackKeyOpensTheExitPageAndClosesWhatIsOpen) {
    BootAll();
    ads->ExitLink = "https://primeval-hunt.example/exit";
    web->BackPressedAction();
    EXPECT_TRUE(web->showExitView);
    EXPECT_TRUE(ExitShown());
    // The same key closes the page again, so showExitView and the page's own state have to change
    // together.
    web->BackPressedAction();
    EXPECT_FALSE(web->showExitView);
    EXPECT_FALSE(ExitShown());

    ads->MgLink = "https://primeval-hunt.example/more";
    ads->ShowMoreGames();
    // The list holds just this link, which also shows that opening the exit page before opened
    // nothing, although ExitLink was set.
    EXPECT_EQ(opened, std::vector<std::string>{"https://primeval-hunt.example/more"});
    web->BackPressedAction();
    EXPECT_FALSE(web->showWebView);
    EXPECT_FALSE(ExitShown()) << "a back key closing the more-games view opens no exit page";
}

TEST_F(Bridge, TheExitPageLeavesOrStaysAndTheAndroidCallbacksAnswerByName) {
    BootAll();
    web->BackPressedAction();
    ExitViewPage::instance->StayClick();
    EXPECT_FALSE(ExitShown());
    // Staying must reset the flag too; otherwise the next back key would count as closing a page
    // that is already gone.
    EXPECT_FALSE(web->showExitView);
    // The method is found by its name as a string, so renaming it breaks the call without a
    // compile error. A bare package name becomes the store's page for it.
    web->gameObject()->SendMessage("OpenLink", std::string("com.maker.dinorace"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.maker.dinorace"});
    web->gameObject()->SendMessage("unityhideWebView", std::string(""));
    EXPECT_TRUE(log.Contains("----------unityhidewebview---"));
    web->BackPressedAction();
    ExitViewPage::instance->ExitClick();
    EXPECT_TRUE(engine::Application::quitRequested());
    // The quit request belongs to the whole application and would otherwise still be set in the
    // tests that follow.
    engine::Application::ClearQuitRequest();
}

// [SECTION] links

struct LinkRow {
    const char* name;
    // A std::string because the over-long row builds its link at run time.
    std::string link;
    std::string opened;  // "" when refused
};

class BridgeLinks : public Bridge, public ::testing::WithParamInterface<LinkRow> {};

TEST_P(BridgeLinks, OnlyHttpsLinksToTheBridgesHostsAreOpened) {
    BootAll();
    const LinkRow& row = GetParam();
    EXPECT_EQ(OpenBridgeLink(row.link), !row.opened.empty());
    // The whole list is compared, so a refused link must leave it empty and an accepted one must
    // be opened exactly once.
    EXPECT_EQ(opened, row.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.opened});
}

// Most refused rows break a single rule. The rows with shell characters use an accepted host, so
// only the character can be the reason, and the over-long link is valid apart from its 3024
// characters. The lookalike merely contains an accepted host's name, whereas a real subdomain
// passes. A store link gets the same check of its characters, so its rewriting is no way around
// it.
INSTANTIATE_TEST_SUITE_P(
    Bridge, BridgeLinks,
    ::testing::Values(LinkRow{"Https", "https://play.google.com/store/apps/details?id=com.a", "https://play.google.com/store/apps/details?id=com.a"},
                      LinkRow{"Subdomain", "https://games.primeval-hunt.example/list", "https://games.primeval-hunt.example/list"},
                      LinkRow{"StoreLink", "market://details?id=com.maker.x", "https://play.google.com/store/apps/details?id=com.maker.x"},
                      LinkRow{"PlainHttp", "http://play.google.com/store", ""}, LinkRow{"OtherScheme", "javascript:alert(1)", ""},
                      LinkRow{"File", "file:///etc/passwd", ""}, LinkRow{"OtherHost", "https://evil.example/x", ""},
                      LinkRow{"LookalikeHost", "https://evilplay.google.com.example/x", ""},
                      LinkRow{"CommandSubstitution", "https://play.google.com/$(reboot)", ""},
                      LinkRow{"Separator", "https://play.google.com/x;rm -rf ~", ""}, LinkRow{"Backtick", "https://play.google.com/`id`", ""},
                      LinkRow{"Pipe", "https://play.google.com/x|sh", ""}, LinkRow{"OptionLike", "-https://play.google.com/", ""},
                      LinkRow{"StoreLinkWithShell", "market://details?id=a;reboot", ""},
                      LinkRow{"OverLong", "https://play.google.com/" + std::string(3000, 'a'), ""}, LinkRow{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bridge, ToastsOfTheServicesAreDrawnInTheGame) {
    BootAll();
    ads->ShowToast("Video not ready to display");
    EXPECT_EQ(toasts, std::vector<std::string>{"Video not ready to display"});
    EXPECT_TRUE(log.Contains("----------- callToShowToastMsg"));
}

// [SECTION] the more-games strip

TEST_F(Bridge, TheStripShowsTheNextGameAtEachLevelCompleteAndWraps) {
    BootAll();
    ads->ShowLCMoreGames();
    EXPECT_EQ(StripShows(), -2) << "no picture has arrived";
    Games(3);
    // The stored index is the last one of three, so the first Open must wrap to 0 and the fourth
    // must wrap once more.
    engine::PlayerPrefs::SetInt("LastShownMGIndex", 2);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        ads->ShowLCMoreGames();
        shown.push_back(StripShows());
        ads->HideLCMoreGames();
        EXPECT_EQ(StripShows(), -2);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    strip->MGBtnClick(1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.maker.game1"});
}

TEST_F(Bridge, AGameCountBeyondTheStripsEntriesWrapsAtItsLastEntry) {
    BootAll();
    Games(3);
    strip->CreateMGList(7);  // more games than entries
    // Index 3 would still be below the count of 7, but the strip has no such entry, so the wrap
    // has to follow the entries and not the count.
    engine::PlayerPrefs::SetInt("LastShownMGIndex", 2);
    strip->Open();
    EXPECT_EQ(StripShows(), 0);
    // An index outside the list is ignored and opens no link.
    strip->MGBtnClick(9);
    EXPECT_TRUE(opened.empty());
}

// [SECTION] the social cycle

TEST_F(Bridge, TheSocialCycleSkipsVisitedPagesAndStopsWhenAllAreVisited) {
    // Stored before BootAll, because the panel picks its first button while it is being enabled.
    engine::PlayerPrefs::SetString("FacebookUsed", "true");
    engine::PlayerPrefs::SetString("TwitterUsed", "true");
    BootAll();  // the panel opens when enabled
    EXPECT_EQ(SocialShows(), 1) << "YouTube";
    // The stored number is 2 while the helper's index for the same button is 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ScocialBtnType"), 2);
    const int before = StaticVariables::mi_TotalCoins;
    social->YoutubeClick();
    // Twitter would be next but is marked as visited, so the cycle passes it and lands on
    // Instagram.
    EXPECT_EQ(SocialShows(), 3) << "Instagram";
    Frames(130);
    EXPECT_EQ(StaticVariables::mi_TotalCoins, before + 100) << "the page's coins, 2 s later";
    EXPECT_EQ(opened, std::vector<std::string>{ServiceSettings::Get().youtube});
    social->InstagramClick();
    EXPECT_EQ(SocialShows(), -1);
    // Opening the panel again must not bring back a button once all four pages are visited.
    social->Open();
    EXPECT_EQ(SocialShows(), -1);
}

TEST_F(Bridge, TheMoreGamesBadgeCountsOneToFour) {
    BootAll();
    ExternalInterfaceHandler* handler = ExternalInterfaceHandler::Instance();
    // The number may differ from call to call, so the range is checked over twenty calls. Text
    // that is no number makes stoi throw and fails the test.
    for (int i = 0; i < 20; ++i) {
        const int n = std::stoi(handler->getStringForPopUps(eBUTTON_CALL_STATE::MoreGames));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 4);
    }
    EXPECT_EQ(handler->getStringForPopUps(eBUTTON_CALL_STATE::SignIn), "Buy");
}

}  // namespace
