// The platform log: plain text lines at three levels. Lines go to stderr and to every
// capture that is open, so tests can read exactly what the game wrote. Safe to write from any
// thread; a capture is read on the thread that opened it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Stops echoing lines to stderr (captures still see them). For benchmarks and noisy tests.
void SetEcho(bool on);
}  // namespace Debug

// Collects every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;                   // a line equal to text
    bool ContainsPart(std::string_view part) const;               // a line holding part
    int Count(std::string_view text) const;
    int CountAt(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    friend void Debug::Write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

}  // namespace engine
