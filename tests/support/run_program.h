// Runs the built primeval program with an argument vector and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProgramResult RunPrimeval(const std::vector<std::string>& args);

}  // namespace testing_support
