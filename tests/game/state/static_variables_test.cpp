/*
 * Tests the static game state: its values on a fresh install, the properties that read and write
 * the preference store, the level tables, level unlocking and the gun masks. Tests assign
 * properties or write the store directly, then call the static helpers and compare both views. The
 * properties keep no separate copy, so a write through either side shows on the other.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/state/static_variables.h"
#include "support/fixtures.h"

using SV = StaticVariables;

namespace {

class StaticVariablesTest : public testing_support::EngineTest {};

TEST_F(StaticVariablesTest, FreshInstallReadsTheStartingState) {
    EXPECT_EQ(SV::mi_CurrentLevel, 1);
    EXPECT_EQ(SV::mi_UnlockedLevels, 1);
    EXPECT_EQ(SV::mi_Guntype, 1);
    EXPECT_EQ(SV::mi_Selected_Sniper, 1);
    EXPECT_EQ(SV::mi_Selected_Assault, 1);
    EXPECT_EQ(SV::mi_TotalCoins, 0);
    EXPECT_EQ(SV::iSoundStatus, 1);
    EXPECT_EQ(SV::_iSlowMotionCount, 1);
    EXPECT_EQ(SV::_iMovementTuto, 0);
    // A mask has fifteen characters, one per gun with gun 1 first, and '1' means unlocked. A fresh
    // install therefore owns just the first gun of each kind.
    EXPECT_EQ(SV::strUnlockedSnipers.get(), "100000000000000");
    EXPECT_EQ(SV::strUnlockedAssaults.get(), "100000000000000");
    EXPECT_EQ(SV::_sSceneToLoad, "0_Menu");
    EXPECT_FALSE(SV::mb_ShowLevelsel || SV::mb_ShowUpgrade || SV::IsCameFromLC);
    EXPECT_EQ(SV::mi_TotalLevels, 20);
}

TEST_F(StaticVariablesTest, PropertiesWriteThroughToTheStoreUnderTheirKeys) {
    // The compound assignment reads the stored value and writes the sum back, so 0 + 500 + 250
    // must leave 750 under the key.
    SV::mi_TotalCoins += 500;
    SV::mi_TotalCoins += 250;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalCoinsA"), 750);
    engine::PlayerPrefs::SetInt("SelectedLevelA", 9);  // another writer is seen at once
    EXPECT_EQ(SV::mi_CurrentLevel, 9);
    SV::mi_UnlockedLevels = SV::mi_CurrentLevel;  // copies the value, not the key
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockedLevelsA"), 9);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLevelA"), 9);
    EXPECT_NE(SV::Sensitivityvalue, "");
}

TEST_F(StaticVariablesTest, LevelTablesPartitionTheTwentyLevels) {
    for (int level = 1; level <= 20; ++level) {
        // Each Contains adds 0 or 1, so a sum of exactly 1 catches both a level missing from the
        // tables and one listed twice.
        int byGun = SV::Contains(SV::_iSniperLevels, level) + SV::Contains(SV::_iAssaultLevels, level);
        int byPlace = SV::Contains(SV::_iForestLevels, level) + SV::Contains(SV::_iDesertLevels, level) +
                      SV::Contains(SV::_iSnowLevels, level);
        EXPECT_EQ(byGun, 1) << "level " << level;
        EXPECT_EQ(byPlace, 1) << "level " << level;
        if (SV::Contains(SV::_iRainyLevels, level)) {
            EXPECT_TRUE(SV::Contains(SV::_iForestLevels, level)) << level;
        }
    }
    EXPECT_EQ(std::set<int>(SV::_iRainyLevels.begin(), SV::_iRainyLevels.end()), (std::set<int>{4, 11, 18, 20}));
}

TEST_F(StaticVariablesTest, GunTypeAndSceneOfEveryLevel) {
    // Entry 0 is filler, so that a level number indexes both arrays directly. 'F' expects
    // Forest_19 and any other letter Snow_19.
    const char* scenes[21] = {"", "F", "F", "S", "F", "S", "F", "F", "F", "F", "S", "F", "S", "S", "F", "F", "S", "F", "F", "F", "F"};
    const int guns[21] = {0, 1, 2, 1, 2, 1, 2, 2, 1, 2, 1, 2, 2, 1, 1, 2, 1, 1, 2, 2, 1};
    for (int level = 1; level <= 20; ++level) {
        EXPECT_EQ(SV::GunTypeOfLevel(level), guns[level]) << level;
        EXPECT_EQ(SV::SceneOfLevel(level), scenes[level][0] == 'F' ? "Forest_19" : "Snow_19") << level;
    }
    // A level outside the tables has gun type 0, which is neither of the two real types.
    EXPECT_EQ(SV::GunTypeOfLevel(21), 0);
}

TEST_F(StaticVariablesTest, CompletingALevelUnlocksOnlyTheNextOneUpToTwenty) {
    // Replaying level 3 with 7 unlocked keeps 7, while finishing level 7, the highest unlocked,
    // gives 8. At level 20 there is no next one and the count stays at 20.
    struct Case { int current, unlocked, expected; } cases[] = {{20, 20, 20}, {3, 7, 7}, {7, 7, 8}, {1, 1, 2}, {19, 19, 20}};
    for (const Case& c : cases) {
        SV::mi_CurrentLevel = c.current;
        SV::mi_UnlockedLevels = c.unlocked;
        SV::UnlockNextLevel();
        EXPECT_EQ(SV::mi_UnlockedLevels, c.expected) << "current " << c.current << ", unlocked " << c.unlocked;
    }
}

TEST_F(StaticVariablesTest, UnlockMasksCountFindAndUnlockGunsUpToFifteen) {
    EXPECT_EQ(SV::UnlockedGunCount(SV::UnlockMask(1)), 1);
    EXPECT_EQ(SV::FirstLockedGun(SV::UnlockMask(1)), 2);
    // Type 1 addresses the sniper mask and type 2 the assault mask; the last position changes in
    // one and the other stays as it was.
    SV::UnlockGun(1, 15);
    EXPECT_EQ(SV::strUnlockedSnipers.get(), "100000000000001");
    EXPECT_EQ(SV::strUnlockedAssaults.get(), "100000000000000");
    EXPECT_TRUE(SV::IsGunUnlocked(SV::UnlockMask(1), 15));
    // Gun 16 lies past the end of the mask and reads as locked.
    EXPECT_FALSE(SV::IsGunUnlocked(SV::UnlockMask(1), 16));
    for (int gun = 2; gun <= 14; ++gun) SV::UnlockGun(2, gun);
    SV::UnlockGun(2, 15);
    EXPECT_EQ(SV::UnlockMask(2), SV::strUnlockedAssaultRef);
    // With all fifteen positions set there is no locked gun to return, and 0 stands for that,
    // since guns count from 1.
    EXPECT_EQ(SV::FirstLockedGun(SV::UnlockMask(2)), 0);
    EXPECT_EQ(SV::UnlockedGunCount(SV::UnlockMask(2)), 15);
}

TEST_F(StaticVariablesTest, MalformedStoredMaskIsReportedAndReadSafely) {
    engine::PlayerPrefs::SetString("strUnlockedSnipers", "1x1");
    engine::LogCapture log;
    // The 'x' reads as locked and the short string is filled up with zeros to fifteen characters:
    // 1x1 becomes 101 and twelve zeros.
    EXPECT_EQ(SV::UnlockMask(1), "101000000000000");
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("strUnlockedSnipers"), "1x1");  // kept until an unlock
    // The unlock works on the repaired mask and stores it: position 4 of 101000000000000 is set,
    // giving 101100000000000.
    SV::UnlockGun(1, 4);
    EXPECT_EQ(SV::strUnlockedSnipers.get(), "101100000000000");
    engine::LogCapture errors;
    // Gun numbers start at 1, so 0 is refused with one logged error.
    SV::UnlockGun(1, 0);
    EXPECT_EQ(errors.CountAt(engine::LogLevel::Error), 1);
}

}  // namespace
