// The log's destinations: the console for the player (warnings and errors, each once; trace
// lines only when verbose), the bounded, rotated log file, and the crash report.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/detail/sound_library_log.h"
#include "engine/core/log.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;
using engine::Debug::Write;
using engine::LogLevel;

// What the lines written by `write` put on stderr.
template <typename F>
std::string ConsoleOf(F write) {
    testing_support::TempDir dir;
    // Text still buffered from before goes to the real console here, so it cannot end up in the
    // file and in the compared string.
    std::fflush(stderr);
    // The second descriptor keeps the real stderr open while the file takes its number, and the
    // restore below copies it back.
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(file, STDERR_FILENO);
    write();
    // This flush has to come while the descriptor still points at the file. After the restore,
    // buffered text would go to the console and be missing from the result.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    return testing_support::ReadText(dir / "err");
}

// Holds a log path in a directory of its own. The log is reached through static calls and outlives
// a test, so the destructor closes it even when an ASSERT or a skip leaves the test early. Its
// body runs before the members go, so the file is closed while dir_ still exists.
class LogFileTest : public ::testing::Test {
protected:
    ~LogFileTest() override { engine::Debug::CloseLogFile(); }
    testing_support::TempDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialized in order of
    // declaration.
    fs::path file_ = dir_ / "primeval.log";
};

TEST(LogConsoleTest, ShowsWarningsAndErrorsOnceAndKeepsTraceLinesForVerboseRunsAndCaptures) {
    engine::LogCapture capture;
    auto lines = [] {
        engine::Debug::Log("---- trace on the info channel");
        engine::Debug::Trace(LogLevel::Error, "LevelManager trace on the error channel");
        // Three equal warnings must give one console line in the quiet run.
        for (int i = 0; i < 3; ++i) engine::Debug::LogWarning("a repeated warning (quiet)");
        engine::Debug::LogError("a real error (quiet)");
    };
    const std::string quiet = ConsoleOf(lines);
    EXPECT_EQ(quiet, "warning: a repeated warning (quiet)\nerror: a real error (quiet)\n");
    // The capture sees the trace line although the quiet console left it out.
    EXPECT_EQ(capture.Count("LevelManager trace on the error channel"), 1);
    // The two are the traced error and the LogError line, so Trace counts under the level it was
    // given.
    EXPECT_EQ(capture.CountAt(LogLevel::Error), 2) << "a trace line keeps its channel";

    // Verbose mode stays on until switched off, so it is reset right after the capture, before any
    // check.
    engine::Debug::SetVerbose(true);
    const std::string verbose = ConsoleOf([] {
        engine::Debug::Log("---- trace on the info channel");
        engine::Debug::Trace(LogLevel::Error, "LevelManager trace on the error channel");
        engine::Debug::LogWarning("twice when verbose");
        engine::Debug::LogWarning("twice when verbose");
    });
    engine::Debug::SetVerbose(false);
    // Info lines carry no prefix, a traced error gets the prefix of its level, and repeats are no
    // longer folded into one.
    EXPECT_EQ(verbose, "---- trace on the info channel\nerror: LevelManager trace on the error channel\n"
                       "warning: twice when verbose\nwarning: twice when verbose\n");
}

TEST_F(LogFileTest, HoldsEveryLineWithItsChannelAndMovesAnEarlierRunsFileAside) {
    // The temporary stream is closed at the end of this statement, so the old text is on disk
    // before the log opens the same path.
    std::ofstream(file_) << "the last run\n";
    ASSERT_TRUE(engine::Debug::OpenLogFile(file_));
    engine::Debug::Log("info line");
    engine::Debug::Trace(LogLevel::Error, "traced error line");
    engine::Debug::LogWarning("warning line");
    engine::Debug::CloseLogFile();
    const std::string log = testing_support::ReadText(file_);
    // Each part starts with a space and ends with a newline: something stands before it on the
    // line, and the message runs to the line's end.
    for (const char* part : {" info line\n", " error: traced error line\n", " warning: warning line\n"})
        EXPECT_NE(log.find(part), std::string::npos) << part << " in\n" << log;
    EXPECT_EQ(testing_support::ReadText(file_.string() + ".1"), "the last run\n");
}

TEST_F(LogFileTest, StaysBoundedByRotatingIntoOneEarlierFile) {
    constexpr std::uintmax_t kBound = 4096;
    ASSERT_TRUE(engine::Debug::OpenLogFile(file_, kBound));
    engine::Debug::SetEcho(false);
    // The messages alone come to 11390 bytes with their newlines, more than two files of 4096 + 64
    // can hold. The log therefore has to rotate more than once and drop its oldest lines.
    for (int i = 0; i < 500; ++i) engine::Debug::Log("line " + std::to_string(i) + " of a long run");
    engine::Debug::SetEcho(true);
    engine::Debug::CloseLogFile();
    // The 64 bytes leave room for a file that ends slightly past the bound.
    EXPECT_LE(fs::file_size(file_), kBound + 64);
    EXPECT_LE(fs::file_size(file_.string() + ".1"), kBound + 64);
    EXPECT_NE(testing_support::ReadText(file_).find("line 499 of a long run"), std::string::npos) << "the newest lines are in the current file";
}

TEST_F(LogFileTest, AnUnwritableFileIsReportedAndTheLogCarriesOn) {
    engine::LogCapture capture;
    // A path that goes through a regular file as if it were a folder cannot be opened by any user,
    // so the test does not depend on permissions.
    std::ofstream(dir_ / "a file") << "x";
    EXPECT_FALSE(engine::Debug::OpenLogFile(dir_ / "a file" / "primeval.log"));
    EXPECT_TRUE(capture.ContainsPart("cannot be opened"));
    engine::Debug::Log("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
}

TEST_F(LogFileTest, TheSoundLibrarysOwnMessagesGoToTheFileNotTheConsole) {
    ASSERT_TRUE(engine::Debug::OpenLogFile(file_));
    engine::detail::RouteSoundLibraryMessages();
    // Loaded at run time, so the tests build and start without ALSA and this one is skipped there.
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) GTEST_SKIP() << "no ALSA library on this machine";
    using PcmOpen = int (*)(void**, const char*, int, int);
    // The handle is opaque to the test, so void** serves for it and no ALSA header is needed.
    auto open = reinterpret_cast<PcmOpen>(::dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(open, nullptr);
    void* pcm = nullptr;
    // Opening an unknown device returns a negative code and makes the library report an error,
    // which would normally go to stderr.
    const std::string console = ConsoleOf([&] { EXPECT_LT(open(&pcm, "no_such_pcm_device", 0, 0), 0); });
    EXPECT_EQ(console, "");
    engine::Debug::CloseLogFile();
    const std::string log = testing_support::ReadText(file_);
    EXPECT_NE(log.find("debug: ALSA: "), std::string::npos) << log;
    EXPECT_NE(log.find("no_such_pcm_device"), std::string::npos) << log;
}

TEST_F(LogFileTest, ACrashWritesTheLastLinesAndABacktraceToTheFile) {
    // The block runs in a child process that dies of the signal. The pattern is matched against
    // the child's stderr, and the parent then reads the file the child left behind.
    EXPECT_EXIT(
        {
            std::signal(SIGSEGV, SIG_DFL);  // a sanitizer's handler would report instead
            engine::Debug::OpenLogFile(file_);
            engine::Debug::InstallCrashHandler();
            engine::Debug::Log("the line before the crash");
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "primeval crashed: SIGSEGV .*the last log lines and a backtrace are in .*primeval.log");
    const std::string log = testing_support::ReadText(file_);
    EXPECT_NE(log.find("crash: SIGSEGV"), std::string::npos) << log;
    EXPECT_NE(log.find("the line before the crash"), std::string::npos) << log;
    EXPECT_NE(log.find("crash: backtrace:\n"), std::string::npos) << log;
    EXPECT_NE(log.find("primeval_tests"), std::string::npos) << "the backtrace names the program's frames:\n" << log;
}

// A handler that was there before (a sanitizer's) still gets the crash after the report: both a
// fault the processor raised and a signal that was sent.
TEST_F(LogFileTest, ACrashGoesOnToTheHandlerThatWasThereBefore) {
    // The two differ for a handler that passes a crash on: a faulting instruction runs again when
    // the handler returns, a sent signal does not come again by itself.
    for (const bool realFault : {true, false}) {
        EXPECT_EXIT(
            {
                std::signal(SIGSEGV, [](int) {
                    // Inside a signal handler only async-signal-safe calls are allowed, hence
                    // write and _exit in place of stdio and exit. Code 7 shows that this handler
                    // ended the process.
                    const char text[] = "the previous handler\n";
                    if (::write(STDERR_FILENO, text, sizeof text - 1) < 0) {}
                    ::_exit(7);
                });
                engine::Debug::OpenLogFile(file_);
                engine::Debug::InstallCrashHandler();
                if (realFault) {
                    // A page without access rights makes the store below fault in the processor.
                    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                    *static_cast<volatile int*>(page) = 1;
                } else {
                    std::raise(SIGSEGV);
                }
            },
            ::testing::ExitedWithCode(7), "primeval crashed: SIGSEGV[^\n]*\n(.|\n)*the previous handler")
            << (realFault ? "a real fault" : "a sent signal");
    }
}

}  // namespace
