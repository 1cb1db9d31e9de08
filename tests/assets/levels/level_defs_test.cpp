/*
 * Loads level files through LoadLevel and checks the definitions that come out, first for the
 * twenty shipped levels and then for a faulty and a missing file. The level number is passed
 * beside the path, and the loader holds the file's content against it. Faults are gathered in a
 * list while a usable definition is still returned, so the tests look at both.
 */
#include <cstdio>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "assets/data_path.h"
#include "assets/levels/level_defs.h"
#include "game/state/static_variables.h"
#include "support/fixtures.h"

using namespace content;

namespace {

// The number is padded to two digits, so 7 gives levels/level_07.json.
std::string LevelFile(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level_%02d.json", n);
    return DataPath(name).string();
}

TEST(LevelDefsTest, EveryShippedLevelLoadsCleanAndFollowsTheTables) {
    for (int n = 1; n <= 20; ++n) {
        std::vector<std::string> errors;
        LevelDef def = LoadLevel(LevelFile(n), n, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(def.sniper, StaticVariables::GunTypeOfLevel(n) == 1) << n;
        EXPECT_FALSE(def.objective.empty());
        // A sniper level places its dinosaurs directly, any other level brings them in waves, so
        // the size limits apply to different lists.
        if (def.sniper) {
            EXPECT_GE(def.dinos.size(), 3u) << n;
            EXPECT_LE(def.dinos.size(), 8u) << n;
            EXPECT_EQ(def.xray, n >= 5) << "X-ray from level 5 on: " << n;
        } else {
            EXPECT_GE(def.waves.size(), 2u) << n;
            EXPECT_LE(def.waves.size(), 4u) << n;
        }
    }
}

TEST(LevelDefsTest, DifficultyRisesAcrossTheGame) {
    // Adds direct placements and those in all waves, so that levels of either kind can be compared
    // by one number.
    auto targets = [](const LevelDef& d) {
        size_t t = d.dinos.size();
        for (const auto& w : d.waves) t += w.dinos.size();
        return t;
    };
    std::vector<std::string> errors;
    EXPECT_LT(targets(LoadLevel(LevelFile(1), 1, errors)), targets(LoadLevel(LevelFile(20), 20, errors)));
    EXPECT_LT(targets(LoadLevel(LevelFile(2), 2, errors)), targets(LoadLevel(LevelFile(19), 19, errors)));
}

TEST(LevelDefsTest, FaultsNameFileAndFieldAndBadEntriesAreLeftOut) {
    testing_support::TempDir dir;
    std::string path = (dir / "level_03.json").string();
    // The file claims to be level 4 and is loaded as level 3, and it carries an assault section
    // that a sniper level may not have. Of its four placements only the third, with pace 0.5, is
    // free of faults.
    std::ofstream(path) << R"({"level": 4, "objective": "x", "player": {"position": [0, 900], "yaw": 0},
      "assault": {"waves": []},
      "sniper": {"xray": false, "waveBased": false, "weakpoints": "yes", "dinos": [
        {"species": "Dodo", "position": [0, 0], "yaw": 0, "state": "Idle", "behaviour": "RunAway", "runTo": [0, 10]},
        {"species": "Raptor", "position": [0, 0], "yaw": 0, "state": "Idle", "behaviour": "AttackOthers", "attack": "Nobody"},
        {"species": "Raptor", "position": [5, 5], "yaw": 0, "state": "Walk", "behaviour": "AttackPlayer", "pace": 0.5},
        {"species": "Raptor", "position": [6, 6], "yaw": 0, "state": "Walk", "behaviour": "AttackPlayer", "pace": 0.1}]}})";
    std::vector<std::string> errors;
    LevelDef def = LoadLevel(path, 3, errors);
    // The messages are joined so that each expected part can be searched for without regard to
    // order, and a failure prints them all.
    std::string all;
    for (auto& e : errors) all += e + "\n";
    for (const char* part : {"level_03.json: level: says 4", "player.position: lies outside", "assault: level 3 is a sniper level",
                             "sniper.weakpoints: expected true or false", "sniper.dinos[0].species: \"Dodo\" is not one of",
                             "sniper.dinos[1].attack: \"Nobody\" names no entry", "sniper.dinos[3].pace"}) {
        EXPECT_NE(all.find(part), std::string::npos) << part << "\nin:\n" << all;
    }
    // Entries 0, 1 and 3 are dropped for their species, attack target and pace, so the entry at
    // index 2 moves up to index 0. The check is fatal because that element is read next.
    ASSERT_EQ(def.dinos.size(), 1u);  // the three broken placements are left out
    EXPECT_EQ(def.dinos[0].state, DinoPlacementDef::InitialState::Walk);
    EXPECT_FLOAT_EQ(def.dinos[0].pace, 0.5f);
}

TEST(LevelDefsTest, AMissingFileStillGivesAPlayableEmptyLevel) {
    std::vector<std::string> errors;
    LevelDef def = LoadLevel("/nonexistent/level_07.json", 7, errors);
    ASSERT_EQ(errors.size(), 1u);
    // With no file to read, the kind of level can come only from the number 7 that was passed in.
    EXPECT_FALSE(def.sniper);
    EXPECT_TRUE(def.waves.empty());
}

}  // namespace
