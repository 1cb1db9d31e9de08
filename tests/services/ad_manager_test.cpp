// The ad manager: what each page's hook does, the interstitial delay and the rotations, rewarded
// videos and their pending reward, the prompts after a level, coins, and the start of the
// application.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "game/state/static_variables.h"
#include "services/services_fixture.h"

namespace {

using testing_support::ServicesTest;
using Page = AdManager::PageType;

// [SECTION] page actions

struct PageRow {
    const char* name;
    Page page;
    // Copied over AdInPages. A slot counts as on when it holds its own position counted from 1, so
    // the fourth slot is on with 4 and off with 0 or 3.
    std::array<int, 6> slots;
    bool requestsAd;     // pre-loads an interstitial
    bool requestsVideo;  // pre-loads rewarded videos
    float showAdAfter;   // a "ShowAd" after this many seconds; -1: none
};

// Positions 1, 4 and 6 are on. With these values the LevelSelection, Upgrade and PreLF rows expect
// no ad, while LC and LF expect one.
constexpr std::array<int, 6> kDefault{1, 0, 0, 4, 0, 6};
constexpr std::array<int, 6> kAllOn{1, 2, 3, 4, 5, 6};
constexpr std::array<int, 6> kAllOff{0, 0, 0, 0, 0, 0};

// ServicesTest is already a gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second Test base.
class PageActions : public ServicesTest, public ::testing::WithParamInterface<PageRow> {};

TEST_P(PageActions, EachPageDoesWhatItsSlotsAllow) {
    const PageRow& row = GetParam();
    // The delays are set before Boot and differ from each other, so an ad shown with another
    // page's delay falls outside the expected window. The LvlSelection and Upgrade rows both
    // expect the 0.5 s given here.
    Set("adManager.LsAdDelay", "0.5");
    Set("adManager.LcAdDelay", "1.5");
    Set("adManager.LfAdDelay", "1");
    Set("adManager.PreLfAdDelay", "0.25");
    // Empty level lists keep the rate and share prompts out of the LC rows, which would otherwise
    // compete with the ad at level 3.
    Set("adManager.RatingPopInLevels", "[]");
    Set("adManager.SharingPopInLevels", "[]");
    Boot();
    // Done after Boot, so the row's values replace whatever the start left in the slots.
    std::copy(row.slots.begin(), row.slots.end(), ads->AdInPages);
    // Drops the lines written during Boot, so the checks below see only what RunActions logs.
    log.Clear();
    ads->RunActions(row.page, 3, 0);
    EXPECT_TRUE(log.Contains(std::string("----- RunActions pageType=") + AdManager::PageName(row.page)));
    EXPECT_EQ(log.Contains("-------Gameconcontroller RequestAd"), row.requestsAd);
    EXPECT_EQ(adapter->IsRequestedAdmobRewardBasedVideo, row.requestsVideo);
    EXPECT_EQ(adapter->IsEnableUnityReward, row.requestsVideo);
    // Three frames short of the delay at 60 frames a second: 1.5 s gives 90 - 3 = 87. A row with
    // -1 gives -63, which the max below turns into one frame.
    const int before = static_cast<int>(row.showAdAfter * 60.0f) - 3;
    Frames(std::max(before, 1));
    EXPECT_FALSE(log.ContainsPart("------------ Show Ad")) << "too early";
    // Over two more seconds, which passes the longest delay of 1.5 s. A row without an ad
    // therefore stays silent for 131 frames, not just for the first one.
    Frames(130);
    EXPECT_EQ(log.ContainsPart("------------ Show Ad"), row.showAdAfter >= 0.0f);
}

// The names come from the rows and must be unique and hold only letters, digits and underscores
// for gtest. The Menu rows pre-load an interstitial once slot 2 or 3 is on, and the InGame rows do
// so for the slots of the level's end, even with PreLF alone. The last row puts 3 in the fourth
// slot: not zero, yet off.
INSTANTIATE_TEST_SUITE_P(Pages, PageActions,
                         ::testing::Values(PageRow{"Menu_Default", Page::Menu, kDefault, false, true, -1},
                                           PageRow{"Menu_LevelSelectionOn", Page::Menu, {1, 2, 0, 4, 0, 6}, true, true, -1},
                                           PageRow{"Menu_ShopOn", Page::Menu, {1, 0, 3, 4, 0, 6}, true, true, -1},
                                           PageRow{"LvlSelection_On", Page::LvlSelection, kAllOn, false, true, 0.5f},
                                           PageRow{"LvlSelection_Off", Page::LvlSelection, kDefault, false, true, -1},
                                           PageRow{"Upgrade_On", Page::Upgrade, kAllOn, false, true, 0.5f},
                                           PageRow{"Upgrade_Off", Page::Upgrade, kDefault, false, true, -1},
                                           PageRow{"InGame_Default", Page::InGame, kDefault, true, true, -1},
                                           PageRow{"InGame_PreLFOnly", Page::InGame, {0, 0, 0, 0, 5, 0}, true, true, -1},
                                           PageRow{"InGame_Off", Page::InGame, kAllOff, false, true, -1},
                                           PageRow{"LC_Default", Page::LC, kDefault, false, false, 1.5f},
                                           PageRow{"LC_Off", Page::LC, kAllOff, false, false, -1},
                                           PageRow{"LF_Default", Page::LF, kDefault, false, false, 1.0f},
                                           PageRow{"LF_Off", Page::LF, kAllOff, false, false, -1},
                                           PageRow{"PreLF_On", Page::PreLF, kAllOn, false, false, 0.25f},
                                           PageRow{"PreLF_Default", Page::PreLF, kDefault, false, false, -1},
                                           PageRow{"LC_WrongValueIsOff", Page::LC, {1, 0, 0, 3, 0, 6}, false, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// [SECTION] interstitial delay and rotations

TEST_F(ServicesTest, TheFirstInterstitialIsAllowedAtOnceAndTheNextWaitsForTheDelay) {
    Fill("IronSource", true);
    Boot();
    Preload();
    ads->ShowAd();
    // Taken before the ad is watched, because the delay counts from the moment of showing and not
    // from the moment of closing.
    const float shownAt = engine::Time::time;
    EXPECT_TRUE(log.Contains("----- Show Iron source Interstitial Ad"));
    EXPECT_EQ(Showing(), "IronSource");
    WatchToEnd();
    EXPECT_FLOAT_EQ(ads->LastAdShownTime, shownAt);
    // The rotation moves on when an ad is shown, so the next request already belongs to the second
    // entry.
    EXPECT_EQ(ads->AdIndexAtRAdsList, 1);
    log.Clear();
    // Moving the stored time back leaves 90 - 50 = 40 s to wait without running those frames.
    ads->LastAdShownTime = engine::Time::time - 50.0f;  // shown 50 s ago, the delay is 90
    ads->ShowAd();
    EXPECT_TRUE(log.Contains("------- Wait for addelay or Ads Not Activated"));
    EXPECT_EQ(ads->AdIndexAtRAdsList, 1) << "a refused ad leaves the rotation";
    // A pre-load now waits half the time left: (40 s) x 0.5.
    ads->RequestAd();
    // Frames of a third of a second cover 57 / 3 = 19 s, one second short of the 20 s wait. The
    // six frames below bring it to 21 s.
    Frames(19 * 3, 1.0f / 3.0f);
    EXPECT_FALSE(log.ContainsPart("---------- Admob RequestInterstitial Load ad call"));
    Frames(2 * 3, 1.0f / 3.0f);
    EXPECT_TRUE(log.ContainsPart("---------- Admob RequestInterstitial Load ad call")) << "the current entry is Admob";
}

TEST_F(ServicesTest, OfflineNothingIsPreloadedButShowingStillFallsBack) {
    Boot();
    // Set after Boot, so the start itself runs without the override and only the two calls below
    // see the missing network.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    ads->RequestAd();
    EXPECT_FALSE(log.ContainsPart("Request Ad IsEnableUnityInterstitial"));
    // ShowAd does not stop at the missing connection. It still goes through the networks, and
    // since none was filled it ends in the "not ready" message.
    ads->ShowAd();
    EXPECT_TRUE(log.Contains("------- Interstital ads not ready to display"));
}

struct RotationRow {
    const char* name;
    // A zero marks an entry that is off.
    std::vector<int> list;
    // The index before the first advance; -1 stands before the first entry, so an advance from
    // there lands on 0.
    int from;
    std::vector<int> visits;  // the index after each advance
};

// AdvanceRotation works only on the list and the two integers passed to it, so no service fixture
// is needed.
class Rotations : public ::testing::TestWithParam<RotationRow> {};

TEST_P(Rotations, AnAdvancePassesOffEntriesInAtMostThreeSteps) {
    const RotationRow& row = GetParam();
    int index = row.from;
    std::vector<int> visits;
    for (size_t i = 0; i < row.visits.size(); ++i) {
        // Starts again at zero for each advance, while index is carried over from one advance to
        // the next. A steps value kept across advances would use up the limit of three.
        int steps = 0;
        AdvanceRotation(row.list, index, steps);
        visits.push_back(index);
        EXPECT_LE(steps, 3);
    }
    EXPECT_EQ(visits, row.visits);
}

// OneOff goes from 0 past the zero at 1 to 2, then wraps to 0. FarApartStopsOnZero wraps from 4
// and tries 0, 1 and 2; the three steps are then used up, so it rests on 2 although that entry is
// off and 4 is never reached. AllOff tries 0, 1 and 0 again and ends on 0.
INSTANTIATE_TEST_SUITE_P(Lists, Rotations,
                         ::testing::Values(RotationRow{"Default", {1, 2, 3}, -1, {0, 1, 2, 0}},
                                           RotationRow{"OneOff", {1, 0, 3}, -1, {0, 2, 0, 2}},
                                           RotationRow{"FarApartStopsOnZero", {0, 0, 0, 0, 2}, 4, {2}},
                                           RotationRow{"AllOff", {0, 0}, -1, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, ARotationEntryThatIsNoNetworkShowsNothing) {
    Boot();
    // Not zero, so the rotation does not pass it off as an entry that is off, but it matches no
    // network either.
    ads->RotationAdsList = {7};
    // Needed after the list is replaced, so that the index belongs to the new list with its single
    // entry.
    ads->SetInitialAdIndex();
    ads->ShowAd();
    EXPECT_TRUE(log.Contains("----------- Ads Not Activated"));
    EXPECT_EQ(Showing(), "");
}

// [SECTION] rewarded videos and the pending reward

TEST_F(ServicesTest, AVideoForCoinsPaysThroughTheCompanionAndIsStoredAtOnce) {
    Fill("IronSource", true);
    Boot();
    ads->ShowRewardVideo(700, AdManager::RewardType::Coins);
    // Checked before the video ends: the rotation advances on showing, while the coins wait for
    // the end of the video.
    EXPECT_EQ(ads->AdIndexAtVideoRAdsList, 1) << "the video rotation advances";
    WatchToEnd();
    EXPECT_TRUE(log.Contains("------ Give coins as reward"));
    // Read from the preferences and not from the running total, which proves that the coins were
    // saved.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(StaticVariables::_sTotalCoins), 700);
    EXPECT_TRUE(CoinsAddedPopUp::instance->gameObject()->activeSelf());
}

TEST_F(ServicesTest, ACallbackVideoReportsOnceAndTheNextCoinVideoPaysAgain) {
    Fill("IronSource", true);
    // Two networks are filled because the rotation moves on after the first video, and the second
    // one is expected from Admob.
    Fill("Admob", true);
    Boot();
    ads->RequestRewardVideo();
    Frames(2);
    std::vector<bool> reports;
    ads->ShowRewardVideoWithCallback([&](bool r) { reports.push_back(r); });
    WatchToEnd();
    EXPECT_EQ(reports, std::vector<bool>{true});
    // The callback is dropped after its single report. If it stayed, the coin video below would
    // report to it as well.
    EXPECT_EQ(ads->RewardSuccessEvent, nullptr);
    ads->ShowRewardVideo(300, AdManager::RewardType::Coins);
    ASSERT_EQ(Showing(), "Admob");
    WatchToEnd();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 300);
}

// With nothing to show, the caller hears "not rewarded" at once and nothing stays pending, so
// the next video's success pays its own reward and no one else's.
TEST_F(ServicesTest, AVideoNoNetworkCanShowFailsAtOnceAndLeavesNoStaleReward) {
    Boot();
    std::vector<bool> reports;
    ads->ShowRewardVideoWithCallback([&](bool r) { reports.push_back(r); });
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(ads->RewardSuccessEvent, nullptr);
    EXPECT_TRUE(log.Contains("toast: Video not ready to display") || log.Contains("toast: --------- Video not ready to display"));
    ads->ShowRewardVideo(900, AdManager::RewardType::DoubleCoins);
    // The coins of a refused video must not stay pending, or the next video that succeeds would
    // pay them too.
    EXPECT_EQ(ads->VideoRewardCoins, 0);

    Fill("IronSource", true);
    Frames(1);
    adapter->ironSource.Init("key", IronSourceClient::Unit::RewardedVideo);  // the network fills later
    Frames(2);
    ads->ShowRewardVideo(250, AdManager::RewardType::Coins);
    ASSERT_EQ(Showing(), "IronSource");
    WatchToEnd();
    EXPECT_EQ(reports.size(), 1u) << "the old callback is not called again";
    // Exactly 250: a leftover from the refused request would make it 250 + 900 = 1150.
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 250);
}

TEST_F(ServicesTest, AnUnwatchedVideoPaysNothing) {
    Fill("IronSource", true);
    Boot();
    ads->ShowRewardVideo(500, AdManager::RewardType::Coins);
    // Closes the video before its end, so neither the coins nor the popup may follow.
    Skip();
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 0);
    EXPECT_FALSE(CoinsAddedPopUp::instance->gameObject()->activeSelf());
}

// [SECTION] prompts

TEST_F(ServicesTest, TheRatePromptWinsAndOnceRatedTheSharePromptFollows) {
    // Both lists name level 3, so both prompts are due and the order between them decides.
    Set("adManager.RatingPopInLevels", "[3]");
    Set("adManager.SharingPopInLevels", "[3]");
    Boot();
    ads->RunActions(Page::LC, 3, 0);
    // The flag is set within RunActions, while the page itself is looked for only after 65 frames,
    // a little over a second.
    EXPECT_TRUE(ads->isPopUpOpened);
    Frames(65);
    EXPECT_TRUE(RatePage::instance->gameObject()->activeSelf());
    EXPECT_FALSE(SharePage::instance->gameObject()->activeSelf());
    // The star and the thank-you button together finish the rating; after that the rate prompt no
    // longer takes the level and the share prompt gets its turn.
    RatePage::instance->StarClick(2);
    RatePage::instance->ThankYouClick();
    ads->RunActions(Page::LC, 3, 0);
    Frames(65);
    EXPECT_FALSE(RatePage::instance->gameObject()->activeSelf());
    EXPECT_TRUE(SharePage::instance->gameObject()->activeSelf());
    SharePage::instance->Close();
    // With the rating done and sharing marked as done, no prompt is left for level 3.
    engine::PlayerPrefs::SetString("IsFBShared", "true");
    EXPECT_FALSE(ads->CheckAndDisplayPopUp(3));
    // Sharing is made due again, so the missing connection is the only reason left for the refusal
    // below.
    engine::PlayerPrefs::SetString("IsFBShared", "false");
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(ads->CheckAndDisplayPopUp(3)) << "offline";
}

// [SECTION] coins and social actions

TEST_F(ServicesTest, DelayedCoinsWaitOnTheGameClock) {
    Boot();
    ads->StartCoroutine(ads->AddCoinsWithDelay(2.0f, 120, AdManager::RewardDescType::Notification));
    // With the time scale at zero, 200 frames would be 3.3 s of real time, more than the 2 s
    // delay, yet nothing may be paid.
    engine::Time::timeScale = 0.0f;
    Frames(200);
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 0);
    engine::Time::timeScale = 1.0f;
    // 125 frames are about 2.08 s, just past the delay now that the game clock runs.
    Frames(125);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(StaticVariables::_sTotalCoins), 120);
}

TEST_F(ServicesTest, TheWelcomeGiftAndAVideoWatchedAgainOpenNoPopup) {
    Boot();
    for (auto type : {AdManager::RewardType::WelcomeGift, AdManager::RewardType::WatchVideoAgain}) {
        callbacks->AddCoins(10, AdManager::RewardDescType::WatchVideo, type);
        EXPECT_FALSE(CoinsAddedPopUp::instance->gameObject()->activeSelf());
    }
    callbacks->AddCoins(10, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
    EXPECT_TRUE(CoinsAddedPopUp::instance->gameObject()->activeSelf());
    // All three calls pay 10 coins; the reward type decides only about the popup.
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 30);
}

TEST_F(ServicesTest, SocialActionsOpenTheirPageStoreTheirFlagAndPayTwoSecondsLater) {
    Boot();
    ads->TwitterFollow(150);
    // A reward of zero still opens the page and stores the flag, and it adds nothing to the 150
    // expected at the end.
    ads->FBLike(0);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("TwitterUsed"), "true");
    EXPECT_EQ(engine::PlayerPrefs::GetString("FacebookUsed"), "true");
    // 100 frames are about 1.7 s, still before the payment; the 30 frames below bring it to about
    // 2.2 s.
    Frames(100);
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 0);
    Frames(30);
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 150);
}

// [SECTION] start of the application

TEST_F(ServicesTest, TheFirstStartGivesTheWelcomeGiftThenOpensTheMenu) {
    Boot(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionCount"), 1);
    // The manager keeps the count as it was before this start, while the preferences already hold
    // the increased one.
    EXPECT_EQ(ads->SessionCount, 0);
    ASSERT_TRUE(WelcomeGiftPage::instance->gameObject()->activeSelf());
    // Stored when the page opens, before the claim, so a restart without claiming does not offer
    // the gift again.
    EXPECT_EQ(engine::PlayerPrefs::GetString("IsGotWelcomeGift"), "true");
    WelcomeGiftPage::instance->claimBtnClick();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(StaticVariables::_sTotalCoins), ads->WelcomeGiftReward);
    EXPECT_FALSE(CoinsAddedPopUp::instance->gameObject()->activeSelf());
    // The loading object may be missing, so null is accepted here; if it exists it must be on
    // show.
    EXPECT_TRUE(ads->Loading == nullptr || ads->Loading->activeSelf());
    // 470 frames, ten short of the 8 s wait. The next 20 frames reach 490 and cross it.
    Frames(8 * 60 - 10);
    EXPECT_NE(engine::SceneManager::GetActiveScene().buildIndex, 1) << "waits for the menu ad";
    Frames(20);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(log.Contains("-------- CallToOpenMenuScene IsFromXml=False"));
}

TEST_F(ServicesTest, ALaterStartGoesStraightToTheMenuAndCountsTheSession) {
    // Both values must be stored before Boot, because the start reads them to choose between the
    // gift and the menu.
    engine::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    engine::PlayerPrefs::SetInt("SessionCount", 4);
    Boot(true);
    EXPECT_EQ(ads->SessionCount, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionCount"), 5);
    EXPECT_FALSE(WelcomeGiftPage::instance->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("------OpenMenuScene"));
    Frames(8 * 60 + 10);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    // One call exactly, so the menu is not opened a second time during the wait.
    EXPECT_EQ(log.Count("-------- CallToOpenMenuScene IsFromXml=False"), 1);
}

}  // namespace
