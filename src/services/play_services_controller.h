// The game service: sign-in (silent when the player has signed in before), the score of each
// completed level to the one leaderboard, one achievement for each of ten chosen levels, and the
// leaderboard and achievement screens. Its client is the local game service (local_game_service.h);
// the ids come from the service settings.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

class PlayServicesController : public engine::Component {
public:
    enum class eACHIEVEMENTS_STATE {
        Achievement_1, Achievement_2, Achievement_3, Achievement_4, Achievement_5, Achievement_6, Achievement_7, Achievement_8, Achievement_9,
        Achievement_10, Achievement_11, Achievement_12, Achievement_13, Achievement_14, Achievement_15, Achievement_16, Achievement_17,
        Achievement_18, Achievement_19, Achievement_20, Achievement_21, Achievement_22, Achievement_23, Achievement_24, Achievement_25
    };

    bool mAuthenticating = false;
    static inline PlayServicesController* instance = nullptr;
    std::vector<int> UnlockAchievementsInLvls;
    std::string AchievementIds[10];
    bool IsCheckedSignIn = false;
    // The run starts in a level, past the menu that would have signed in: Start does the
    // menu's automatic sign-in itself when it is a silent one.
    bool SignInAtStart = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckAutoSignIn();
    void SignIn();
    void SignInCallback(bool success);
    void ShowLeaderBoards();
    void ShowAchievements();
    void Check_UnlockAchievement(int LvlNo);
    void SubmitScoreToLB(int score);
};
