// What the log file writer shares with the crash handler: the open file's descriptor and path,
// and a ring of the last lines, all readable from a signal handler without locks or allocation.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine::detail {

struct CrashRecord {
    static constexpr std::size_t kLines = 64;
    static constexpr std::size_t kLineBytes = 256;
    std::array<std::array<char, kLineBytes>, kLines> lines{};  // each NUL-terminated
    std::atomic<std::size_t> next{0};                          // lines written so far
    std::atomic<int> fd{-1};                                   // the log file, -1 when none
    std::array<char, 1024> path{};                             // the log file's path
};

CrashRecord& TheCrashRecord();

}  // namespace engine::detail
