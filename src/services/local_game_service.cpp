/*
 * Keeps players, scores and achievements in SQLite tables and answers the pages' queries from
 * them. The constructor starts in memory through Close, and a successful Open swaps in a file.
 * player_ is the whole sign-in state: while it is empty, reports fail and Rank gives 0. An
 * interactive sign-in parks its callback, shows the page and ends in SignInAnswer.
 */
#include "services/local_game_service.h"

#include <sqlite3.h>

#include <chrono>
#include <utility>

#include "engine/core/log.h"

namespace {

int64_t NowUtc() { return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count(); }

// One prepared statement, finalised when it goes.
class Statement {
public:
    // A failed prepare leaves stmt_ null. Binding then has no effect, Step returns SQLITE_ERROR
    // and finalising null does nothing, so callers need to check only the result of Step.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    Statement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go before Step.
        // Parameters count from 1, while the columns read by Text and Int count from 0.
        sqlite3_bind_text(stmt_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::string Text(int col) const {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        // A NULL column comes back as a null pointer, from which a std::string must not be built.
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Run on each opening; IF NOT EXISTS leaves existing tables and their rows alone. The key on (id,
// player) is what lets ReportProgress ignore a repeated unlock, while scores has no key, so each
// report adds a row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players (name TEXT PRIMARY KEY, remembered INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, time INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT NOT NULL, player TEXT NOT NULL, time INTEGER NOT NULL, PRIMARY KEY (id, player));";

}  // namespace

LocalGameService& LocalGameService::Get() {
    static LocalGameService service;
    return service;
}

LocalGameService::LocalGameService() { Close(); }

bool LocalGameService::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // An error here is not checked, since opening the file below then fails and is reported.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        // Waits up to 3000 ms for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(db, 3000);
        ok = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!ok) {
        engine::Debug::LogError(file.string() + ": the game service cannot use this file (" + (db ? sqlite3_errmsg(db) : "not opened") +
                                "); its scores and achievements are kept for this run only");
        // SQLite can return a handle even when opening fails: it carries the error text and still
        // has to be closed. db_ is untouched, so the database in use goes on.
        sqlite3_close(db);
        return false;
    }
    // The old database goes only once the new one has opened and taken the schema. Its rows are
    // not carried over, and the player has to authenticate again.
    sqlite3_close(db_);
    db_ = db;
    place_ = file.string();
    player_.clear();
    pendingSignIn_ = nullptr;
    return true;
}

void LocalGameService::Close() {
    // On the constructor's call db_ is still null, which sqlite3_close accepts as a no-op.
    sqlite3_close(db_);
    db_ = nullptr;
    sqlite3_open(":memory:", &db_);
    place_ = "memory";
    Schema();
    player_.clear();
    pendingSignIn_ = nullptr;
}

bool LocalGameService::Exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::Debug::LogError(place_ + ": game service: " + (error ? error : "error"));
    sqlite3_free(error);
    return false;
}

bool LocalGameService::Schema() { return Exec(kSchema); }

std::string LocalGameService::RememberedPlayer() const {
    Statement q(db_, "SELECT name FROM players WHERE remembered = 1 LIMIT 1");
    return q.Step() == SQLITE_ROW ? q.Text(0) : "";
}

// [SECTION] the client's operations

void LocalGameService::Activate(const std::string& defaultLeaderboard) { leaderboard_ = defaultLeaderboard; }

void LocalGameService::Authenticate(bool silent, Done callback) {
    if (authenticated()) {
        if (callback) callback(true);
        return;
    }
    if (silent) {
        // Silent mode does not open the page; with nobody remembered the name stays empty and the
        // answer is false.
        player_ = RememberedPlayer();
        if (callback) callback(authenticated());
        return;
    }
    if (!signInPage) {
        engine::Debug::LogError("---- game service: no sign-in page");
        if (callback) callback(false);
        return;
    }
    // Stored before the page is called, because the hook may answer at once, as it does when no
    // sign-in page is live. A callback still waiting from before is replaced.
    pendingSignIn_ = std::move(callback);
    signInPage();
}

void LocalGameService::SignInAnswer(bool accepted, const std::string& name) {
    if (accepted && !name.empty()) {
        // Clearing the old mark and setting the new one form one transaction, so a failed insert
        // rolls back and the earlier player stays remembered.
        Exec("BEGIN");
        Exec("UPDATE players SET remembered = 0");
        Statement q(db_, "INSERT INTO players (name, remembered) VALUES (?, 1) ON CONFLICT (name) DO UPDATE SET remembered = 1");
        const bool stored = q.Bind(1, name).Step() == SQLITE_DONE;
        Exec(stored ? "COMMIT" : "ROLLBACK");
        if (stored) player_ = name;
    }
    // Reports the resulting state, not the accepted flag: an empty name or a failed write does not
    // sign anyone in. The slot is emptied first, so the callback may start another sign-in.
    if (Done done = std::exchange(pendingSignIn_, nullptr)) done(authenticated());
}

void LocalGameService::SignOut() {
    Exec("UPDATE players SET remembered = 0");
    player_.clear();
}

void LocalGameService::ReportProgress(const std::string& achievementId, double progress, Done callback) {
    bool ok = authenticated() && !achievementId.empty();
    // Partial progress is not stored but still counts as success: 50.0 from a signed-in player
    // answers true without a row, 100.0 writes one.
    if (ok && progress >= 100.0) {
        // The first unlock stands; reporting it again changes nothing.
        Statement q(db_, "INSERT OR IGNORE INTO achievements (id, player, time) VALUES (?, ?, ?)");
        // An ignored duplicate also ends in SQLITE_DONE, so repeating an unlock reports success.
        ok = q.Bind(1, achievementId).Bind(2, player_).Bind(3, NowUtc()).Step() == SQLITE_DONE;
    }
    if (callback) callback(ok);
}

void LocalGameService::ReportScore(int64_t score, const std::string& board, Done callback) {
    bool ok = authenticated() && !board.empty();
    if (ok) {
        Statement q(db_, "INSERT INTO scores (board, player, score, time) VALUES (?, ?, ?, ?)");
        ok = q.Bind(1, board).Bind(2, player_).Bind(3, score).Bind(4, NowUtc()).Step() == SQLITE_DONE;
    }
    if (callback) callback(ok);
}

void LocalGameService::ShowLeaderboardUI() {
    if (leaderboardPage) leaderboardPage();
}

void LocalGameService::ShowAchievementsUI() {
    if (achievementsPage) achievementsPage();
}

// [SECTION] reads

std::vector<LocalGameService::Score> LocalGameService::Best(const std::string& board, int64_t sinceUtc, int limit) const {
    // One row per player. The time is that of the player's first score in the period, not of the
    // best one, and it breaks ties: of two players with 700, the one who scored earlier comes
    // first.
    Statement q(db_,
                "SELECT player, MAX(score), MIN(time) FROM scores WHERE board = ? AND time >= ? GROUP BY player ORDER BY MAX(score) DESC, "
                "MIN(time) LIMIT ?");
    q.Bind(1, board).Bind(2, sinceUtc).Bind(3, static_cast<int64_t>(limit));
    std::vector<Score> rows;
    while (q.Step() == SQLITE_ROW) rows.push_back({q.Text(0), q.Int(1), q.Int(2)});
    return rows;
}

int LocalGameService::Rank(const std::string& board, int64_t sinceUtc) const {
    if (!authenticated()) return 0;
    // The place is one more than the number of players with a strictly higher best, so equal
    // scores share it: bests of 900, 700, 700 and 500 rank 1, 2, 2 and 4. A player without a score
    // in the period yields no row, hence 0.
    Statement q(db_,
                "WITH best AS (SELECT player, MAX(score) AS s FROM scores WHERE board = ?1 AND time >= ?2 GROUP BY player) "
                "SELECT 1 + (SELECT COUNT(*) FROM best WHERE s > me.s) FROM best AS me WHERE player = ?3");
    q.Bind(1, board).Bind(2, sinceUtc).Bind(3, player_);
    return q.Step() == SQLITE_ROW ? static_cast<int>(q.Int(0)) : 0;
}

std::vector<LocalGameService::Achievement> LocalGameService::Achievements(const std::vector<std::string>& ids) const {
    std::vector<Achievement> out;
    for (const std::string& id : ids) {
        // Each id asked for gives one entry, locked by default, so that the result lines up with
        // the ids by index.
        Achievement a{id, false, 0};
        Statement q(db_, "SELECT time FROM achievements WHERE id = ? AND player = ?");
        if (q.Bind(1, id).Bind(2, player_).Step() == SQLITE_ROW) a = {id, true, q.Int(0)};
        out.push_back(a);
    }
    return out;
}
