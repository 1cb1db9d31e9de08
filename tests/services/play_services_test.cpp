// The game service: sign-in remembered across starts, scores and achievements of completed
// levels (an achievement reported once, the first listed position only), the screens asked for
// while signed out, the leaderboard's days, and a file the service cannot use.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "services/game_services_fixture.h"

namespace {

using testing_support::GameServicesTest;
using Page = AdManager::PageType;

LocalGameService& Service() { return LocalGameService::Get(); }

// Sign-in goes through the real page: a menu visit or a request may open SignInPage, and the test
// then clicks or cancels on it.
class PlayServices : public GameServicesTest {
protected:
    // The menu page reports itself, as each menu visit does.
    void MenuVisit() { ads->RunActions(Page::Menu, 0, 0); }
    bool SignInShown() const { return SignInPage::instance->gameObject()->activeSelf(); }
    std::vector<LocalGameService::Achievement> Unlocked() const {
        std::vector<LocalGameService::Achievement> out;
        // Asks about the controller's own ids and keeps the unlocked ones.
        for (const auto& a : Service().Achievements({std::begin(play->AchievementIds), std::end(play->AchievementIds)}))
            if (a.unlocked) out.push_back(a);
        return out;
    }
};

TEST_F(PlayServices, TheFirstMenuVisitSignsInInteractivelyAndLaterStartsSilently) {
    BootAll();
    MenuVisit();
    ASSERT_TRUE(SignInShown());
    // The name has to be in the field before the click, which signs in under it.
    SignInPage::instance->PlayerName->text = "Marlowe";
    SignInPage::instance->SignInClick();
    // This stored flag is what makes the next start sign in silently instead of opening the page.
    EXPECT_EQ(engine::PlayerPrefs::GetString("IsGoogleAuthenticate"), "true");
    MenuVisit();  // once per process
    EXPECT_EQ(log.Count("----------------CheckAutoSignIn 111111"), 1);

    // The preferences and the service's file both survive, so the flag and the player are still
    // known.
    Restart();
    MenuVisit();
    EXPECT_FALSE(SignInShown());
    EXPECT_TRUE(log.Contains("------------ Google Authenticating in background"));
    EXPECT_TRUE(Service().authenticated());
    EXPECT_EQ(Service().userName(), "Marlowe");
}

TEST_F(PlayServices, AFailedSilentSignInKeepsTheStoredFlagAndTriesSilentlyAgain) {
    // The flag says yes while the fresh service file knows no player, so the silent attempt has to
    // fail.
    engine::PlayerPrefs::SetString("IsGoogleAuthenticate", "true");  // signed in once, on a service since forgotten
    BootAll();
    MenuVisit();
    EXPECT_TRUE(log.Contains("(Varodedadav) Sign-in failed..."));
    EXPECT_FALSE(SignInShown());
    // Clearing the flag on a failure would bring the interactive page back at the next start.
    EXPECT_EQ(engine::PlayerPrefs::GetString("IsGoogleAuthenticate"), "true");
    Restart();
    MenuVisit();
    EXPECT_TRUE(log.Contains("------------ Google Authenticating in background"));
}

TEST_F(PlayServices, ARunStartedInALevelSignsInOnlySilently) {
    BootAll(true);
    EXPECT_FALSE(SignInShown()) << "no page over the level";
    EXPECT_FALSE(Service().authenticated());
    // An explicit request may open the page even in a run that began in a level. The click stores
    // the sign-in that the restart below then finds.
    play->SignIn();
    SignInPage::instance->SignInClick();
    // No menu visit follows, so the boot itself has to sign in.
    Restart(true);
    EXPECT_TRUE(Service().authenticated()) << "signed in before: silently";
    EXPECT_FALSE(SignInShown());
}

TEST_F(PlayServices, AScreenAskedForWhileSignedOutStartsASignInAndShowsNothing) {
    BootAll();
    ads->ShowLeaderBoards();
    EXPECT_TRUE(SignInShown());
    EXPECT_FALSE(LeaderboardPage::instance->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("Cannot show leaderboard: not authenticated"));
    // Cancelling leaves nobody signed in, so the next request must open the page afresh.
    SignInPage::instance->CancelClick();
    EXPECT_FALSE(Service().authenticated());
    ads->ShowAchievements();
    EXPECT_TRUE(SignInShown());
    EXPECT_FALSE(AchievementsPage::instance->gameObject()->activeSelf());
}

TEST_F(PlayServices, ALevelCompleteReportsItsScoreAndItsAchievementOnce) {
    // A level's position in this list picks the achievement id. Level 4 stands at positions 0 and
    // 2, so completing it must unlock AchievementIds[0] alone. Set before BootAll, which copies
    // the list to the controller.
    Set("gameService.UnlockAchievementsInLvls", "[4, 7, 4, 9, 10, 11, 12, 13, 14, 15]");
    BootAll();
    // The arguments are the page, the level and the score. The 900 is not kept for later: the
    // board is still empty afterwards.
    ads->RunActions(Page::LC, 4, 900);  // dropped: nobody is signed in
    EXPECT_TRUE(Service().Best(Service().defaultLeaderboard(), 0, 10).empty());
    MenuVisit();
    SignInPage::instance->SignInClick();
    ads->RunActions(Page::LC, 4, 1200);
    const auto first = Unlocked();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].id, play->AchievementIds[0]) << "the first position of a level listed twice";
    // The same level again with a better score: the board must follow, the achievement must not.
    // The 1100 after it is lower and leaves the best at 1500.
    ads->RunActions(Page::LC, 4, 1500);
    ads->RunActions(Page::LC, 3, 1100);  // not listed
    const auto again = Unlocked();
    ASSERT_EQ(again.size(), 1u);
    // An equal time shows that the second completion did not write the unlock again.
    EXPECT_EQ(again[0].time, first[0].time) << "the first unlock stands";
    const auto best = Service().Best(Service().defaultLeaderboard(), 0, 10);
    // One row per player, although three scores were sent while signed in.
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].score, 1500);
    EXPECT_TRUE(log.Contains("Score submitted to LBTrue"));
}

TEST_F(PlayServices, TheLeaderboardRanksEachPlayersBestTodayOrOfAllTime) {
    BootAll();
    for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{{"Kestrel", 800}, {"Tamsin", 1500}, {"Hunter", 1200}}) {
        // The previous player has to leave first, or SignIn would have no reason to ask for a new
        // name.
        Service().SignOut();
        play->SignIn();
        SignInPage::instance->PlayerName->text = name;
        SignInPage::instance->SignInClick();
        play->SubmitScoreToLB(score);
        // The lower score comes last, so a board that kept the latest instead of the best would
        // show 600 for Hunter, not 1200. The bests are Tamsin 1500, Hunter 1200 and Kestrel 800,
        // which makes Hunter second.
        play->SubmitScoreToLB(score / 2);
    }
    ads->ShowLeaderBoards();
    LeaderboardPage* page = LeaderboardPage::instance;
    ASSERT_TRUE(page->gameObject()->activeSelf());
    EXPECT_EQ(page->YourRank->text, "Hunter  -  YOUR RANK #2");
    // True picks today's board, false the one of all time.
    page->ShowTab(true);
    EXPECT_EQ(page->YourRank->text, "Hunter  -  YOUR RANK #2");
    // Thirty hours is more than a full day, so the date has changed whatever the hour at which the
    // test runs.
    ClockAt(30);  // tomorrow: today's board is empty, all time keeps them
    page->ShowTab(true);
    EXPECT_EQ(page->YourRank->text, "Hunter  -  NO SCORE YET");
    page->ShowTab(false);
    EXPECT_EQ(page->YourRank->text, "Hunter  -  YOUR RANK #2");
}

TEST_F(PlayServices, AFileTheServiceCannotUseIsAnErrorAndTheRunGoesOnInMemory) {
    // A second file beside the one the constructor opened, so the service is moved from a usable
    // file to a damaged one.
    const auto file = dir_ / "damaged.sqlite3";
    std::ofstream(file) << "this is no database, only text long enough to be read as a header of one";
    EXPECT_FALSE(Service().Open(file));
    EXPECT_TRUE(log.ContainsPart("the game service cannot use this file"));
    BootAll();
    MenuVisit();
    SignInPage::instance->SignInClick();
    play->SubmitScoreToLB(700);
    // The score can be read back within the run although the file was refused.
    EXPECT_EQ(Service().Best(Service().defaultLeaderboard(), 0, 10).size(), 1u);
    // Falling back to memory must not overwrite or recreate the file, so its first ten bytes are
    // compared.
    EXPECT_EQ(testing_support::ReadText(file).substr(0, 10), "this is no") << "left as it is";
}

}  // namespace
