/*
 * Offers one social button at a time, cycling through four and skipping those already used. The
 * next position is kept in the player prefs, so the cycle carries on in a later run. Enabling the
 * component opens the panel and picks a button; a click runs the matching ad manager action and
 * picks again. The used flags are only read here.
 */
#include "services/social_btns_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "services/ad_manager.h"

namespace {
// Indexed by position, in the same order as the button array in GetBtnDisplay.
constexpr const char* kUsedFlags[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

bool Used(int position) { return engine::PlayerPrefs::GetString(kUsedFlags[position], "false") == "true"; }

void Write(engine::Text* text, int coins) {
    if (text) text->text = std::to_string(coins);
}
}  // namespace

void SocialBtnsController::Awake() { instance = this; }

void SocialBtnsController::OnEnable() { Open(); }

void SocialBtnsController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SocialBtnsController::Open() {
    engine::SetActive(Panel, true);
    Write(FBCoinsTxt, FBRewardCoins);
    Write(YoutubeCoinsTxt, YoutubeRewardCoins);
    Write(TwitterCoinsTxt, TwitterRewardCoins);
    Write(InstagramCoinsTxt, InstagramRewardCoins);
    BtnType = engine::PlayerPrefs::GetInt("ScocialBtnType", 0);
    GetBtnDisplay();
}

// Example: with BtnType 3 and Instagram and Facebook used, the search goes 3, 0, 1, shows YouTube
// and stores 2 for next time.
void SocialBtnsController::GetBtnDisplay() {
    engine::GameObject* buttons[4] = {FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn};
    for (engine::GameObject* b : buttons) engine::SetActive(b, false);
    IsFoundPossibility = false;
    for (int p = 0; p < 4; ++p) IsFoundPossibility = IsFoundPossibility || !Used(p);
    // With all four used, no button is shown and the stored position stays. This return also
    // guarantees that the search below finds an unused position and ends.
    if (!IsFoundPossibility) return;
    // A stored position out of range (an older or damaged store) starts the cycle at Facebook.
    int position = BtnType >= 0 && BtnType < 4 ? BtnType : 0;
    while (Used(position)) position = (position + 1) % 4;
    currentBtn = position;
    engine::SetActive(buttons[position], true);
    BtnType = (position + 1) % 4;
    engine::PlayerPrefs::SetInt("ScocialBtnType", BtnType);
}

// The action runs first, so a used flag it has set by then already counts in the new pick.
void SocialBtnsController::Visit(void (AdManager::*action)(int rewardCoins), int coins) {
    if (AdManager* ads = AdManager::instance) (ads->*action)(coins);
    GetBtnDisplay();
}

void SocialBtnsController::FacebookClick() { Visit(&AdManager::FBLike, FBRewardCoins); }
void SocialBtnsController::YoutubeClick() { Visit(&AdManager::YoutubeSubscribe, YoutubeRewardCoins); }
void SocialBtnsController::TwitterClick() { Visit(&AdManager::TwitterFollow, TwitterRewardCoins); }
void SocialBtnsController::InstagramClick() { Visit(&AdManager::InstagramFollow, InstagramRewardCoins); }

void SocialBtnsController::Close() { engine::SetActive(Panel, false); }
