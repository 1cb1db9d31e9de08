// The in-level interface of a level scene: the objective page, the play area, pause, the
// level-complete and level-failed screens and the frame of the continue page. It switches the
// pages when the level state changes, routes the pages' buttons by name, runs the X-ray and
// slow-motion bars, shows shot names, counters, the player's health and the damage overlays, and
// pays the coins of a finished level.
//
// Pages are objects carrying a PageAnimHandler; every field may be left null by a scene that
// lacks that element.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "ui/level/result_stars.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

enum class e_GameState;

class InGameUIHandler : public engine::Component {
public:
    static inline InGameUIHandler* _instance = nullptr;

    // [SECTION] pages and elements
    engine::GameObject* mg_Objective = nullptr;
    engine::GameObject* mg_PlayArea = nullptr;
    engine::GameObject* mg_LC = nullptr;
    engine::GameObject* mg_LF = nullptr;
    engine::GameObject* mg_Revive = nullptr;
    engine::GameObject* mg_Resume = nullptr;
    engine::GameObject* mg_Pause = nullptr;
    engine::GameObject* mg_BtnZoom = nullptr;
    engine::GameObject* mg_Slider = nullptr;
    engine::Text* Text_Objective = nullptr;
    engine::Text* Text_DisplayName = nullptr;
    engine::Text* Text_ShotName = nullptr;
    engine::Text* Text_BulletCount = nullptr;
    engine::Image* im_XRayFill = nullptr;
    engine::Image* im_SlowMotion = nullptr;
    engine::GameObject* mg_GetSlowmotion = nullptr;
    engine::GameObject* mg_BtnSlowMo = nullptr;
    engine::GameObject* mg_BtnFire = nullptr;
    glm::vec4 m_color{1.0f};
    engine::Text* Text_Headshots = nullptr;
    engine::Text* Text_Lungshots = nullptr;
    engine::Text* Text_Brainshots = nullptr;
    engine::Text* Text_HeartShots = nullptr;
    std::vector<engine::Image*> im_Stars;  // the level-complete stars, lit by the rating
    engine::Text* Text_StarLine = nullptr;  // how the stars were earned
    engine::Text* Text_LevelRewards = nullptr;
    engine::Text* Text_TotalRewards = nullptr;
    engine::GameObject* mg_BtnDbleReward = nullptr;
    engine::Text* Text_LFRewards = nullptr;
    engine::Text* Text_LFReason = nullptr;
    engine::GameObject* mg_WKPt = nullptr;
    engine::Text* Text_TtlTargets = nullptr;
    engine::Text* Text_CurrentTargets = nullptr;
    engine::GameObject* mg_TargetPanel = nullptr;
    engine::GameObject* mg_Scope = nullptr;  // child 0 holds the scope picture
    engine::GameObject* mg_AssaultPointer = nullptr;
    engine::Image* im_PlayerHealthBar = nullptr;
    // Sniper gun `gun`'s scope picture (1..15), made when first asked for: a level shows one.
    std::function<std::shared_ptr<const engine::Sprite>(int gun)> ScopeSprite;
    engine::Image* im_BloodEffect = nullptr;  // flashed through the FadeInOut above it
    engine::Image* im_FadeObj = nullptr;      // full-screen fade, likewise
    engine::GameObject* mg_Joystick = nullptr;
    engine::GameObject* mg_AlertMsg = nullptr;
    engine::GameObject* DinoDieEffect = nullptr;  // shared by dying dinosaurs
    engine::Image* im_Scratch = nullptr;
    std::vector<std::shared_ptr<const engine::Sprite>> spr_scratches;
    std::vector<engine::GameObject*> mg_Tuto;  // 0 sniper, 1 assault
    engine::GameObject* mg_XRayTuto = nullptr;
    engine::GameObject* mg_MovementUI = nullptr;
    engine::GameObject* mg_WaringObj = nullptr;

    // [SECTION] counters of the finished level
    int _iHeadshots = 0, _iBrainshots = 0, _iLungshots = 0, _iHeartShots = 0;
    int _iLevelRewards = 0;
    int _iTotalRewards = 0;
    static constexpr int kFreeCashCoins = 1000;
    // Level-failed reasons written by more than one source.
    static constexpr const char* kCaughtReason = "A dinosaur reached you.";
    static constexpr const char* kStruckFromAboveReason = "You were struck from the air.";  // paid by the ad manager for a "Btn_FreeCash" video

    void Awake() override;
    void OnDestroy() override;

    // [SECTION] operations
    // Shows the pages of `m_UIState` after `_dely` seconds of game time.
    void Show_UIObj(e_GameState m_UIState, float _dely);
    void OnBtnClick(const std::string& _str);
    void Update_PlayerHealth(float _val);
    void Show_Tuto(int _val, bool _isActive);
    void Show_MovementTuto(bool _status);
    void DisplayName(const std::string& _msg);
    // The level-failed screen's reason. The first cause of a level's failure is the one shown.
    void Set_LFReason(const std::string& reason);
    void Show_ShotName(const std::string& _str);
    void Show_Scratch();
    void Hide_Scratch();
    void Show_Alert();
    void Disable_Alert();
    void Call_DbleRewardSuccess(int rewardCoins);
    // Lights the level-complete stars and says how they were earned.
    void Show_Rating(const StarRating& rating);
    // The double-reward button takes presses only once the level's coins are paid.
    void SetDoubleRewardReady(bool ready);

    // [SECTION] tween updates and completions, called by name
    void SetHeadshot(float _val);
    void SetBrainshot(float _val);
    void SetLungshot(float _val);
    void SetHeartshot(float _val);
    void IncScore(float _val);
    void IncTotalScore(float _val);
    void FillImage(float _val);
    void FillSlowMoImage(float _val);
    void FillScratch(float _val);
    void DisableXRay();
    void DisableSlowMotion();
    void SettoDefault();
    void Show_LCProperties();
    void Show_LFProperties();

    const engine::MethodTable& methods() const override;

private:
    engine::Routine ShowPages(e_GameState state, float delay);
    void SetUpPlayArea();
    void ShowSlowMotionStatus();
    void ToggleXRay();
    void StartSlowMotion();
    void OnSlowMotionVideoWatched();
    void Update_RewardsText();
    void Show_Stars();  // rates the level just won
    void Flash(engine::Image* image, float delay);

    bool lfReasonSet_ = false;
    engine::TweenId xrayTween_;
    engine::TweenId scratchTween_;
};

// Whether a page or element is showing (present and active).
bool IsShowing(const engine::GameObject* go);
