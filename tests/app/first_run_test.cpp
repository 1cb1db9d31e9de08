// What a new player sees on the console: one clear line without a display, warnings and errors
// only (the trace in the log file), and runs that end when asked even while the game is paused.
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/run_program.h"

namespace {

using testing_support::RunPrimeval;

// Runs the program with DISPLAY (and WAYLAND_DISPLAY) set to `display`, or unset when empty.
testing_support::ProgramResult RunWithDisplay(const std::string& display, std::vector<std::string> args) {
    const char* saved = std::getenv("DISPLAY");
    const std::string kept = saved ? saved : "";
    const char* savedWayland = std::getenv("WAYLAND_DISPLAY");
    const std::string keptWayland = savedWayland ? savedWayland : "";
    ::unsetenv("WAYLAND_DISPLAY");
    if (display.empty()) ::unsetenv("DISPLAY");
    else ::setenv("DISPLAY", display.c_str(), 1);
    testing_support::ProgramResult r = RunPrimeval(args);
    if (saved) ::setenv("DISPLAY", kept.c_str(), 1);
    else ::unsetenv("DISPLAY");
    if (savedWayland) ::setenv("WAYLAND_DISPLAY", keptWayland.c_str(), 1);
    return r;
}

struct NoDisplayCase {
    const char* name;
    const char* display;
    std::vector<std::string> args;
    const char* reason;
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, IsOneLineNamingHeadlessAndDisplayWithCodeTwo) {
    testing_support::TempDir dir;
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--data-dir", dir.path().string()});
    const auto r = RunWithDisplay(GetParam().display, args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Program, NoDisplayTest,
    ::testing::Values(NoDisplayCase{"Unset", "", {"--frames", "5"}, "no display (DISPLAY is not set)"},
                      NoDisplayCase{"Unreachable", ":93", {"--frames", "5"}, "DISPLAY=:93 cannot be reached"},
                      NoDisplayCase{"Screenshot", "", {"--frames", "5", "--screenshot", "shot.png"}, "--screenshot needs the window"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRunTest, TheConsoleHoldsNoTraceLinesWhichGoToTheLogFileAndToVerboseRuns) {
    testing_support::TempDir dir;
    const std::string trace = "Audio: silent (null output)";  // an info line every headless run writes
    const auto quiet = RunPrimeval({"--headless", "--frames", "5", "--data-dir", dir.path().string()});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(testing_support::ReadText(dir / "primeval.log").find(" " + trace + "\n"), std::string::npos);

    const auto verbose = RunPrimeval({"--headless", "--verbose", "--frames", "5", "--data-dir", dir.path().string()});
    EXPECT_NE(verbose.err.find(trace + "\n"), std::string::npos) << verbose.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "primeval.log.1")) << "the first run's log is kept aside";
}

// The movement tutorial of these levels stops game time until the player goes on; the run
// still ends after its seconds.
class PausedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(PausedLevelTest, EndsAfterItsSecondsWhileTheTutorialHoldsTheGame) {
    testing_support::TempDir dir;
    const auto r = RunPrimeval({"--headless", "--level", std::to_string(GetParam()), "--begin", "--seconds", "5", "--data-dir",
                                dir.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(PausedLevels, PausedLevelTest, ::testing::Values(6, 11), ::testing::PrintToStringParamName());

}  // namespace
