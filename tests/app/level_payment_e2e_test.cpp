// End to end on the real levels: the autoplayer wins a sniper level headless from a fresh data
// folder, and the coins and unlocked level stored afterwards follow the payment and unlock rules
// for the vital shots the level counted.
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/run_program.h"

using testing_support::RunPrimeval;

namespace {

struct Shots {
    int reward = -1, head = 0, brain = 0, lung = 0, heart = 0;
};

Shots ReadShots(const std::string& log) {
    Shots s;
    const size_t at = log.find("---- Level rewards ");
    if (at != std::string::npos) {
        std::sscanf(log.c_str() + at, "---- Level rewards %d: head %d, brain %d, lung %d, heart %d", &s.reward, &s.head, &s.brain, &s.lung,
                    &s.heart);
    }
    return s;
}

class LevelPaymentEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(LevelPaymentEndToEnd, StoredCoinsAndUnlockFollowTheShotsMade) {
    const int level = GetParam();
    testing_support::TempDir dir;
    const std::string unlocked = std::to_string(level);  // the level just reached: winning it unlocks the next
    auto r = RunPrimeval({"--headless", "--verbose", "--data-dir", dir.path().string(), "--level", std::to_string(level), "--autoplay", "--until-result",
                          "--seconds", "300", "--set", "UnlockedLevelsA=" + unlocked, "--get", "TotalCoinsA", "--get", "UnlockedLevelsA"});
    ASSERT_EQ(r.exitCode, 0) << "not won: " << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
    const Shots s = ReadShots(r.err);
    ASSERT_GE(s.reward, 0) << "no payment line";
    const int pay = 500 * s.head + 300 * s.brain + 150 * (s.heart + s.lung) + 100 * level;
    EXPECT_EQ(s.reward, pay);
    // The stored values come last, after the autoplayer's record of its run.
    const std::string stored = "TotalCoinsA=" + std::to_string(pay) + "\nUnlockedLevelsA=" + std::to_string(std::min(level + 1, 20)) + "\n";  // never above 20
    ASSERT_GE(r.out.size(), stored.size());
    EXPECT_EQ(r.out.substr(r.out.size() - stored.size()), stored);
}

INSTANTIATE_TEST_SUITE_P(SniperLevels, LevelPaymentEndToEnd, ::testing::Values(1, 3, 5, 8, 10, 13, 14, 16, 17, 20), ::testing::PrintToStringParamName());

}  // namespace
