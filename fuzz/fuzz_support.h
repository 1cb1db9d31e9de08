// What every fuzz target shares: a quiet log, and the input as a file (every reader under test
// takes a path, as the game gives it one).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

// A file of this process under $TMPDIR (or /tmp), rewritten with each input.
inline const std::string& WriteInput(const uint8_t* data, size_t size, const char* suffix) {
    static const std::string path = [suffix] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/primeval-fuzz-" + std::to_string(getpid()) + suffix;
    }();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace fuzz

// Error lines for bad input are the expected outcome; echoing them would only slow the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}
