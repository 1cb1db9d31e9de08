#include "engine/prefs/player_prefs.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace engine::PlayerPrefs {
namespace {

enum Kind { kAny = -1, kInt = 0, kFloat = 1, kString = 2 };

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// One open database with its prepared statements.
class Store {
public:
    ~Store() { Close(); }

    // Opens `file` (":memory:" for none) and checks it. On failure returns the reason.
    std::string Open(const std::string& file) {
        Close();
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) return Fail();
        sqlite3_busy_timeout(db_, 2000);
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return Fail();
        std::string check = QuickCheck();
        if (!check.empty()) {
            Close();
            return check;
        }
        if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID"))
            return Fail();
        if (!Prepare(get_, "SELECT kind, value FROM prefs WHERE key = ?1") ||
            !Prepare(set_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)") ||
            !Prepare(del_, "DELETE FROM prefs WHERE key = ?1") || !Prepare(clear_, "DELETE FROM prefs"))
            return Fail();
        return {};
    }

    void Close() {
        for (Statement* s : {&get_, &set_, &del_, &clear_}) {
            sqlite3_finalize(s->stmt);
            s->stmt = nullptr;
        }
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

    bool open() const { return db_ != nullptr; }

    // Runs `use` on the stored row of `key` when it has `kind`; false when there is none.
    template <class Use>
    bool Read(std::string_view key, Kind kind, Use&& use) {
        sqlite3_stmt* s = get_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        bool found = false;
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW && (kind == kAny || sqlite3_column_int(s, 0) == kind)) {
            use(s);
            found = true;
        } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            Report("read", key);
        }
        sqlite3_reset(s);
        return found;
    }

    template <class Bind>
    void Write(std::string_view key, Kind kind, Bind&& bind) {
        sqlite3_stmt* s = set_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, kind);
        bind(s);
        if (sqlite3_step(s) != SQLITE_DONE) Report("write", key);
        sqlite3_reset(s);
    }

    void Delete(std::string_view key) {
        sqlite3_stmt* s = del_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_DONE) Report("delete", key);
        sqlite3_reset(s);
    }

    void DeleteAll() {
        sqlite3_reset(clear_.stmt);
        if (sqlite3_step(clear_.stmt) != SQLITE_DONE) Report("clear", "");
        sqlite3_reset(clear_.stmt);
    }

    bool Has(std::string_view key) {
        return Read(key, kAny, [](sqlite3_stmt*) {});
    }

private:
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool Prepare(Statement& s, const char* sql) { return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) == SQLITE_OK; }

    std::string Fail() {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        return why;
    }

    // Empty when the file is a sound database whose prefs table (if any) has our columns.
    std::string QuickCheck() {
        std::string result;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (!text || std::string_view(text) != "ok") result = std::string("integrity check failed: ") + (text ? text : "?");
        } else {
            result = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(s);
        if (!result.empty()) return result;

        int columns = 0;
        bool shaped = true;
        if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs')", -1, &s, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
        const char* expected[] = {"key", "kind", "value"};
        while (sqlite3_step(s) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (columns >= 3 || !name || std::string_view(name) != expected[columns]) shaped = false;
            ++columns;
        }
        sqlite3_finalize(s);
        if (columns != 0 && (!shaped || columns != 3)) return "its prefs table has an unknown layout";
        return {};
    }

    void Report(const char* what, std::string_view key) {
        Debug::LogError(std::string("preferences: could not ") + what + " '" + std::string(key) + "': " + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
    Statement get_, set_, del_, clear_;
};

Store g_store;
std::filesystem::path g_path;

void EnsureOpen() {
    if (!g_store.open()) g_store.Open(":memory:");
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
    std::string base = file.string() + ".corrupt-" + Stamp();
    fs::path target = base;
    for (int n = 1; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file.string() + suffix;
        if (fs::exists(companion)) fs::rename(companion, target.string() + suffix, ec);
    }
    return target;
}

}  // namespace

bool Open(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    g_path.clear();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    std::string why = g_store.Open(file.string());
    if (why.empty()) {
        g_path = file;
        return true;
    }
    fs::path aside = MoveAside(file);
    if (!aside.empty()) {
        Debug::LogError("preferences file " + file.string() + " is unreadable (" + why + "); moved to " + aside.string() +
                        " and starting with defaults");
        why = g_store.Open(file.string());
        if (why.empty()) {
            g_path = file;
            return true;
        }
    }
    Debug::LogError("preferences file " + file.string() + " cannot be used (" + why +
                    "); settings and progress of this run will not be saved");
    g_store.Open(":memory:");
    return false;
}

void Close() {
    g_store.Close();
    g_path.clear();
}

bool persistent() { return !g_path.empty() && g_store.open(); }
const std::filesystem::path& path() { return g_path; }

int GetInt(std::string_view key, int defaultValue) {
    EnsureOpen();
    int v = defaultValue;
    g_store.Read(key, kInt, [&](sqlite3_stmt* s) { v = static_cast<int>(sqlite3_column_int64(s, 1)); });
    return v;
}

float GetFloat(std::string_view key, float defaultValue) {
    EnsureOpen();
    float v = defaultValue;
    g_store.Read(key, kFloat, [&](sqlite3_stmt* s) { v = static_cast<float>(sqlite3_column_double(s, 1)); });
    return v;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    EnsureOpen();
    std::string v(defaultValue);
    g_store.Read(key, kString, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return v;
}

void SetInt(std::string_view key, int value) {
    EnsureOpen();
    g_store.Write(key, kInt, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

void SetFloat(std::string_view key, float value) {
    EnsureOpen();
    g_store.Write(key, kFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void SetString(std::string_view key, std::string_view value) {
    EnsureOpen();
    g_store.Write(key, kString, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool HasKey(std::string_view key) {
    EnsureOpen();
    return g_store.Has(key);
}

std::optional<std::string> GetText(std::string_view key) {
    EnsureOpen();
    std::optional<std::string> out;
    g_store.Read(key, kAny, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        out = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return out;
}

void DeleteKey(std::string_view key) {
    EnsureOpen();
    g_store.Delete(key);
}

void DeleteAll() {
    EnsureOpen();
    g_store.DeleteAll();
}

}  // namespace engine::PlayerPrefs
