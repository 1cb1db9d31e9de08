#include "engine/prefs/player_prefs.h"

#include <sys/statvfs.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/detail/prefs_store.h"

namespace engine::PlayerPrefs {
namespace {
using detail::Fault;
using detail::Kind;

detail::Store g_store;
std::filesystem::path g_path;  // the file in use; empty in memory
bool g_unstored = false;       // a file was asked for but the run keeps its changes in memory
bool g_writeFailed = false;
int g_transactionDepth = 0;
bool g_transactionOpen = false;  // the outermost scope began a SQLite transaction

void EnsureOpen() {
    if (!g_store.open()) g_store.OpenMemory();
}

// Every change goes through here: a change that was not stored in the file is remembered.
void Changed(bool stored) {
    if (!stored || g_unstored) g_writeFailed = true;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves the file and its journal companions to a name that is not taken. Returns the new path
// of the main file, or empty when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = file.string() + ".corrupt-" + Stamp();
    fs::path target = base;
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target.string() + suffix, ec);
    }
    return target;
}

// SQLite names a write refused for want of space only in some places (elsewhere "disk I/O
// error"); the folder's free space tells.
bool NoSpaceLeft(const std::filesystem::path& file) {
    struct statvfs disk {};
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0;
}

// The file is kept as it is; the run goes on with a copy of it in memory when one can be read.
bool RunWithoutTheFile(const std::filesystem::path& file, std::string why) {
    if (NoSpaceLeft(file)) why += "; the disk is full";
    detail::OpenResult copy = g_store.OpenMemory(file.string());
    const std::string reads = copy.why.empty() ? "this run reads it" : "this run starts from defaults, as " + copy.why;
    Debug::LogError("preferences file " + file.string() + " cannot be written (" + why + "); it is kept as it is, " + reads +
                    ", and settings and progress of this run will not be saved");
    g_unstored = true;
    return false;
}
}  // namespace

bool Open(const std::filesystem::path& file, std::chrono::milliseconds busyWait) {
    namespace fs = std::filesystem;
    Close();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    detail::OpenResult result = g_store.Open(file.string(), busyWait);
    if (result.fault == Fault::Busy) result = g_store.Open(file.string(), busyWait);  // one more wait: a holder may be between steps
    if (result.fault == Fault::None) {
        g_path = file;
        return true;
    }
    if (result.fault != Fault::Damaged) return RunWithoutTheFile(file, result.why);

    fs::path aside = MoveAside(file);
    if (aside.empty()) return RunWithoutTheFile(file, result.why + ", and it could not be moved aside");
    Debug::LogError("preferences file " + file.string() + " is damaged (" + result.why + "); moved to " + aside.string() +
                    " and starting with defaults");
    result = g_store.Open(file.string(), busyWait);
    if (result.fault == Fault::None) {
        g_path = file;
        return true;
    }
    return RunWithoutTheFile(file, result.why);
}

void Close() {
    g_store.Close();
    g_path.clear();
    g_unstored = g_writeFailed = g_transactionOpen = false;
    g_transactionDepth = 0;
}

bool persistent() { return !g_path.empty() && g_store.open(); }
const std::filesystem::path& path() { return g_path; }
bool writesFailed() { return g_writeFailed; }

Transaction::Transaction() {
    EnsureOpen();
    if (g_transactionDepth++ == 0) {
        g_transactionOpen = g_store.Begin();
        Changed(g_transactionOpen);
    }
}

Transaction::~Transaction() {
    if (--g_transactionDepth == 0 && g_transactionOpen) {
        g_transactionOpen = false;
        Changed(g_store.Commit());
    }
}

int GetInt(std::string_view key, int defaultValue) {
    EnsureOpen();
    int v = defaultValue;
    g_store.Read(key, Kind::kInt, [&](sqlite3_stmt* s) {
        const sqlite3_int64 n = sqlite3_column_int64(s, 1);
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        v = static_cast<int>(n);
        return true;
    });
    return v;
}

float GetFloat(std::string_view key, float defaultValue) {
    EnsureOpen();
    float v = defaultValue;
    g_store.Read(key, Kind::kFloat, [&](sqlite3_stmt* s) {
        const double d = sqlite3_column_double(s, 1);
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
        v = static_cast<float>(d);
        return true;
    });
    return v;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    EnsureOpen();
    std::string v(defaultValue);
    g_store.Read(key, Kind::kString, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        return true;
    });
    return v;
}

void SetInt(std::string_view key, int value) {
    EnsureOpen();
    Changed(g_store.Write(key, Kind::kInt, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); }));
}

void SetFloat(std::string_view key, float value) {
    EnsureOpen();
    Changed(g_store.Write(key, Kind::kFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); }));
}

void SetString(std::string_view key, std::string_view value) {
    EnsureOpen();
    Changed(g_store.Write(key, Kind::kString, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }));
}

bool HasKey(std::string_view key) {
    EnsureOpen();
    return g_store.Read(key, Kind::kAny, [](sqlite3_stmt*) { return true; });
}

std::optional<std::string> GetText(std::string_view key) {
    EnsureOpen();
    std::optional<std::string> out;
    g_store.Read(key, Kind::kAny, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        out = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        return true;
    });
    return out;
}

void DeleteKey(std::string_view key) {
    EnsureOpen();
    Changed(g_store.Delete(key));
}

void DeleteAll() {
    EnsureOpen();
    Changed(g_store.DeleteAll());
}

}  // namespace engine::PlayerPrefs
