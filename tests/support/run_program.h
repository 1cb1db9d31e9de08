// Runs the built primeval program with an argument vector and collects what it printed.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProgramResult RunPrimeval(const std::vector<std::string>& args);
// How many times `what` stands in a run's output (non-overlapping).
int Occurrences(const std::string& text, const std::string& what);
// Starts `argv` (argv[0] a path) with the file actions given; its process id, or 0.
pid_t SpawnProgram(std::vector<std::string> argv, const posix_spawn_file_actions_t* actions);

}  // namespace testing_support
