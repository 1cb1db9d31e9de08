// The whole program through the front end, headless, from a fresh data folder and input only:
// the front-end autoplayer from the main menu through level 1 and NEXT, then a keyboard-only
// visit of the level selection and the gun shop that buys a gun; and the watch-to-unlock offer
// across app starts. Each case runs the program: the sanitizer pass of CI leaves this suite out.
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

TEST(FrontEndRuns, ANewPlayerWinsLevelOneThroughTheMenusThenBuysAGunWithTheKeyboardAndIsBackOnTheLevelSelection) {
    TempDir dir;
    const std::string data = dir.path().string();
    auto first = RunPrimeval({"--headless", "--verbose", "--data-dir", data, "--autoplay", "--until-level", "2", "--seconds", "900", "--get", "TotalCoinsA",
                              "--get", "UnlockedLevelsA", "--get", "FromLCCount"});
    ASSERT_EQ(first.exitCode, 0) << Tail(first.err);
    for (const char* step : {"front autoplay: Btn_Play", "level selection: level 1 to the gun shop", "gun shop: level 1 with sniper gun 1",
                             "front autoplay: Btn_NextLevel", "run: level 2 is unlocked"})
        EXPECT_NE(first.err.find(step), std::string::npos) << step;
    EXPECT_EQ(Stored(first.out, "UnlockedLevelsA"), "2");
    EXPECT_EQ(Stored(first.out, "FromLCCount"), "1") << "the level selection after a win counts toward the offer";
    const int earned = std::stoi(Stored(first.out, "TotalCoinsA"));
    ASSERT_GT(earned, 0);

    // One level does not pay for a gun: the balance is topped up to the earnings plus the price of
    // assault gun 2 (the gun shop of level 2 sells assault rifles).
    constexpr int kViperPrice = 2900;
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
    // SessionCount 0, as on a first launch: the watch-to-unlock offer (tested below) stays shut.
    auto second = RunPrimeval({"--headless", "--verbose", "--data-dir", data, "--script", keys, "--set", "SessionCount=0", "--set",
                               "TotalCoinsA=" + std::to_string(earned + kViperPrice),
                               "--get", "TotalCoinsA", "--get", "strUnlockedAssaults"});
    ASSERT_EQ(second.exitCode, 0) << Tail(second.err);
    EXPECT_EQ(Stored(second.out, "TotalCoinsA"), std::to_string(earned)) << "the coins fall by the price";
    EXPECT_EQ(Stored(second.out, "strUnlockedAssaults"), "110000000000000");
    const size_t back = second.err.find("upgrade back btn click");
    ASSERT_NE(back, std::string::npos) << Tail(second.err);
    EXPECT_NE(second.err.find("level selection: levels 1-2 unlocked, level 2 chosen", back), std::string::npos) << Tail(second.err);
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

}  // namespace
