/*
 * Starts a child process with posix_spawn and, for the program under test, sends its stdout and
 * stderr to two files in a temporary folder, waits for it to end and reads both back as text.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/fixtures.h"

extern char** environ;

namespace testing_support {

pid_t SpawnProgram(std::vector<std::string> argv, const posix_spawn_file_actions_t* actions) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    // The argument array must end in a null pointer. The other entries point into `argv`, which is
    // taken by value and so lives until the spawn has returned.
    args.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, args[0], actions, nullptr, args.data(), environ) == 0 ? pid : 0;
}

ProgramResult RunPrimeval(const std::vector<std::string>& args) {
    TempDir capture;
    std::string outPath = (capture / "out").string();
    std::string errPath = (capture / "err").string();
    std::vector<std::string> all{PRIMEVAL_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgramResult result;
    if (const pid_t pid = SpawnProgram(all, &actions)) {
        int status = 0;
        // Waiting comes before the files are read, so the output is complete. A child ended by a
        // signal leaves the exit code at -1.
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    return result;
}

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace testing_support
