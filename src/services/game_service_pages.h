// The local game service's own pages, shown over any scene: the sign-in page, the leaderboard
// screen (the best score of each player, today or of all time, and the player's rank) and the
// achievements screen (ten tiles, locked or unlocked, each naming the level that earns it). They
// register themselves with the service when created; their layout is scene data
// (scenes/pages/game_service_views.cpp).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
}

class SignInPage : public engine::Component {
public:
    static inline SignInPage* instance = nullptr;
    engine::GameObject* PopUp = nullptr;
    engine::Text* PlayerName = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void SignInClick();
    void CancelClick();
    // The name the player signs in with: the setting, else the login name, else "Hunter".
    static std::string DefaultName();
};

class LeaderboardPage : public engine::Component {
public:
    struct Row {
        engine::GameObject* root = nullptr;
        engine::Text* rank = nullptr;
        engine::Text* player = nullptr;
        engine::Text* score = nullptr;
    };
    static inline LeaderboardPage* instance = nullptr;
    std::vector<Row> Rows;
    engine::Text* Empty = nullptr;     // shown when the board has no score
    engine::Text* YourRank = nullptr;
    engine::GameObject* TodayOn = nullptr;    // the tab marks
    engine::GameObject* AllTimeOn = nullptr;
    bool ShowingToday = false;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void ShowTab(bool today);
    void Close();
};

class AchievementsPage : public engine::Component {
public:
    struct Tile {
        engine::GameObject* locked = nullptr;    // shown while locked
        engine::GameObject* unlocked = nullptr;  // shown once unlocked
        engine::Text* level = nullptr;
        engine::Text* when = nullptr;
    };
    static inline AchievementsPage* instance = nullptr;
    std::vector<Tile> Tiles;  // ten, in the order of the achievement ids
    engine::Text* Summary = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void Close();
};

// The desktop's exit page (android_bridge.h): a link to the maker's page, leave or stay.
class ExitViewPage : public engine::Component {
public:
    static inline ExitViewPage* instance = nullptr;
    std::string Link;

    void Awake() override;
    void OnDestroy() override;
    void Open(const std::string& link);
    void MoreGamesClick();
    void ExitClick();
    void StayClick();
    void Close();
};
