// The rate and share prompts, delayed coins, the social actions and the forwards to the other
// services (leaderboards, achievements, more games, social buttons, toasts).
#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "services/ad_manager.h"
#include "services/callbacks_controller.h"
#include "services/lc_more_games.h"
#include "services/play_services_controller.h"
#include "services/reward_pages.h"
#include "services/service_settings.h"
#include "services/social_btns_controller.h"
#include "services/web_view_controller.h"

namespace {
using engine::Debug::Log;
// Seconds waited before the coins of a share, like, subscribe or follow are added.
constexpr float kSocialCoinsDelay = 2.0f;

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
}  // namespace

// [SECTION] prompts

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    // Returns true when a prompt has been scheduled, not when it is on screen: the page opens
    // PopUpDelayTime seconds later. Offline, both tests below fail and the result is false.
    const bool online = isWifi_OR_Data_Availble();
    // Rating goes before sharing, and one call schedules at most one prompt. With level 5 in both
    // lists, the rate prompt comes until IsRated holds something other than "false"; after that,
    // level 5 leads to the share prompt. A key that was never written reads as "false" and so
    // still allows its prompt.
    if (online && Contains(RatingPopInLevels, LvlNo) && engine::PlayerPrefs::GetString("IsRated", "false") == "false") {
        // The method is given by name, so renaming ShowRatePopUp means changing this string as
        // well.
        Invoke("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    if (online && Contains(SharingPopInLevels, LvlNo) && engine::PlayerPrefs::GetString("IsFBShared", "false") == "false") {
        Invoke("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

void AdManager::ShowRatePopUp() {
    // The page is looked up only now, after the delay, so it is the one registered at this moment;
    // with none, nothing opens.
    if (RatePage* page = RatePage::instance) page->Open();
}

void AdManager::ShowSharePopUp() {
    if (SharePage* page = SharePage::instance) page->Open();
}

// [SECTION] coins

engine::Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    // The controller is fetched after the wait for the same reason; with none, no coins are added.
    // Passing RewardType::Coins makes AddCoins go on to its pop-up, which it leaves out for
    // WelcomeGift and WatchVideoAgain.
    co_await engine::WaitForSeconds(waitTime);
    if (CallbacksController* callbacks = CallbacksController::instance) callbacks->AddCoins(coins, TypeofDesc, RewardType::Coins);
}

// [SECTION] social actions

void AdManager::FacebookShare(int rewardCoins) {
    // The share sheet belongs to the phone's side; the desktop has none.
    Log("---- FBShare " + ShareUrl + " (no share sheet on this platform)");
    // FacebookShare(500) adds 500 coins two seconds later; zero or a negative amount starts no
    // routine.
    if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(kSocialCoinsDelay, rewardCoins, RewardDescType::Sharing));
}

void AdManager::ShareIT() { Log("---- shareIt " + std::to_string(static_cast<int>(RewardDescType::Sharing)) + " (no share sheet on this platform)"); }

// Common path of the four social buttons: a positive reward is paid through the same delayed
// routine as a share, and with the Sharing description whichever button was used.
void AdManager::SocialAction(const std::string& link, const char* storedKey, int rewardCoins) {
    engine::Application::OpenURL(link);
    engine::PlayerPrefs::SetString(storedKey, "true");
    if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(kSocialCoinsDelay, rewardCoins, RewardDescType::Sharing));
}

// Each of these four has its own stored key, so using one leaves the marks of the others
// unchanged.
void AdManager::YoutubeSubscribe(int rewardCoins) { SocialAction(ServiceSettings::Get().youtube, "YoutubeUsed", rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { SocialAction(ServiceSettings::Get().twitter, "TwitterUsed", rewardCoins); }
void AdManager::FBLike(int rewardCoins) { SocialAction(ServiceSettings::Get().facebook, "FacebookUsed", rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) { SocialAction(ServiceSettings::Get().instagram, "InstagramUsed", rewardCoins); }

// [SECTION] forwards

void AdManager::ShowLeaderBoards() {
    // This forward and the ones below do nothing when their service has no instance; ShowToast
    // alone has a fall-back.
    if (PlayServicesController* play = PlayServicesController::instance) play->ShowLeaderBoards();
}
void AdManager::ShowAchievements() {
    if (PlayServicesController* play = PlayServicesController::instance) play->ShowAchievements();
}
void AdManager::SubmitScore(int score) {
    if (PlayServicesController* play = PlayServicesController::instance) play->SubmitScoreToLB(score);
}
void AdManager::UnlockAchievements(int LvlNo) {
    if (PlayServicesController* play = PlayServicesController::instance) play->Check_UnlockAchievement(LvlNo);
}
void AdManager::ShowMoreGames() {
    if (WebViewController* web = WebViewController::instance) web->ShowMoreGames();
}
void AdManager::ShowToast(const std::string& msg) {
    // Without the web view controller the text goes straight to the application's own toast, so
    // the message is still passed on.
    if (WebViewController* web = WebViewController::instance) web->ShowToastMsg(msg);
    else engine::Application::ShowToast(msg);
}
void AdManager::ShowSocialBtns() {
    if (SocialBtnsController* social = SocialBtnsController::instance) social->Open();
}
void AdManager::HideSocialBtns() {
    if (SocialBtnsController* social = SocialBtnsController::instance) social->Close();
}
void AdManager::ShowLCMoreGames() {
    if (LCMoreGames* strip = LCMoreGames::instance) strip->Open();
}
void AdManager::HideLCMoreGames() {
    if (LCMoreGames* strip = LCMoreGames::instance) strip->Close();
}
