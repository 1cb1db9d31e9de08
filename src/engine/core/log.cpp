/*
 * Sends each log line to the open captures, the log file and the console, in that order, under one
 * mutex. The Debug functions only choose flags and call Emit, which builds the prefix and applies
 * the console's filters last, so the file also gets lines the console holds back. The file
 * descriptor and a ring of recent lines live in the crash record rather than in LogSinks. A
 * negative descriptor means no file is open, and OpenLogFile gets its first descriptor through the
 * same Rotate that later limits the size.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_set>

#include "engine/core/detail/log_sinks.h"

namespace engine {

// Every destination of a line, behind one lock (lines come from worker threads too).
struct LogSinks {
    // Not recursive: code that holds it must not log through Debug, or it would deadlock in Emit.
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    bool echo = true;
    bool verbose = false;
    std::unordered_set<std::string> shown;  // console texts already printed once
    std::filesystem::path file;
    // Counted from the last Rotate, which saves asking the file system for the size on each line.
    std::uintmax_t fileBytes = 0;
    std::uintmax_t maxBytes = 0;

    static LogSinks& Get() {
        static LogSinks sinks;
        return sinks;
    }

    void Emit(LogLevel level, std::string_view text, bool trace, std::string_view library, bool captured);
    void Rotate();

private:
    void ToConsole(std::string_view prefix, std::string_view text, bool trace);
    void ToFile(std::string_view prefix, std::string_view text);
};

detail::CrashRecord& detail::TheCrashRecord() {
    static CrashRecord record;
    return record;
}

namespace {
constexpr std::size_t kMaxShownTexts = 4096;  // past this, repeats are no longer held back

std::string_view PrefixOf(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

// A ring: next only counts up and the remainder picks the slot, so with 4 slots line number 5
// would land in slot 1. Lines too long for a slot are cut to leave room for the terminator. The
// counter moves after the text is complete, and the caller's lock keeps two writers out of one
// slot.
void Remember(std::string_view line) {
    detail::CrashRecord& record = detail::TheCrashRecord();
    auto& slot = record.lines[record.next.load() % detail::CrashRecord::kLines];
    const std::size_t n = std::min(line.size(), slot.size() - 1);
    std::memcpy(slot.data(), line.data(), n);
    slot[n] = '\0';
    record.next.fetch_add(1);
}

std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1700000000123 ms gives 123.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d ", local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}
}  // namespace

void LogSinks::Emit(LogLevel level, std::string_view text, bool trace, std::string_view library, bool captured) {
    std::lock_guard lock(mutex);
    if (captured)
        for (LogCapture* capture : captures) capture->lines_.push_back({level, std::string(text)});
    // A library name replaces the level prefix, so a message from "audio" starts with "debug:
    // audio: ".
    std::string prefix = library.empty() ? std::string(PrefixOf(level)) : "debug: " + std::string(library) + ": ";
    ToFile(prefix, text);
    if (echo) ToConsole(prefix, text, trace || level == LogLevel::Info || !library.empty());
}

void LogSinks::ToConsole(std::string_view prefix, std::string_view text, bool trace) {
    if (!verbose) {
        if (trace) return;
        // The prefix is part of the key, so the same text shows once as a warning and once as an
        // error. Lines printed while verbose are not recorded here.
        std::string key = std::string(prefix) + std::string(text);
        // Once the set is full the insert is skipped altogether, so even texts already in it print
        // again.
        if (shown.size() < kMaxShownTexts && !shown.insert(std::move(key)).second) return;
    }
    // A string_view need not end in a null character, so the lengths are passed as precisions.
    std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(text.size()), text.data());
}

void LogSinks::ToFile(std::string_view prefix, std::string_view text) {
    const std::string line = Stamp() + std::string(prefix) + std::string(text) + "\n";
    // Done before the descriptor is checked, so recent lines are kept even with no file open. The
    // newline is left off.
    Remember(std::string_view(line).substr(0, line.size() - 1));
    const int fd = detail::TheCrashRecord().fd.load();
    if (fd < 0) return;
    if (::write(fd, line.data(), line.size()) > 0) fileBytes += line.size();
    // Checked after the write, so the line that crosses the bound stays whole in the older file.
    if (fileBytes > maxBytes) Rotate();
}

// Keeps the file and one earlier one, so the log never holds more than twice its bound.
void LogSinks::Rotate() {
    detail::CrashRecord& record = detail::TheCrashRecord();
    // The descriptor is withdrawn before it is closed, so a reader of the record finds "no file"
    // rather than a closed number.
    const int old = record.fd.exchange(-1);
    if (old >= 0) ::close(old);
    std::error_code ec;
    // The rename replaces an existing ".1" file, and failures land in ec instead of throwing.
    if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, file.string() + ".1", ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    fileBytes = 0;
    // A failed open stores -1, which turns file output off until OpenLogFile is called again.
    record.fd.store(fd);
}

void Debug::Write(LogLevel level, std::string_view text) { LogSinks::Get().Emit(level, text, false, {}, true); }
void Debug::Trace(LogLevel level, std::string_view text) { LogSinks::Get().Emit(level, text, true, {}, true); }
void Debug::LibraryMessage(std::string_view library, std::string_view text) {
    // Passing false for captured keeps library chatter out of the captures.
    LogSinks::Get().Emit(LogLevel::Info, text, true, library, false);
}
void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::SetEcho(bool on) {
    std::lock_guard lock(LogSinks::Get().mutex);
    LogSinks::Get().echo = on;
}
void Debug::SetVerbose(bool on) {
    std::lock_guard lock(LogSinks::Get().mutex);
    LogSinks::Get().verbose = on;
}

bool Debug::OpenLogFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    LogSinks& sinks = LogSinks::Get();
    {
        // The lock ends with this block because the LogError below takes the same mutex.
        std::lock_guard lock(sinks.mutex);
        sinks.file = file;
        sinks.maxBytes = maxBytes;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // The path and bound must be set first, since Rotate works from them. It also closes any
        // log still open and moves a file already at this path aside.
        sinks.Rotate();
        detail::CrashRecord& record = detail::TheCrashRecord();
        const std::string path = file.string();
        // Copied into a fixed buffer, cut if too long, so the path can be read later without
        // touching LogSinks.
        const std::size_t n = std::min(path.size(), record.path.size() - 1);
        std::memcpy(record.path.data(), path.data(), n);
        record.path[n] = '\0';
        if (record.fd.load() >= 0) return true;
    }
    LogError("log file " + file.string() + " cannot be opened (" + std::strerror(errno) + "); the log goes to the console only");
    return false;
}

void Debug::CloseLogFile() {
    std::lock_guard lock(LogSinks::Get().mutex);
    const int fd = detail::TheCrashRecord().fd.exchange(-1);
    if (fd >= 0) ::close(fd);
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogSinks::Get().mutex);
    // The address itself is registered, so a capture has to stay where it was built; its deleted
    // copy operations ensure that.
    LogSinks::Get().captures.push_back(this);
}
LogCapture::~LogCapture() {
    LogSinks& sinks = LogSinks::Get();
    std::lock_guard lock(sinks.mutex);
    // Found by address rather than popped, so captures may end in any order. Holding the lock
    // means no Emit is still appending to this one.
    sinks.captures.erase(std::find(sinks.captures.begin(), sinks.captures.end(), this));
}

// Compares the whole text as logged, without prefix or time stamp: a captured "x" is not found as
// "error: x".
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsPart(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::CountAt(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
