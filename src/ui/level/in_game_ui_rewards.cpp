// The level-complete and level-failed payments and their counting displays.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assault/playercontroller.h"
#include "game/assault/ray_cast_fire_assault.h"
#include "game/level/game_manager.h"
#include "game/sniper/raycastfire.h"
#include "game/state/static_variables.h"
#include "ui/level/ad_calls.h"
#include "ui/level/in_game_ui_handler.h"

using SV = StaticVariables;

namespace {
constexpr int kHeadShotCoins = 500;
constexpr int kBrainShotCoins = 300;
constexpr int kOrganShotCoins = 150;  // heart and lung shots
constexpr int kCoinsPerLevelNumber = 100;
constexpr int kLevelFailedCoins = 50;

// Tweens from zero to `to` and hands each value to the receiver's method named `setter`. The name
// is plain text, so renaming a setter means changing the string here too.
void CountUp(engine::GameObject* receiver, float to, float seconds, const char* setter) {
    engine::Tween::Value(receiver, 0.0f, to, seconds).SetEase(engine::Ease::Linear).OnUpdate(setter);
}

const glm::vec4 kUnlitStar{0.18f, 0.16f, 0.2f, 0.55f};

// Adds a half and cuts the fraction, so 2.4 gives 2 and 2.6 gives 3. This rounds properly only
// from zero up.
int Whole(float value) { return static_cast<int>(value + 0.5f); }
}  // namespace

// Pays a won level, then starts its displays. Each call adds the coins again, so it must run once
// per win.
void InGameUIHandler::Show_LCProperties() {
    engine::PlayerPrefs::Transaction payment;  // the unlock and the coins are stored together or not at all
    // Only winning the newest unlocked level opens another: with 5 of 10 unlocked, winning level 5
    // gives 6, while replaying level 3 changes nothing. The count stops at the total.
    if (SV::mi_UnlockedLevels < SV::mi_TotalLevels && SV::mi_CurrentLevel == SV::mi_UnlockedLevels) SV::mi_UnlockedLevels = SV::mi_UnlockedLevels + 1;
    // The level pays the vital shots its rifle's ray fire counted.
    GameManager* gm = GameManager::_instance;
    // The level's kind picks the counter, even if both exist. With no matching counter or no game
    // manager, the four fields keep their earlier values.
    if (raycastfire* rays = raycastfire::_instance; rays && gm && gm->_isSniperLevel) {
        _iHeadshots = rays->mi_HeadShots;
        _iBrainshots = rays->mi_BrainShots;
        _iLungshots = rays->mi_LungShots;
        _iHeartShots = rays->mi_HeartShots;
    }
    if (RayCastFire_Assault* rays = RayCastFire_Assault::myScript; rays && gm && !gm->_isSniperLevel) {
        _iHeadshots = rays->mi_HeadShots;
        _iBrainshots = rays->mi_BrainShots;
        _iLungshots = rays->mi_LungShots;
        _iHeartShots = rays->mi_HeartShots;
    }
    // The count-ups below write their running values into the four fields, so the final figures
    // are held apart here, in the order head, brain, lung, heart.
    const int counts[4] = {_iHeadshots, _iBrainshots, _iLungshots, _iHeartShots};
    // Level 4 with 2 head, 1 brain, 1 lung and 2 heart shots pays 1000 + 300 + 450 + 400 = 2150. A
    // win without vital shots still pays for the level number.
    _iLevelRewards = kHeadShotCoins * counts[0] + kBrainShotCoins * counts[1] + kOrganShotCoins * (counts[3] + counts[2]) +
                     kCoinsPerLevelNumber * SV::mi_CurrentLevel;
    // The whole sum is added at once; the displays only catch up with it afterwards.
    SV::mi_TotalCoins += _iLevelRewards;
    _iTotalRewards = SV::mi_TotalCoins;
    engine::Debug::Log("---- Level rewards " + std::to_string(_iLevelRewards) + ": head " + std::to_string(counts[0]) + ", brain " +
                       std::to_string(counts[1]) + ", lung " + std::to_string(counts[2]) + ", heart " + std::to_string(counts[3]));
    CountUp(gameObject(), static_cast<float>(counts[0]), 0.1f, "SetHeadshot");
    CountUp(gameObject(), static_cast<float>(counts[1]), 0.1f, "SetBrainshot");
    CountUp(gameObject(), static_cast<float>(counts[2]), 0.1f, "SetLungshot");
    CountUp(gameObject(), static_cast<float>(counts[3]), 0.1f, "SetHeartshot");
    Update_RewardsText();
    Show_Stars();
    SetDoubleRewardReady(true);
    if (AdCalls* ads = AdCalls::instance) ads->RunActions(AdCalls::PageType::LC, SV::mi_CurrentLevel, SV::mi_TotalCoins);
}

// Reads the shot counters themselves, because the fields here are being rewritten by the
// count-ups. Sniper levels are rated by vital shots against shots fired, so 3 of 5 is 60% and two
// stars; otherwise the player's remaining health decides. With neither source the stars stay as
// they were.
void InGameUIHandler::Show_Stars() {
    GameManager* gm = GameManager::_instance;
    StarRating rating;
    if (raycastfire* rays = raycastfire::_instance; rays && gm && gm->_isSniperLevel) {
        rating = SniperStars(rays->mi_HeadShots + rays->mi_BrainShots + rays->mi_HeartShots + rays->mi_LungShots, rays->mi_ShotsFired);
    } else if (playercontroller* player = playercontroller::_instance) {
        rating = AssaultStars(player->_fCurrentHealth, player->_fMaxHealth);
    } else {
        return;
    }
    Show_Rating(rating);
}

void InGameUIHandler::Show_Rating(const StarRating& rating) {
    engine::Debug::Log("---- Level stars " + std::to_string(rating.stars) + ": " + rating.line);
    for (size_t i = 0; i < im_Stars.size(); ++i) {
        // A rating of 2 lights entries 0 and 1 and dims the rest. Null entries are skipped but
        // still take up a place.
        if (im_Stars[i]) im_Stars[i]->color = static_cast<int>(i) < rating.stars ? glm::vec4(1.0f) : kUnlitStar;
    }
    if (Text_StarLine) Text_StarLine->text = rating.line;
}

// A failed level pays a flat sum whatever was hit, shown directly without counting up. Each call
// pays again.
void InGameUIHandler::Show_LFProperties() {
    _iLevelRewards = kLevelFailedCoins;
    if (Text_LFRewards) Text_LFRewards->text = std::to_string(kLevelFailedCoins);
    SV::mi_TotalCoins += kLevelFailedCoins;
    if (AdCalls* ads = AdCalls::instance) ads->RunActions(AdCalls::PageType::LF, 1, 0);
}

// Does nothing when the button's object or its Button component is absent.
void InGameUIHandler::SetDoubleRewardReady(bool ready) {
    if (auto* button = mg_BtnDbleReward ? mg_BtnDbleReward->GetComponent<engine::Button>() : nullptr) button->interactable = ready;
}

// Hides the button first so the reward can't be asked for again from it, then adds the coins to
// both the level's figure and the player's total. A level reward of 2150 with 2150 more shows
// 4300.
void InGameUIHandler::Call_DbleRewardSuccess(int rewardCoins) {
    engine::Debug::Log("---- Success Dble Reward");
    if (mg_BtnDbleReward) mg_BtnDbleReward->SetActive(false);
    _iLevelRewards += rewardCoins;
    SV::mi_TotalCoins += rewardCoins;
    _iTotalRewards = SV::mi_TotalCoins;
    Update_RewardsText();
}

// Both displays start again from zero, and the total runs slightly longer so that it settles last.
void InGameUIHandler::Update_RewardsText() {
    CountUp(gameObject(), static_cast<float>(_iLevelRewards), 1.0f, "IncScore");
    CountUp(gameObject(), static_cast<float>(SV::mi_TotalCoins), 1.2f, "IncTotalScore");
}

// Counting displays: each stores the tween's value, rounded, and shows it.
void InGameUIHandler::SetHeadshot(float _val) {
    // The field follows the display, so it holds a partial count until the tween ends on the full
    // one.
    _iHeadshots = Whole(_val);
    if (Text_Headshots) Text_Headshots->text = std::to_string(_iHeadshots);
}
void InGameUIHandler::SetBrainshot(float _val) {
    _iBrainshots = Whole(_val);
    if (Text_Brainshots) Text_Brainshots->text = std::to_string(_iBrainshots);
}
void InGameUIHandler::SetLungshot(float _val) {
    _iLungshots = Whole(_val);
    if (Text_Lungshots) Text_Lungshots->text = std::to_string(_iLungshots);
}
void InGameUIHandler::SetHeartshot(float _val) {
    _iHeartShots = Whole(_val);
    if (Text_HeartShots) Text_HeartShots->text = std::to_string(_iHeartShots);
}
// The coin displays count without touching the amounts they show, so a double reward asked for
// while they count still passes the level's whole reward.
void InGameUIHandler::IncScore(float _val) {
    if (Text_LevelRewards) Text_LevelRewards->text = std::to_string(Whole(_val));
}
void InGameUIHandler::IncTotalScore(float _val) {
    if (Text_TotalRewards) Text_TotalRewards->text = std::to_string(Whole(_val));
}
