// The assault levels that give the player something to protect, on the real content: left
// alone, the dinosaurs sent at the truck, the ranger or the generator reach it and bite it to
// the end, and the level fails for that (not because the player was killed).
#include <string>

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/run_program.h"

namespace {

class ProtectedLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(ProtectedLevelsTest, LeftAloneTheProtectedThingIsLostAndTheLevelFails) {
    const int level = GetParam();
    testing_support::TempDir dir;
    auto run = testing_support::RunPrimeval({"--headless", "--verbose", "--level", std::to_string(level), "--begin", "--until-result", "--seconds", "300",
                                             "--data-dir", dir.path().string()});
    EXPECT_EQ(run.exitCode, 3) << "exit 3 is a failed level, 4 the time running out; log tail:\n"
                               << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_EQ(run.err.find("Player Died"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ProtectedLevels, ProtectedLevelsTest, ::testing::Values(7, 12, 18), ::testing::PrintToStringParamName());

}  // namespace
