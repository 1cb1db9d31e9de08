// Runs a program from an argument vector and collects what it printed (tests only).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// exitCode stays -1 when the program could not be started.
struct ProgramResult {
    int exitCode = -1;
    std::string out;  // standard output
};

inline ProgramResult RunProgram(const std::vector<std::string>& argv) {
    namespace fs = std::filesystem;
    static int counter = 0;
    // The process id keeps parallel test programs apart, and the counter keeps the runs within one
    // apart.
    fs::path outFile = fs::temp_directory_path() / ("primeval-run-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to a file, not a pipe, so the child cannot block on a full pipe while waitpid
    // waits for it. Standard error is not redirected.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    ProgramResult result;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal gives 128 plus its number, as shells do: SIGSEGV, 11, becomes
        // 139.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    result.out = text.str();
    fs::remove(outFile);
    return result;
}
