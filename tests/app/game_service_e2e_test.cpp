// End to end from a fresh data folder: the first start signs in on the game service's page,
// then the autoplayer wins the first levels, each in its own run; the local game service's file
// then holds each level's score and the achievements of the listed levels, and no other.
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/service_settings.h"
#include "support/fixtures.h"
#include "support/run_program.h"

namespace {

// Gives the first column of each result row as text, in the query's order. A file that cannot be
// opened or a statement that does not compile gives an empty list, so the caller's comparison
// reports it.
std::vector<std::string> Column(const std::filesystem::path& file, const char* sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    // Read-only, so a missing database is not created by looking at it.
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
        while (q && sqlite3_step(q) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return out;
}

class GameServiceEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(GameServiceEndToEnd, LevelsWonAreOnTheLeaderboardWithTheirAchievements) {
    const int levels = GetParam();
    testing_support::TempDir dir;
    // This start and the level runs share one data folder, so the sign-in and the coins carry over
    // from run to run.
    auto first = testing_support::RunPrimeval({"--headless", "--verbose", "--data-dir", dir.path().string(), "--frames", "700", "--press", "Btn_Claim",
                                               "--press", "Btn_GSSignIn"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_NE(first.err.find(" Signed in!"), std::string::npos) << "the first menu visit signs in";

    std::vector<std::string> totals;
    for (int level = 1; level <= levels; ++level) {
        auto r = testing_support::RunPrimeval({"--headless", "--verbose", "--data-dir", dir.path().string(), "--level", std::to_string(level), "--autoplay",
                                               "--until-result", "--seconds", "300", "--get", "TotalCoinsA"});
        ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
        EXPECT_NE(r.err.find("------------ Google Authenticating in background"), std::string::npos);
        ASSERT_NE(r.err.find("Score submitted to LBTrue"), std::string::npos) << "level " << level << " won and reported";
        const size_t at = r.out.find("TotalCoinsA=");
        ASSERT_NE(at, std::string::npos);
        // 12 is the length of "TotalCoinsA=". For "TotalCoinsA=1750\n" found at 0 the newline is
        // at 16, and 16 - 0 - 12 = 4 characters give "1750".
        totals.push_back(r.out.substr(at + 12, r.out.find('\n', at) - at - 12));
    }
    const auto file = dir / "game_service.sqlite3";
    // rowid breaks ties between scores with the same time, so the rows stay in the order the
    // levels were won.
    EXPECT_EQ(Column(file, "SELECT score FROM scores ORDER BY time, rowid"), totals) << "each level's score: the balance it left";
    std::vector<std::string> expected;
    const ServiceSettings& s = ServiceSettings::Get();
    // The two lists run in parallel: entry i names a level and the achievement it unlocks. With
    // levels = 3, an entry for level 3 counts and one for level 4 does not.
    for (size_t i = 0; i < s.UnlockAchievementsInLvls.size(); ++i)
        if (s.UnlockAchievementsInLvls[i] <= levels) expected.push_back(s.achievementIds[i]);
    std::vector<std::string> unlocked = Column(file, "SELECT id FROM achievements ORDER BY id");
    // The settings list follows its own order, while the query sorts by id.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unlocked, expected);
}

INSTANTIATE_TEST_SUITE_P(ServicesLevels, GameServiceEndToEnd, ::testing::Values(3), [](const auto& info) {
    return std::to_string(info.param) + "Levels";
});

}  // namespace
