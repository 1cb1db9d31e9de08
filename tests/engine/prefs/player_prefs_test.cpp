#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "support/fixtures.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    ~PlayerPrefsTest() override { PlayerPrefs::Close(); }
    fs::path file() const { return dir / "prefs.sqlite3"; }
    int FilesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir.path())) n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
    testing_support::TempDir dir;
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
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
}

TEST_F(PlayerPrefsTest, DefaultsForMissingKeysAndForOtherTypes) {
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    PlayerPrefs::SetString("word", "12");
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
    const std::string hostile = "x'); DROP TABLE prefs; --";
    PlayerPrefs::SetInt(hostile, 3);
    PlayerPrefs::SetInt("other", 4);
    EXPECT_EQ(PlayerPrefs::GetInt(hostile), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 4);
}

TEST_F(PlayerPrefsTest, ASetIsDurableWhenTheProcessIsKilledRightAfter) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Debug::SetEcho(false);
        PlayerPrefs::Open(file());
        PlayerPrefs::SetInt("TotalCoinsA", 4242);
        raise(SIGKILL);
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
        junk << "this is not a database, it is a note left by a cat" << std::string(5000, '\x7f');
    }
    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsPart("moved to"));
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevelA", 1), 1);
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), 1);
    // The fresh store works and is persistent.
    PlayerPrefs::SetInt("k", 9);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 9);
}

TEST_F(PlayerPrefsTest, ASecondCorruptionNeverOverwritesTheFirstCopy) {
    for (int round = 0; round < 2; ++round) {
        PlayerPrefs::Close();
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << "garbage " << round << std::string(4096, 'x');
        LogCapture log;
        PlayerPrefs::Open(file());
    }
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), 2);
}

TEST_F(PlayerPrefsTest, ForeignTableLayoutIsMovedAsideNotReused) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('ann', 3)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(file()));
    EXPECT_TRUE(log.ContainsPart("unknown layout"));
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-"), 1);
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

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
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("x", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 5);
    EXPECT_FALSE(PlayerPrefs::persistent());
}

}  // namespace
