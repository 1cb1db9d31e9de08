// The platform log: plain text lines on three channels (info, warning, error). Every line goes
// to every capture that is open, so tests read exactly what the game wrote, and to the log file
// when one is open. The console (stderr) is for the player: it shows warnings and errors, each
// text once; trace lines (every info line, lines written with Trace, and the libraries' own
// messages) reach it only when verbose. Safe to write from any thread; a capture is read on the
// thread that opened it.
#pragma once

#include <cstdint>
#include <filesystem>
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
// A developer's trace line on the given channel: captures see it as written, but it is not
// a problem the player needs to see.
void Trace(LogLevel level, std::string_view text);
// A line from a library beneath us (the sound stack's own messages): the log file only, or the
// console too when verbose. Captures do not see it.
void LibraryMessage(std::string_view library, std::string_view text);

// Stops all console output (captures and the file still see lines). For benchmarks and noisy tests.
void SetEcho(bool on);
// The console shows trace lines too, and repeats.
void SetVerbose(bool on);

// Appends every line to `file` from now on; a file left by an earlier run moves to
// `<file>.1` first, and so does this one whenever it grows past `maxBytes`. False (with an
// error on the console) when the file cannot be opened.
bool OpenLogFile(const std::filesystem::path& file, std::uintmax_t maxBytes = 2u << 20);
void CloseLogFile();
// On a crash (a fatal signal), writes the last lines and a backtrace to the open log file and
// says on the console where they are.
void InstallCrashHandler();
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
    friend struct LogSinks;
    std::vector<LogLine> lines_;
};

}  // namespace engine
