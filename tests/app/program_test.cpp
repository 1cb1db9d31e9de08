// The primeval program end to end: options, exit codes, saves kept between runs.
#include <fstream>

#include <gtest/gtest.h>

#include "app/options.h"
#include "support/fixtures.h"
#include "support/run_program.h"

using testing_support::RunPrimeval;

namespace {

// Calls ParseOptions directly, so each list carries its own program name, "p". The table only asks
// whether a line is accepted, not for the wording of the error.
TEST(OptionsTest, ParsesKnownOptionsAndRejectsTheRest) {
    // 99999999999 is refused as a seed because it does not fit in 32 bits, whose largest value is
    // 4294967295; "=5" is refused because it has no key.
    struct Case { std::vector<const char*> argv; bool ok; } cases[] = {
        {{"p", "--headless", "--frames", "10", "--seed", "7", "--data-dir", "/tmp/x"}, true},
        {{"p", "--set", "TotalCoinsA=5", "--get", "TotalCoinsA"}, true},
        {{"p", "--frames"}, false},
        {{"p", "--frames", "-3"}, false},
        {{"p", "--frames", "10x"}, false},
        {{"p", "--seed", "99999999999"}, false},
        {{"p", "--set", "=5"}, false},
        {{"p", "--fly"}, false},
    };
    for (const Case& c : cases) {
        ParsedOptions p = ParseOptions(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(p.error.empty(), c.ok) << c.argv[1] << ": " << p.error;
    }
    const char* argv[] = {"p", "--headless", "--frames", "10", "--seed", "7"};
    // 6 is the number of entries in argv above and must change with them.
    ParsedOptions p = ParseOptions(6, argv);
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 10);
    EXPECT_EQ(p.options.seed.value_or(0), 7u);
}

TEST(ProgramTest, HeadlessRunsItsFramesAndExitsZero) {
    testing_support::TempDir dir;
    auto r = RunPrimeval({"--headless", "--frames", "30", "--data-dir", dir.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The preferences file is there after a plain run, even though no value was set.
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
}

TEST(ProgramTest, UnknownOptionIsAClearErrorWithCodeTwo) {
    auto r = RunPrimeval({"--headless", "--warp-speed"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown option '--warp-speed'"), std::string::npos);
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
}

TEST(ProgramTest, HelpAndVersionPrintAndExit) {
    auto help = RunPrimeval({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    auto version = RunPrimeval({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with "primeval ".
    EXPECT_EQ(version.out.rfind("primeval ", 0), 0u);
}

TEST(ProgramTest, AValueWrittenByOneRunIsReadByTheNext) {
    testing_support::TempDir dir;
    auto first = RunPrimeval({"--headless", "--frames", "2", "--data-dir", dir.path().string(), "--set", "TotalCoinsA=1750"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto second = RunPrimeval({"--headless", "--frames", "2", "--data-dir", dir.path().string(), "--get", "TotalCoinsA"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Compares the whole output: standard output holds the requested value and nothing else, so
    // scripts can read it.
    EXPECT_EQ(second.out, "TotalCoinsA=1750\n");
}

TEST(ProgramTest, ACorruptSaveIsMovedAsideAndTheGameStillStarts) {
    testing_support::TempDir dir;
    // 8192 bytes of '#' lack the header of an SQLite database. The temporary stream closes at the
    // end of this statement, so the file is complete before the program starts.
    std::ofstream(dir / "prefs.sqlite3") << std::string(8192, '#');
    auto r = RunPrimeval({"--headless", "--frames", "5", "--data-dir", dir.path().string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("moved to"), std::string::npos) << r.err;
}

// A save the run cannot write is kept, and the run ends saying so, with code 5.
TEST(ProgramTest, ARunWhoseChangesCouldNotBeSavedExitsNonZeroAndKeepsTheFile) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir / "prefs.sqlite3");  // not a file sqlite can open
    auto r = RunPrimeval({"--headless", "--frames", "2", "--data-dir", dir.path().string(), "--set", "TotalCoinsA=10"});
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
    // Unlike the corrupt file above, what stands in the way here is neither moved aside nor
    // replaced.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.sqlite3"));
}

// A data folder that cannot be made or examined is one clear line, never a crash.
class UnusableDataDir : public ::testing::TestWithParam<const char*> {};

// The run still gets through its frames, but --set leaves a change that has nowhere to go, hence
// code 5 instead of 0.
TEST_P(UnusableDataDir, TheRunGoesOnInMemoryAndSaysItsChangesWereNotSaved) {
    testing_support::TempDir dir;
    std::ofstream(dir / "file") << "in the way";
    // Two ways to an unusable folder: a name of 300 characters, over the usual limit of 255 for
    // one path component, and a path that runs through a regular file as if it were a folder.
    const std::string data = std::string(GetParam()) == "OverLongName" ? (dir / std::string(300, 'd')).string() : (dir / "file" / "data").string();
    auto r = RunPrimeval({"--headless", "--frames", "2", "--data-dir", data, "--set", "TotalCoinsA=10"});
    EXPECT_EQ(r.exitCode, 5) << r.err;
    EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
}

// The parameter doubles as the test's name suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Folders, UnusableDataDir, ::testing::Values("OverLongName", "UnderAFile"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
