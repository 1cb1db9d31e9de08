// The whole program through the front end, headless and by input only: the front-end
// autoplayer from a fresh data folder through the first five levels, a keyboard-only visit of
// the level selection and the gun shop that buys a gun, the watch-to-unlock offer across app
// starts, and the developer's ad test page. Each case runs the program: the sanitizer pass of
// CI leaves this suite out.
#include <string>

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/run_program.h"

using testing_support::RunPrimeval;
using testing_support::TempDir;

namespace {

// KEY=VALUE printed by --get, or empty.
std::string Stored(const std::string& out, const std::string& key) {
    const size_t at = out.find(key + "=");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 1;
    return out.substr(from, out.find('\n', from) - from);
}

std::string Tail(const std::string& log) { return log.substr(log.size() > 3000 ? log.size() - 3000 : 0); }

// A start after the first waits 8 s in the boot scene for the remote menu ad picture (none
// comes in a test) before it opens the menu.
constexpr double kMenuOpensAt = 8.5;

// Keyboard presses at the given seconds after the menu opens, then quit.
std::string Script(const TempDir& dir, const std::vector<std::pair<double, std::string>>& keys, double quitAt) {
    const std::string path = (dir / "keys.script").string();
    FILE* f = std::fopen(path.c_str(), "w");
    for (const auto& [after, key] : keys) {
        const double at = kMenuOpensAt + after;
        std::fprintf(f, "%.2f key down %s\n%.2f key up %s\n", at, key.c_str(), at + 0.05, key.c_str());
    }
    std::fprintf(f, "%.2f quit\n", kMenuOpensAt + quitAt);
    std::fclose(f);
    return path;
}

// The autoplayer from a fresh start through the first five levels, as a player through the
// pages: the welcome gift, each level's gun shop, the rate prompt after level 2, the sniper
// rifle with the X-ray scope bought with earned coins (replaying a level for them when short)
// before level 5, which insists on it.
TEST(FrontEndRuns, ANewPlayerPlaysTheFirstFiveLevelsThroughTheMenusAndBuysGunsWithTheEarnedCoins) {
    TempDir dir;
    auto run = RunPrimeval({"--headless", "--verbose", "--data-dir", dir.path().string(), "--autoplay", "--until-level", "6", "--seconds", "900",
                            "--get", "UnlockedLevelsA", "--get", "FromLCCount", "--get", "strUnlockedSnipers", "--get", "IsRated"});
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
    size_t at = 0;
    for (const char* step : {"front autoplay: Btn_Claim", "front autoplay: Btn_Play", "gun shop: level 1 with sniper gun 1",
                             "front autoplay: Btn_NextLevel", "gun shop: level 2 with assault gun", "front autoplay: Btn_ThankYou",
                             "gun shop: sniper gun 2 unlocked", "gun shop: level 5 with sniper gun 2",
                             "run: level 6 is unlocked"}) {
        at = run.err.find(step, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << step << "\n" << Tail(run.err);
    }
    EXPECT_EQ(Stored(run.out, "UnlockedLevelsA"), "6");
    int nexts = 0;
    for (size_t n = run.err.find("front autoplay: Btn_NextLevel"); n != std::string::npos; n = run.err.find("front autoplay: Btn_NextLevel", n + 1)) ++nexts;
    EXPECT_EQ(Stored(run.out, "FromLCCount"), std::to_string(nexts)) << "each level selection after a win counts toward the offer";
    EXPECT_EQ(Stored(run.out, "strUnlockedSnipers").substr(0, 2), "11");
    EXPECT_EQ(Stored(run.out, "IsRated"), "true");
}

// Keyboard only, on a save with level 2 unlocked: the gun shop of level 2 buys assault gun 2,
// the coins fall by its price, and Escape goes back to the level selection.
TEST(FrontEndRuns, TheKeyboardBuysAGunInTheShopAndGoesBackToTheLevelSelection) {
    TempDir dir;
    constexpr int kViperPrice = 2900, kLeft = 123;
    const std::string keys = Script(dir,
                                    {{1.0, "Return"},       // PLAY
                                     {2.0, "Return"},       // the preselected level 2: its gun shop
                                     {3.0, "LeftArrow"},    // from PLAY to the next-gun button
                                     {3.5, "Return"},       // gun 2
                                     {4.5, "RightArrow"},   // back to PLAY
                                     {5.0, "UpArrow"},      // the buy button above it
                                     {5.5, "Return"},       // buy
                                     {6.5, "Return"},       // close the unlock page
                                     {7.5, "Escape"}},      // the shop's back button
                                    9.0);
    // SessionCount 0, as on a first launch: the watch-to-unlock offer (tested below) stays shut;
    // signed in to the game service before, so no sign-in offer opens over the menu.
    auto run = RunPrimeval({"--headless", "--verbose", "--data-dir", dir.path().string(), "--script", keys, "--set", "SessionCount=0", "--set",
                            "IsGotWelcomeGift=true", "--set", "IsGoogleAuthenticate=true", "--set", "UnlockedLevelsA=2", "--set", "TotalCoinsA=" + std::to_string(kLeft + kViperPrice),
                            "--get", "TotalCoinsA", "--get", "strUnlockedAssaults"});
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
    EXPECT_EQ(Stored(run.out, "TotalCoinsA"), std::to_string(kLeft)) << "the coins fall by the price";
    EXPECT_EQ(Stored(run.out, "strUnlockedAssaults"), "110000000000000");
    const size_t back = run.err.find("upgrade back btn click");
    ASSERT_NE(back, std::string::npos) << Tail(run.err);
    EXPECT_NE(run.err.find("level selection: levels 1-2 unlocked, level 2 chosen", back), std::string::npos) << Tail(run.err);
}

// The offer at menu start: never on a first launch, once per run from the second launch on,
// with the type that has fewer guns unlocked (assault on a tie).
TEST(FrontEndRuns, TheWatchToUnlockOfferOpensAtMenuStartFromTheSecondLaunchOn) {
    const std::string kMenuFrames = std::to_string(static_cast<int>(kMenuOpensAt * 60) + 40);
    TempDir dir;
    const std::string data = dir.path().string();
    // The stored SessionCount counts the starts before this one; the ad manager adds this one.
    for (int sessions : {0, 1, 2, 5}) {
        auto run = RunPrimeval({"--headless", "--verbose", "--data-dir", data, "--frames", kMenuFrames, "--set", "SessionCount=" + std::to_string(sessions)});
        ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
        const bool offered = run.err.find("upgrade enable iswatchtounlock=True") != std::string::npos;
        EXPECT_EQ(offered, sessions >= 1) << "starts before this one: " << sessions;
        if (offered) {
            EXPECT_NE(run.err.find("gun shop: offer of assault gun 2"), std::string::npos) << Tail(run.err);
        }
    }
    auto complete = RunPrimeval({"--headless", "--verbose", "--data-dir", data, "--frames", kMenuFrames, "--set", "SessionCount=3", "--set",
                                 "strUnlockedSnipers=111111111111111", "--set", "strUnlockedAssaults=111111111111111"});
    EXPECT_EQ(complete.err.find("iswatchtounlock=True"), std::string::npos) << "every gun unlocked: no offer";
}

// The developer's ad test page is a start of its own; its BACK lands on the main menu.
TEST(FrontEndRuns, TheAdTestPageIsAStartOfItsOwnAndGoesBackToTheMainMenu) {
    TempDir dir;
    auto run = RunPrimeval({"--headless", "--verbose", "--data-dir", dir.path().string(), "--ads-check", "--press", "AdmobInterstitialShow",
                            "--press", "Btn_Back", "--frames", "200"});
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
    const size_t pressed = run.err.find("---- AdmobInterstitialShow");
    ASSERT_NE(pressed, std::string::npos) << Tail(run.err);
    EXPECT_NE(run.err.find("--- MenuHandler ShowMenu", pressed), std::string::npos) << Tail(run.err);
    EXPECT_EQ(run.err.find("welcomegift open"), std::string::npos) << "a developer's start gives no welcome gift";
}

}  // namespace
