/*
 * Drives the static PlayerPrefs store against real SQLite files in a temporary folder, through
 * ordinary use, a killed process, locks, a full disk, foreign tables and damaged saves. Many tests
 * set values, close the store and open it again, so that what they read comes from the file. Two
 * kinds of failure are kept apart: a damaged or foreign file is moved to a "corrupt-" copy and
 * replaced, while one that is merely locked, read-only or on a full disk stays where it is and the
 * lost writes are reported.
 */
#include <algorithm>
#include <csignal>
#include <fstream>
#include <optional>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_value.h"
#include "support/faulty_store.h"
#include "support/full_disk.h"
#include "support/fixtures.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The store is static and would stay open into the next test. The body of a destructor runs
    // before the members go, so the file is closed before dir is destroyed.
    ~PlayerPrefsTest() override { PlayerPrefs::Close(); }
    // Worked out from root on each call, because TroubledFile may point root at another disk.
    fs::path file() const { return root / "prefs.sqlite3"; }
    int FilesStartingWith(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match only at the start of the name, so the comparison adds 1
        // for a name with the prefix and 0 for any other.
        for (auto& e : fs::directory_iterator(root)) n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
    testing_support::TempDir dir;
    fs::path root = dir.path();  // where the store lives
};

TEST_F(PlayerPrefsTest, ValuesOfEachTypeSurviveReopening) {
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    PlayerPrefs::SetInt("coins", 1500);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("mask", "110000000000000");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1500);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("mask"), "110000000000000");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // An empty string is a stored value, so the default is not used.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
}

TEST_F(PlayerPrefsTest, DefaultsForMissingKeysAndForOtherTypes) {
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    PlayerPrefs::SetString("word", "12");
    // Text is not converted, even when it consists of digits: the type differs, so the default
    // comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("word", -1), -1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("word", 2.5f), 2.5f);
    PlayerPrefs::DeleteKey("word");
    EXPECT_FALSE(PlayerPrefs::HasKey("word"));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, KeysAreDataNotSql) {
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    // Pasted into a statement, this key would close the string and drop the table. The second key
    // shows that the table is still there and that the two rows stay apart.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    PlayerPrefs::SetInt(hostile, 3);
    PlayerPrefs::SetInt("other", 4);
    EXPECT_EQ(PlayerPrefs::GetInt(hostile), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 4);
}

TEST_F(PlayerPrefsTest, ASetIsDurableWhenTheProcessIsKilledRightAfter) {
    // Forked before the store is opened here, because a SQLite connection must not be carried over
    // a fork. Parent and child each open their own, the parent only after the child is gone.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Debug::SetEcho(false);
        PlayerPrefs::Open(file());
        PlayerPrefs::SetInt("TotalCoinsA", 4242);
        // SIGKILL cannot be caught, so no Close, destructor or exit handler runs: the value has to
        // be in the file by the time SetInt returns.
        raise(SIGKILL);
        // Reached only if the signal could not be raised; it keeps the child from running on into
        // the parent's checks, and the parent then fails on WIFSIGNALED.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoinsA"), 4242);
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndDefaultsAreRead) {
    {
        std::ofstream junk(file(), std::ios::binary);
        // The text does not start with SQLite's file header, so the file cannot be taken for a
        // database.
        junk << "this is not a database, it is a note left by a cat" << std::string(5000, '\x7f');
    }
    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsPart("moved to"));
    // The key was never stored, so the 1 is the default passed in.
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevelA", 1), 1);
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), 1);
    // The fresh store works and is persistent.
    PlayerPrefs::SetInt("k", 9);
    // Closed and opened again to show that the replacement is a real file and not values held in
    // memory.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 9);
}

TEST_F(PlayerPrefsTest, ASecondCorruptionNeverOverwritesTheFirstCopy) {
    for (int round = 0; round < 2; ++round) {
        // In the second round the store from the first is still open on this path, so it is closed
        // before the file is overwritten.
        PlayerPrefs::Close();
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << "garbage " << round << std::string(4096, 'x');
        LogCapture log;
        PlayerPrefs::Open(file());
    }
    // Both rounds run within moments of each other, so a copy's name has to be unique even when
    // the clock has hardly moved.
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), 2);
}

// Tables of another layout, some that look like ours but are not: without the primary key every
// write would add a row and reads would return the oldest.
class LookalikeLayout : public PlayerPrefsTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// The file is a sound database made directly through SQLite; only its table is wrong. The first
// half of the parameter names the test and the second is the SQL that builds the table.
TEST_P(LookalikeLayout, IsMovedAsideNotReused) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, GetParam().second, nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed first, so that this connection cannot get in the way of the store's.
    sqlite3_close(db);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_TRUE(log.ContainsPart("unknown layout"));
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), 1);
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetInt("k", 2);
    // The second write has to replace the first: a table that merely gained a row could still
    // answer 1.
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
}

// Each layout breaks one thing: the column names, the key, the NOT NULL rules, the key's type or
// the key's extent. NullableColumns counts because SQLite lets a TEXT primary key be null unless
// NOT NULL is spelled out.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LookalikeLayout,
    ::testing::Values(std::pair{"ForeignColumns", "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('ann', 3)"},
                      std::pair{"NoPrimaryKey", "CREATE TABLE prefs(key TEXT, kind INTEGER, value)"},
                      std::pair{"NullableColumns", "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value)"},
                      std::pair{"KeyOfAnotherType", "CREATE TABLE prefs(key INTEGER PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"},
                      std::pair{"KeyOverTwoColumns",
                                "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value, PRIMARY KEY(key, kind))"}),
    [](const auto& info) { return std::string(info.param.first); });

// The counterpart to the lookalikes: an ordinary table with the right columns, key and NOT NULL
// rules is accepted, and its row stays readable.
TEST_F(PlayerPrefsTest, TheLayoutWithARowidIsOursToo) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); INSERT INTO prefs VALUES('k', 0, 3)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), 0);
}

TEST_F(PlayerPrefsTest, StoredNumbersBeyondTheAskedTypeReadAsTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    // Opening and closing leaves an empty table in the store's own layout, ready for rows that the
    // setters could not write.
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // 1099511627776 is 2^40, beyond a 32-bit int, and 1e300 is beyond the largest float, about
    // 3.4e38. Both have to give the default rather than a cut-off number; the -7 shows that an
    // ordinary row beside them still reads.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('big', 0, 1099511627776), ('huge', 1, 1e300), ('fine', 0, -7)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("big", 5), 5);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("huge", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("fine", 5), -7);
}

// A file that is only in trouble is never moved aside: the run keeps it, reads what it can,
// says so, and reports that its changes were not stored.
struct Trouble {
    const char* name;
    bool opens;        // Open reports a usable file (the trouble shows at the first write)
    bool readsStored;  // the stored values can still be read
};

// The full disk is a real one where the machine allows mounting a small tmpfs, else the file
// layer's pretence.
class TroubledFile : public PlayerPrefsTest, public ::testing::WithParamInterface<Trouble> {
protected:
    // Stores 1500 while nothing is wrong yet; the trouble starts only in the test body. The value
    // therefore tells whether the old file can be read during the trouble and whether it survived.
    void SetUp() override {
        if (std::string(GetParam().name) == "DiskFull") {
            disk.emplace(256 * 1024);
            // Set before the first Open, since file() follows root and the store has to be created
            // on the small disk.
            if (disk->available()) root = disk->path();
            else std::printf("full disk through the file layer: %s\n", disk->whyNot().c_str());
        }
        ASSERT_TRUE(PlayerPrefs::Open(file()));
        PlayerPrefs::SetInt("coins", 1500);
        PlayerPrefs::Close();
    }
    bool realDisk() const { return disk && disk->available(); }
    std::optional<testing_support::SmallTmpfs> disk;
};

TEST_P(TroubledFile, IsKeptAndTheRunSaysItsChangesAreNotStored) {
    const std::string trouble = GetParam().name;
    sqlite3* holder = nullptr;
    testing_support::FaultyStoreFiles faulty;
    // The pretended full disk is used only where the real one could not be mounted, so the two
    // never act together.
    faulty.faults().diskFull = trouble == "DiskFull" && !realDisk();
    if (trouble == "DiskFull" && realDisk()) disk->Fill();
    faulty.faults().readOnly = trouble == "ReadOnly";
    if (trouble == "Locked") {
        ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
        // The open transaction holds SQLite's exclusive lock until the holder closes. Setting
        // value to itself makes it a writing transaction without changing the data.
        ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    {
        // On a really full disk the store's companion files cannot be made: the trouble shows
        // at Open already.
        const bool opens = GetParam().opens && !realDisk();
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::Open(file(), std::chrono::milliseconds(100)), opens);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), GetParam().readsStored ? 1500 : 0);
        // This value must not reach the file; the last part of the test expects the old 1500
        // again.
        PlayerPrefs::SetInt("coins", 99);
        EXPECT_TRUE(PlayerPrefs::writesFailed());
        // The message depends on when the trouble shows: if Open succeeded, the failed write names
        // its key; otherwise the file as a whole is reported as not writable.
        EXPECT_TRUE(log.ContainsPart(opens ? "could not write 'coins'" : "cannot be written")) << trouble;
        if (realDisk()) {
            EXPECT_TRUE(log.ContainsPart("the disk is full"));
        }
        EXPECT_FALSE(log.ContainsPart("moved to"));
    }
    // The order matters: the store lets go of the file, then the holder's lock, the faults and the
    // filled disk go away, and only then is the file opened again. Closing a null holder does
    // nothing, so the cases without a lock need no check.
    PlayerPrefs::Close();
    sqlite3_close(holder);
    faulty.faults() = {};
    if (realDisk()) disk->Drain();
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), 0);
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1500);
    // A successful Open starts with a clean record: failures of the earlier session are not
    // carried over.
    EXPECT_FALSE(PlayerPrefs::writesFailed());
}

INSTANTIATE_TEST_SUITE_P(Troubles, TroubledFile,
                         ::testing::Values(Trouble{"Locked", false, true}, Trouble{"DiskFull", true, true},
                                           Trouble{"ReadOnly", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, AFileBusyForAMomentIsWaitedFor) {
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    PlayerPrefs::SetInt("coins", 1500);
    PlayerPrefs::Close();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value", nullptr, nullptr, nullptr), SQLITE_OK);
    // Holds the lock for 200 ms while the main thread is already trying to open the file.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Going back to normal locking does not release an exclusive lock by itself; SQLite lets
        // go at the next access to the file, hence the SELECT.
        sqlite3_exec(holder, "COMMIT; PRAGMA locking_mode=NORMAL; SELECT 1 FROM prefs", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    });
    LogCapture log;
    // EXPECT and not ASSERT: leaving the test here would destroy a thread that was not joined,
    // which ends the whole program.
    EXPECT_TRUE(PlayerPrefs::Open(file()));
    release.join();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1500);
    // A short wait is normal operation and must not be logged as an error.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, ATransactionStoresItsChangesTogetherWhenItEnds) {
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    PlayerPrefs::SetInt("unlocked", 1);
    // A second connection sees only what has been committed, so it shows the state of the file,
    // while GetInt also shows pending changes.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &reader), SQLITE_OK);
    // Counts the rows in the file: "unlocked" is the first, and "coins" becomes the second once it
    // is committed.
    auto stored = [&] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(reader, "SELECT count(*) FROM prefs", -1, &s, nullptr);
        sqlite3_step(s);
        int n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return n;
    };
    {
        PlayerPrefs::Transaction payment;
        PlayerPrefs::SetInt("unlocked", 2);
        {
            PlayerPrefs::Transaction inner;
            PlayerPrefs::SetInt("coins", 100);
        }
        // The inner transaction has ended, yet the new row is not visible: it is stored only when
        // the outer one ends.
        EXPECT_EQ(stored(), 1);  // neither change is in the file yet
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    }
    EXPECT_EQ(stored(), 2);
    sqlite3_close(reader);
    EXPECT_FALSE(PlayerPrefs::writesFailed());
}

TEST_F(PlayerPrefsTest, APropertyReadsValuesOutsideItsRangeAsItsDefaultAndSaturates) {
    static const std::string gunKey = "gun", coinKey = "coins";
    // Default 1, allowed range 1 to 15. The coins below have default 0 and lowest value 0, and no
    // upper bound is given. No file is opened here, so the values live in memory.
    PrefInt gun{&gunKey, 1, 1, 15};
    PrefInt coins{&coinKey, 0, 0};
    PlayerPrefs::SetInt(gunKey, 99);
    // 99 reads as the default 1; it is not pulled down to the upper bound 15.
    EXPECT_EQ(gun, 1);
    PlayerPrefs::SetInt(gunKey, 15);
    EXPECT_EQ(gun, 15);
    PlayerPrefs::SetInt(coinKey, -5);
    EXPECT_EQ(coins, 0);
    coins = INT_MAX - 10;
    // The true sum would be 1240 above INT_MAX; the addition stops at INT_MAX instead of wrapping
    // to a negative number.
    coins += 1250;
    EXPECT_EQ(coins, INT_MAX);
    coins -= INT_MAX;
    // The line before brings the value to exactly 0, and taking 1 more stays at the lower bound.
    coins -= 1;
    EXPECT_EQ(coins, 0);
}

// The damaged-save corpus (truncated, zero-filled, random, damaged pages, wrong layouts, values
// out of range, a later format version): each opens without a crash; a damaged one is moved
// aside and a fresh store works; a sound one is kept; a write lands or is reported.
class DamagedSave : public PlayerPrefsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedSave, OpensAndEveryWriteLandsOrIsReported) {
    // Works on a copy, so the corpus file itself is never changed or moved.
    fs::copy_file(GetParam(), file());
    const std::string name = fs::path(GetParam()).stem().string();
    // These three are intact databases that hold unusual content, so they have to stay in place;
    // any other file has to be moved aside exactly once.
    const bool sound = name == "shipped_layout" || name == "values_out_of_range" || name == "later_format_version";
    LogCapture log;
    PlayerPrefs::Open(file());
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), sound ? 0 : 1) << name;
    PlayerPrefs::SetInt("Coins", 5);
    EXPECT_TRUE(PlayerPrefs::GetInt("Coins") == 5 || PlayerPrefs::writesFailed()) << name;
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    // Opened read-only, so that the check cannot repair or alter what the store left behind.
    ASSERT_EQ(sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // integrity_check answers with the single row "ok" for a sound file and with descriptions of
    // the damage otherwise.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") << name;
    // Finalized first, since sqlite3_close refuses to close a connection that still has
    // statements.
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Each file in the corpus folder becomes a case without further code. Its name without the
// extension becomes the test's name, so it may hold only letters, digits and underscores, and a
// new file that is sound also has to be added to the list in the test above.
INSTANTIATE_TEST_SUITE_P(Corpus, DamagedSave, ::testing::ValuesIn([] {
                             std::vector<std::string> files;
                             for (const auto& e : fs::directory_iterator(fs::path(PRIMEVAL_TEST_CORPUS) / "prefs")) files.push_back(e.path().string());
                             // A directory is listed in no fixed order; sorting keeps the order of
                             // the cases the same on each machine.
                             std::sort(files.begin(), files.end());
                             return files;
                         }()),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

// Guards against a false alarm: the store has to recognise a file that it wrote itself.
TEST_F(PlayerPrefsTest, ReopeningAHealthyFileMovesNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Close();
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), 0);
}

TEST_F(PlayerPrefsTest, WithoutAnOpenFileValuesLiveInMemory) {
    // Makes sure that no file is open. The setters and getters still work then, and persistent()
    // is how a caller learns that nothing will be kept.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("x", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 5);
    EXPECT_FALSE(PlayerPrefs::persistent());
}

}  // namespace
