// The autoplayer wins every sniper level on the real content: the primeval program, headless and
// from a fresh data dir, plays each level to its result within a bound of game time. The ray
// fire's vital-shot counters match the shot names the HUD showed, every target died to a named
// shot, and no charging dinosaur got close enough to bite.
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

}  // namespace
