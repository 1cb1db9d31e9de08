// The game service's client on a desktop: a local service over one SQLite file holding the
// signed-in player, scores with their time and achievements with their unlock time. Sign-in is
// silent when a player has signed in before on this machine, interactive through the sign-in
// page otherwise; the leaderboard and achievement screens are the service's own pages. Until
// Open is called the service keeps its data in memory. A file that cannot be used is an error
// line; the run goes on in memory and the file is left as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

class LocalGameService {
public:
    using Done = std::function<void(bool success)>;
    struct Score {
        std::string player;
        int64_t score = 0;
        int64_t time = 0;  // seconds since the epoch, UTC
    };
    struct Achievement {
        std::string id;
        bool unlocked = false;
        int64_t time = 0;
    };

    static LocalGameService& Get();
    bool Open(const std::filesystem::path& file);
    void Close();  // back to an empty service in memory

    // [SECTION] the client's operations
    void Activate(const std::string& defaultLeaderboard);
    bool authenticated() const { return !player_.empty(); }
    const std::string& userName() const { return player_; }
    void Authenticate(bool silent, Done callback);
    void ReportProgress(const std::string& achievementId, double progress, Done callback);
    void ReportScore(int64_t score, const std::string& board, Done callback);
    void ShowLeaderboardUI();
    void ShowAchievementsUI();

    // [SECTION] what the pages read and do
    // The best score of each player since `sinceUtc`, best first.
    std::vector<Score> Best(const std::string& board, int64_t sinceUtc, int limit) const;
    // The signed-in player's place among Best (1-based); 0 when the player has no score.
    int Rank(const std::string& board, int64_t sinceUtc) const;
    std::vector<Achievement> Achievements(const std::vector<std::string>& ids) const;
    const std::string& defaultLeaderboard() const { return leaderboard_; }
    // The sign-in page's answer: signs `name` in (it becomes the remembered player), or refuses.
    void SignInAnswer(bool accepted, const std::string& name);
    // Forgets the remembered player (the next start signs in interactively again).
    void SignOut();

    // The pages the service shows; the scenes give them. Without a sign-in page an
    // interactive sign-in fails.
    std::function<void()> signInPage, leaderboardPage, achievementsPage;

private:
    LocalGameService();
    bool Exec(const char* sql) const;
    bool Schema();
    std::string RememberedPlayer() const;

    sqlite3* db_ = nullptr;
    std::string place_;  // the file, or "memory", for error lines
    std::string leaderboard_;
    std::string player_;
    Done pendingSignIn_;
};
