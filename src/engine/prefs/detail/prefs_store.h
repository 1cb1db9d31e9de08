// One open preferences database with its prepared statements (used by player_prefs.cpp).
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <string_view>

namespace engine::PlayerPrefs::detail {

enum Kind { kAny = -1, kInt = 0, kFloat = 1, kString = 2 };

// Why a file could not be opened as a store.
enum class Fault {
    None,
    Damaged,     // not a database, failed its integrity check, or a prefs table of another layout
    Busy,        // another process held it past the wait
    Unwritable,  // read-only, a full disk, no permission, an I/O error: the file itself may be fine
};

struct OpenResult {
    Fault fault = Fault::None;
    std::string why;
};

class Store {
public:
    ~Store() { Close(); }

    // Opens `file` for reading and writing and checks it.
    OpenResult Open(const std::string& file, std::chrono::milliseconds busyWait);
    // A store in memory: empty, or holding a copy of `file` read without changing it.
    OpenResult OpenMemory(const std::string& copyOf = {});
    void Close();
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
            found = use(s);
        } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            Report("read", key);
        }
        sqlite3_reset(s);
        return found;
    }

    // Each returns false (after an error line) when the change was not stored.
    template <class Bind>
    bool Write(std::string_view key, Kind kind, Bind&& bind) {
        sqlite3_stmt* s = set_.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, kind);
        bind(s);
        return Step(s, "write", key);
    }
    bool Delete(std::string_view key);
    bool DeleteAll() { return Step(clear_.stmt, "clear", ""); }
    bool Begin();
    bool Commit();  // rolls back when the commit fails

private:
    struct Statement {
        sqlite3_stmt* stmt = nullptr;
        ~Statement() { sqlite3_finalize(stmt); }
    };

    OpenResult Prepared();
    bool Step(sqlite3_stmt* s, const char* what, std::string_view key);
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool Prepare(Statement& s, const char* sql) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) == SQLITE_OK;
    }
    OpenResult Fail();
    OpenResult Check();
    void Report(const char* what, std::string_view key);

    sqlite3* db_ = nullptr;
    Statement get_, set_, del_, clear_;
};

}  // namespace engine::PlayerPrefs::detail
