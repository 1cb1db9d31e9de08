/*
 * Signs the player in to the game service and passes scores, level achievements and screens on to
 * its client. Start activates the client with the leaderboard id and copies the achievement ids.
 * SignInCallback saves a successful sign-in under "IsGoogleAuthenticate", and that flag decides
 * whether CheckAutoSignIn tries silently or through SignIn. Without a signed-in player, scores and
 * achievements are dropped, and the two screens try a sign-in instead.
 */
#include "services/play_services_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "services/local_game_service.h"
#include "services/service_settings.h"

namespace {
using engine::Debug::Log;

LocalGameService& Client() { return LocalGameService::Get(); }
const char* TF(bool b) { return b ? "True" : "False"; }
}  // namespace

void PlayServicesController::Awake() {
    instance = this;
    IsCheckedSignIn = false;
}

void PlayServicesController::Start() {
    const ServiceSettings& s = ServiceSettings::Get();
    Client().Activate(s.leaderboardId);
    Log(std::string("---------- play services authenticated=") + TF(Client().authenticated()));
    // Ids missing from the settings become empty strings and an eleventh is ignored, so the fixed
    // array is fully set either way.
    for (size_t i = 0; i < 10; ++i) AchievementIds[i] = i < s.achievementIds.size() ? s.achievementIds[i] : "";
    // Only the silent half: a sign-in page over a level a test started would stop its play.
    if (SignInAtStart && engine::PlayerPrefs::GetString("IsGoogleAuthenticate", "false") != "false") CheckAutoSignIn();
}

void PlayServicesController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Makes one attempt per Awake. IsCheckedSignIn is set whatever the outcome, so a failed attempt is
// not repeated from here.
void PlayServicesController::CheckAutoSignIn() {
    if (IsCheckedSignIn) return;
    Log("----------------CheckAutoSignIn 111111");
    if (engine::PlayerPrefs::GetString("IsGoogleAuthenticate", "false") == "false") {
        Log("----------------CheckAutoSignIn 222222222");
        SignIn();
    } else {
        Log("----------------CheckAutoSignIn 333333");
        Log("------------ Google Authenticating in background");
        // The result may arrive after this component is gone, so the callback goes through
        // instance, which OnDestroy clears, and captures no pointer.
        Client().Authenticate(true, [](bool ok) {
            if (PlayServicesController* self = instance) self->SignInCallback(ok);
        });
    }
    IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
    Log("----------- playservices 111111111");
    if (Client().authenticated()) return;
    Log("----------- playservices 222222222");
    Client().Authenticate(false, [](bool ok) {
        if (PlayServicesController* self = instance) self->SignInCallback(ok);
    });
}

// A failure leaves the saved flag alone, so a player who signed in once is still tried silently
// next time.
void PlayServicesController::SignInCallback(bool success) {
    if (!success) {
        Log("(Varodedadav) Sign-in failed...");
        return;
    }
    Log(" Signed in!");
    engine::PlayerPrefs::SetString("IsGoogleAuthenticate", "true");
}

void PlayServicesController::ShowLeaderBoards() {
    Log("ShowLeaderBoards called");
    if (Client().authenticated()) {
        Log("ShowLeaderBoards UI called instance=" + Client().userName());
        Client().ShowLeaderboardUI();
    } else {
        // Signing in only saves the flag; the screen does not open afterwards, and the player has
        // to ask for it again.
        SignIn();
        Log("Cannot show leaderboard: not authenticated");
    }
}

void PlayServicesController::ShowAchievements() {
    Log("ShowAchievements called");
    if (Client().authenticated()) {
        Log("ShowAchievements UI called=" + Client().userName());
        Client().ShowAchievementsUI();
    } else {
        SignIn();
        Log("Cannot show Achievements, not logged in");
    }
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
    Log("--------------- CheckUnlockAchievement 1111 lvlno=" + std::to_string(LvlNo));
    // The position in the level list picks the achievement: with levels 5, 10 and 20, level 10
    // reports AchievementIds[1]. A level listed twice uses its first position.
    const auto at = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
    if (at == UnlockAchievementsInLvls.end()) return;
    const size_t i = static_cast<size_t>(at - UnlockAchievementsInLvls.begin());
    Log("--------------- CheckUnlockAchievement 22222222 indx=" + std::to_string(i));
    // A level list longer than the ten achievements has nothing to unlock beyond them.
    if (!Client().authenticated() || i >= 10) return;
    Client().ReportProgress(AchievementIds[i], 100.0, [](bool ok) { Log(std::string("Achievement unlocked") + TF(ok)); });
}

void PlayServicesController::SubmitScoreToLB(int score) {
    if (!Client().authenticated()) return;
    Client().ReportScore(score, Client().defaultLeaderboard(), [](bool ok) { Log(std::string("Score submitted to LB") + TF(ok)); });
}
