// The autoplayer wins every level on the real content: the primeval program, headless and from a
// fresh data dir, plays each level to its result within a bound of game time. On sniper levels
// the ray fire's vital-shot counters match the shot names the HUD showed, every target died to a
// named shot, and no charging dinosaur got close enough to bite. On assault levels every wave's
// dinosaurs die, and the coins and unlocked level stored afterwards follow the level's payment.
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/run_program.h"

namespace {

constexpr const char* kGameSecondsBound = "150";

struct Record {
    int targets = -1, shots = 0;
    int counted[4] = {}, named[4] = {}, body = 0;  // head, brain, heart, lungs
    int bitten = -1;
    float closest = 0.0f, gameTime = 0.0f;
};

bool ParseRecord(const std::string& out, Record& r) {
    const size_t at = out.find("autoplay: ");
    if (at == std::string::npos) return false;
    return std::sscanf(out.c_str() + at,
                       "autoplay: targets %d, shots %d; counted head %d brain %d heart %d lungs %d; named head %d brain %d heart %d "
                       "lungs %d body %d; bitten by %d, closest charger %f; game time %f s",
                       &r.targets, &r.shots, &r.counted[0], &r.counted[1], &r.counted[2], &r.counted[3], &r.named[0], &r.named[1],
                       &r.named[2], &r.named[3], &r.body, &r.bitten, &r.closest, &r.gameTime) == 14;
}

class AutoplayerLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayerLevelsTest, WinsOnTheRealContentWithTheVitalShotsItWasSeenToMake) {
    const int level = GetParam();
    testing_support::TempDir dir;
    auto run = testing_support::RunPrimeval({"--headless", "--verbose", "--level", std::to_string(level), "--autoplay", "--until-result", "--seconds",
                                             kGameSecondsBound, "--seed", std::to_string(level), "--data-dir", dir.path().string()});
    EXPECT_EQ(run.exitCode, 0) << "no win within " << kGameSecondsBound << " s of game time";
    EXPECT_NE(run.err.find("result: level complete"), std::string::npos) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    Record r;
    ASSERT_TRUE(ParseRecord(run.out, r)) << run.out;
    const char* kinds[] = {"head", "brain", "heart", "lungs"};
    int vital = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.counted[i], r.named[i]) << kinds[i] << " shots counted by the ray fire and named on the HUD";
        vital += r.named[i];
    }
    EXPECT_EQ(vital + r.body, r.targets) << "every target died to a named shot";
    EXPECT_GE(r.shots, r.targets);
    EXPECT_EQ(r.bitten, 0) << "a charger reached the post (closest " << r.closest << ")";
    std::printf("level %d: won after %.1f s of game time, %d shots for %d targets, closest charger %.1f\n", level, r.gameTime, r.shots,
                r.targets, r.closest);
}

INSTANTIATE_TEST_SUITE_P(SniperLevels, AutoplayerLevelsTest, ::testing::Values(1, 3, 5, 8, 10, 13, 14, 16, 17, 20), ::testing::PrintToStringParamName());

struct AssaultRecord {
    int targets = -1, killed = 0, shots = 0, head = 0, body = 0, bites = 0, continues = 0;
    float health = 0.0f, protectedHealth = 0.0f, walked = 0.0f, gameTime = 0.0f;
};

bool ParseAssaultRecord(const std::string& out, AssaultRecord& r) {
    const size_t at = out.find("autoplay: assault; ");
    if (at == std::string::npos) return false;
    return std::sscanf(out.c_str() + at,
                       "autoplay: assault; targets %d, killed %d, shots %d; named head %d body %d; bitten %d times, continues %d, "
                       "lowest health %f, protected lowest %f; walked %f; game time %f s",
                       &r.targets, &r.killed, &r.shots, &r.head, &r.body, &r.bites, &r.continues, &r.health, &r.protectedHealth, &r.walked,
                       &r.gameTime) == 11;
}

// The payment the level logged: its coins and the vital shots they pay for.
int LoggedPayment(const std::string& log, int& head, int& brain, int& lung, int& heart) {
    int reward = -1;
    const size_t at = log.find("---- Level rewards ");
    if (at != std::string::npos) std::sscanf(log.c_str() + at, "---- Level rewards %d: head %d, brain %d, lung %d, heart %d", &reward, &head, &brain, &lung, &heart);
    return reward;
}

class AssaultAutoplayerLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(AssaultAutoplayerLevelsTest, WinsEveryWaveAndIsPaidForIt) {
    const int level = GetParam();
    testing_support::TempDir dir;
    auto run = testing_support::RunPrimeval({"--headless", "--verbose", "--level", std::to_string(level), "--autoplay", "--until-result", "--seconds", "900",
                                             "--seed", std::to_string(level), "--data-dir", dir.path().string(), "--set",
                                             "UnlockedLevelsA=" + std::to_string(level), "--get", "TotalCoinsA", "--get", "UnlockedLevelsA"});
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_NE(run.err.find("result: level complete"), std::string::npos);
    AssaultRecord r;
    ASSERT_TRUE(ParseAssaultRecord(run.out, r)) << run.out;
    EXPECT_GT(r.targets, 0);
    EXPECT_EQ(r.killed, r.targets);
    EXPECT_GE(r.shots, r.killed);
    int head = 0, brain = 0, lung = 0, heart = 0;
    const int pay = LoggedPayment(run.err, head, brain, lung, heart);
    EXPECT_EQ(pay, 500 * head + 300 * brain + 150 * (lung + heart) + 100 * level);
    // The stored values come last, after the autoplayer's record of its run.
    const std::string stored = "TotalCoinsA=" + std::to_string(pay) + "\nUnlockedLevelsA=" + std::to_string(std::min(level + 1, 20)) + "\n";
    ASSERT_GE(run.out.size(), stored.size());
    EXPECT_EQ(run.out.substr(run.out.size() - stored.size()), stored);
    // One video a death: a second press of continue while the reward is resuming play would show another.
    EXPECT_EQ(testing_support::Occurrences(run.err, "ContinueClick"), testing_support::Occurrences(run.err, "---- Player Died"));
    std::printf("level %d: won after %.1f s of game time, %d shots for %d targets, bitten %d times, %d continues\n", level, r.gameTime, r.shots,
                r.targets, r.bites, r.continues);
}

// Their processes run through whole levels: the sanitizer pass of CI leaves this suite out.
INSTANTIATE_TEST_SUITE_P(AssaultLevels, AssaultAutoplayerLevelsTest, ::testing::Values(2, 4, 6, 7, 9, 11, 12, 15, 18, 19),
                         ::testing::PrintToStringParamName());

}  // namespace
