/*
 * Keeps key/value preferences in one SQLite table, on disk or in memory. Opening checks the
 * database first, then creates the table if needed and prepares the statements that reads and
 * writes run, so a store must have opened successfully before it is used. A failure while opening
 * is returned as a fault with its reason and leaves the store closed; a later failure is logged
 * and returned as false.
 */
#include "engine/prefs/detail/prefs_store.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "engine/core/log.h"

namespace engine::PlayerPrefs::detail {
namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// The prefs table column by column: name, declared type, NOT NULL, place in the primary key.
using Column = std::tuple<std::string, std::string, int, int>;
const std::array<Column, 3> kLayout = {Column{"key", "TEXT", 1, 1}, Column{"kind", "INTEGER", 1, 0}, Column{"value", "", 0, 0}};

// Extended codes keep the primary code in their low byte, so the mask folds variants together:
// SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY. A code not listed counts as Unwritable, which
// never blames the file's contents.
Fault FaultOf(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Fault::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Fault::Busy;
    default: return Fault::Unwritable;
    }
}

// In a URI these three characters start an escape, the query or the fragment, so they are
// percent-encoded: "a#1.db" becomes "file:a%231.db?immutable=1".
std::string ImmutableUri(const std::string& file) {
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? text : "";
}

}  // namespace

OpenResult Store::Open(const std::string& file, std::chrono::milliseconds busyWait) {
    Close();
    // NOMUTEX leaves the connection without its own lock, so two threads must not use it at the
    // same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) return Fail();
    sqlite3_busy_timeout(db_, static_cast<int>(busyWait.count()));
    // SQLite may open a file read-only although writing was asked for, and still report success;
    // without this test the first write would be the one to fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        return {Fault::Unwritable, "the file is read-only"};
    }
    // With synchronous=FULL the log is synced at each commit, so a committed change survives a
    // power cut.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) return Fail();
    // This comes before Prepared because CREATE TABLE IF NOT EXISTS would silently accept a prefs
    // table of another layout.
    if (OpenResult check = Check(); check.fault != Fault::None) {
        Close();
        return check;
    }
    return Prepared();
}

OpenResult Store::OpenMemory(const std::string& copyOf) {
    Close();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return Fail();
    if (!copyOf.empty()) {
        // A file in WAL mode on a read-only medium, or one another process locks, can still be
        // read as immutable (no locks, no lock files), but only while its log holds nothing newer.
        std::error_code ec;
        // A missing log makes file_size set ec, which counts as empty here.
        const bool logEmpty = std::filesystem::file_size(copyOf + "-wal", ec) == 0 || ec;
        std::string why;
        bool copied = false;
        // The plain name is tried first. When the log holds data, the second pass repeats the
        // plain name, because an immutable open would ignore the log. The first error is the one
        // kept in why.
        for (const std::string& name : {copyOf, logEmpty ? ImmutableUri(copyOf) : copyOf}) {
            sqlite3* source = nullptr;
            int rc = sqlite3_open_v2(name.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_backup* copy = sqlite3_backup_init(db_, "main", source, "main");
                // A step of -1 copies all pages in one call and ends in SQLITE_DONE. When the
                // backup cannot start, its error is held by the destination, db_.
                rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(db_);
                sqlite3_backup_finish(copy);
                if (rc != SQLITE_DONE && why.empty()) why = sqlite3_errstr(rc);
            } else if (why.empty()) {
                why = source ? sqlite3_errmsg(source) : "out of memory";
            }
            // A failed open can still leave a handle to release; closing null does nothing.
            sqlite3_close(source);
            if ((copied = rc == SQLITE_DONE)) break;
        }
        if (copied && Check().fault == Fault::None) return Prepared();
        Close();  // no copy: an empty store
        // The empty argument skips the copy branch, so this recurses only once. Fault::None with a
        // non-empty why tells the caller that the store works but starts without the file's
        // contents.
        OpenResult empty = OpenMemory();
        if (empty.fault == Fault::None) empty.why = "its contents could not be read (" + why + ")";
        return empty;
    }
    return Prepared();
}

OpenResult Store::Prepared() {
    // The table must exist before the statements below can be compiled.
    if (!Exec(kCreate)) return Fail();
    if (!Prepare(get_, "SELECT kind, value FROM prefs WHERE key = ?1") ||
        !Prepare(set_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)") ||
        !Prepare(del_, "DELETE FROM prefs WHERE key = ?1") || !Prepare(clear_, "DELETE FROM prefs"))
        return Fail();
    return {};
}

// Statements are finalized first, since sqlite3_close refuses a connection that still has any.
// Nulling the pointers makes a second Close, and the Statement destructors, harmless.
void Store::Close() {
    for (Statement* s : {&get_, &set_, &del_, &clear_}) {
        sqlite3_finalize(s->stmt);
        s->stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);  // an open transaction is rolled back
    db_ = nullptr;
}

// Deleting a key that is not stored also counts as success.
bool Store::Delete(std::string_view key) {
    sqlite3_stmt* s = del_.stmt;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Step(s, "delete", key);
}

bool Store::Begin() {
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not at a later
    // write.
    if (Exec("BEGIN IMMEDIATE")) return true;
    Report("begin a change of", "");
    return false;
}

bool Store::Commit() {
    if (Exec("COMMIT")) return true;
    // Reported before the rollback, which would replace the connection's error message. Without
    // the rollback a transaction left open would make the next BEGIN fail.
    Report("commit a change of", "");
    Exec("ROLLBACK");
    return false;
}

bool Store::Step(sqlite3_stmt* s, const char* what, std::string_view key) {
    const bool done = sqlite3_step(s) == SQLITE_DONE;
    if (!done) Report(what, key);
    sqlite3_reset(s);
    return done;
}

OpenResult Store::Fail() {
    // The code and message belong to the connection, so they are copied before Close.
    OpenResult result{db_ ? FaultOf(sqlite3_extended_errcode(db_)) : Fault::Unwritable, db_ ? sqlite3_errmsg(db_) : "out of memory"};
    Close();
    return result;
}

// Damaged unless the file passes its integrity check (the quick check misses keys out of order,
// which make a lookup return another key's row) and its prefs table (if any) has our layout
// exactly: the same columns, types, NOT NULL and primary key.
OpenResult Store::Check() {
    sqlite3_stmt* s = nullptr;
    auto failed = [&] {
        OpenResult r{FaultOf(sqlite3_extended_errcode(db_)), sqlite3_errmsg(db_)};
        sqlite3_finalize(s);
        return r;
    };
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) return failed();
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) return failed();
    std::string verdict = Text(s, 0);
    sqlite3_finalize(s);
    if (verdict != "ok") return {Fault::Damaged, "integrity check failed: " + verdict};

    // Cleared because failed() finalizes whatever s holds, and the first statement is already
    // finalized.
    s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs')", -1, &s, nullptr) != SQLITE_OK)
        return failed();
    size_t columns = 0;
    bool shaped = true;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Column column{Text(s, 0), Text(s, 1), sqlite3_column_int(s, 2), sqlite3_column_int(s, 3)};
        // The bound is tested before indexing, so a fourth column marks the layout as wrong
        // without reading past kLayout.
        shaped = shaped && columns < kLayout.size() && column == kLayout[columns];
        ++columns;
    }
    if (rc != SQLITE_DONE) return failed();
    sqlite3_finalize(s);
    // No columns means no table yet, as in a new file, which passes. Two matching columns leave
    // shaped true, so the count must be compared too.
    if (columns != 0 && (!shaped || columns != kLayout.size())) return {Fault::Damaged, "its prefs table has an unknown layout"};
    return {};
}

void Store::Report(const char* what, std::string_view key) {
    Debug::LogError(std::string("preferences: could not ") + what + " '" + std::string(key) + "': " + sqlite3_errmsg(db_));
}

}  // namespace engine::PlayerPrefs::detail
