// The whole program on an assault level left alone: the dinosaurs kill the player, the continue
// page counts down with nobody pressing continue, and the level fails with its 50 coins stored.
#include <string>

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/run_program.h"

namespace {

class DeathCountdownTest : public ::testing::TestWithParam<int> {};

TEST_P(DeathCountdownTest, LeftAloneThePlayerDiesTheCountdownRunsOutAndTheLevelFailsPayingFifty) {
    testing_support::TempDir dir;
    auto run = testing_support::RunPrimeval({"--headless", "--verbose", "--level", std::to_string(GetParam()), "--begin", "--until-result", "--seconds",
                                             "120", "--data-dir", dir.path().string(), "--get", "TotalCoinsA"});
    const std::string tail = run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_EQ(run.exitCode, 3) << "exit 3 is a failed level, 4 the time running out; log tail:\n" << tail;
    EXPECT_NE(run.err.find("---- Player Died"), std::string::npos) << tail;
    EXPECT_NE(run.err.find("---Open GameOverpage"), std::string::npos) << "failed without the countdown:\n" << tail;
    const std::string stored = "TotalCoinsA=50\n";
    ASSERT_GE(run.out.size(), stored.size());
    EXPECT_EQ(run.out.substr(run.out.size() - stored.size()), stored);
}

INSTANTIATE_TEST_SUITE_P(AssaultLevels, DeathCountdownTest, ::testing::Values(2, 15), ::testing::PrintToStringParamName());

}  // namespace
