/*
 * Drives the pages, buttons, timed power-ups and overlays of a level. `Show_UIObj` starts a
 * delayed routine that swaps the pages for a game state, and `OnBtnClick` turns a button's name
 * into a change of state, time scale or scene. X-ray, slow motion and the scratch overlay run as
 * tweens that call back by method name, so those names must be in `methods()`. Choices that have
 * to survive a scene change are written to `StaticVariables` before the loading scene is
 * requested.
 */
#include "ui/level/in_game_ui_handler.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/assault/playercontroller.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/level/level_manager.h"
#include "game/state/sound_play.h"
#include "game/state/static_variables.h"
#include "ui/level/ad_calls.h"
#include "ui/front/page_anim_handler.h"
#include "ui/level/fade_in_out.h"
#include "ui/level/resume_page.h"

using SV = StaticVariables;

// A null object counts as not showing, so optional pages can be passed straight in.
bool IsShowing(const engine::GameObject* go) { return go && go->activeSelf(); }

namespace {
void PageIn(engine::GameObject* page) {
    // A null page, or one without a `PageAnimHandler`, is skipped; the caller still has to switch
    // the object on or off itself.
    if (auto* anim = page ? page->GetComponent<PageAnimHandler>() : nullptr) anim->Call_TweenIn();
}
void PageOut(engine::GameObject* page) {
    if (auto* anim = page ? page->GetComponent<PageAnimHandler>() : nullptr) anim->Call_TweenOut();
}
void LoadThroughLoadingPage() {
    engine::SceneManager::LoadScene("LoadingScene");
}
}  // namespace

void InGameUIHandler::Awake() { _instance = this; }

void InGameUIHandler::OnDestroy() {
    // Another handler may have registered by now, so the pointer is cleared by its current holder
    // alone.
    if (_instance == this) _instance = nullptr;
}

// [SECTION] pages per state

void InGameUIHandler::Show_UIObj(e_GameState m_UIState, float _dely) { StartCoroutine(ShowPages(m_UIState, _dely)); }

// Objective just adds its page, while the other four states also send out and switch off the pages
// that do not belong to them. `Pause` has no case, because `OnBtnClick` switches its page
// directly.
engine::Routine InGameUIHandler::ShowPages(e_GameState state, float delay) {
    co_await engine::WaitForSeconds(delay);
    switch (state) {
        case e_GameState::Objective:
            engine::SetActive(mg_Objective, true);
            PageIn(mg_Objective);
            if (Text_Objective && LevelManager::_instance) Text_Objective->text = LevelManager::_instance->CurrentObjective();
            break;
        case e_GameState::GamePlay:
            engine::Debug::Log(" show game play");
            for (engine::GameObject* page : {mg_LC, mg_LF, mg_Resume, mg_Objective}) {
                PageOut(page);
                engine::SetActive(page, false);
            }
            engine::SetActive(mg_PlayArea, true);
            PageIn(mg_PlayArea);
            SetUpPlayArea();
            break;
        case e_GameState::LC:
            PlayAlone(&Sound_Manager::Sound_LevelcompleteAnim);
            for (engine::GameObject* page : {mg_Objective, mg_PlayArea, mg_LF}) PageOut(page);
            for (engine::GameObject* page : {mg_Objective, mg_PlayArea, mg_LF, mg_Resume}) engine::SetActive(page, false);
            engine::SetActive(mg_LC, true);
            PageIn(mg_LC);
            // Doubling waits for the level's coins: pressed earlier it would double nothing.
            SetDoubleRewardReady(false);
            Invoke("Show_LCProperties", 1.0f);
            break;
        case e_GameState::LF:
            PlayAlone(&Sound_Manager::Sound_LeveFail);
            for (engine::GameObject* page : {mg_Objective, mg_PlayArea, mg_LC}) PageOut(page);
            for (engine::GameObject* page : {mg_Objective, mg_PlayArea, mg_LC, mg_Resume, mg_Pause}) engine::SetActive(page, false);
            engine::SetActive(mg_LF, true);
            PageIn(mg_LF);
            Invoke("Show_LFProperties", 0.5f);
            break;
        case e_GameState::Resume:
            for (engine::GameObject* page : {mg_Objective, mg_PlayArea, mg_LC, mg_LF}) PageOut(page);
            for (engine::GameObject* page : {mg_Objective, mg_PlayArea, mg_LC, mg_LF, mg_Pause}) engine::SetActive(page, false);
            engine::SetActive(mg_Resume, true);
            PageIn(mg_Resume);
            if (ResumePage::instance) ResumePage::instance->Open();
            break;
        default: break;
    }
}

void InGameUIHandler::SetUpPlayArea() {
    if (Text_ShotName) m_color = Text_ShotName->color;
    if (SV::mi_Guntype == 1) {
        // The slider stays hidden while the sniper tutorial page is up, since the help steps
        // decide when it appears; `HelpController` shows it when that page goes away.
        engine::SetActive(mg_Slider, !(mg_Tuto.size() > 0 && IsShowing(mg_Tuto[0])));
        engine::SetActive(mg_BtnZoom, false);
        int gun = SV::mi_Selected_Sniper;
        // The scope picture sits on the first child of `mg_Scope`. A gun number outside 1 to 15,
        // or an unset `ScopeSprite`, leaves the present picture in place.
        if (mg_Scope && mg_Scope->transform()->childCount() > 0 && ScopeSprite && gun >= 1 && gun <= 15) {
            if (auto* picture = mg_Scope->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) picture->sprite = ScopeSprite(gun);
        }
    } else {
        engine::SetActive(mg_Slider, false);
        engine::SetActive(mg_BtnZoom, true);
    }
    // Level 6 is the first to get the joystick; up to level 5 it is left as it was.
    if (SV::mi_CurrentLevel > 5) engine::SetActive(mg_Joystick, true);
    ShowSlowMotionStatus();
}

void InGameUIHandler::ShowSlowMotionStatus() {
    // The charge image and the offer to get a charge exclude each other: a count of 1 shows the
    // first, 0 the second.
    bool charged = SV::_iSlowMotionCount > 0;
    if (im_SlowMotion) im_SlowMotion->gameObject()->SetActive(charged);
    engine::SetActive(mg_GetSlowmotion, !charged);
}

// [SECTION] buttons

void InGameUIHandler::OnBtnClick(const std::string& _str) {
    // The names below must match those the buttons are built with; an unknown name does nothing.
    GameManager* gm = GameManager::_instance;
    if (_str == "Btn_Begin") {
        if (gm) gm->Disable_Objective();
        if (LevelManager::_instance) LevelManager::_instance->Enable_Level();
        Flash(im_FadeObj, 0.01f);
    } else if (_str == "Btn_Pause") {
        if (gm) gm->m_GameState = e_GameState::Pause;
        engine::SetActive(mg_Pause, true);
        // Stops game time. Resume, retry and menu each set the scale back to 1, or the page or
        // scene that follows would start frozen.
        engine::Time::timeScale = 0.0f;
    } else if (_str == "Btn_Resume") {
        engine::Time::timeScale = 1.0f;
        if (gm) gm->m_GameState = e_GameState::GamePlay;
        engine::SetActive(mg_Pause, false);
    } else if (_str == "Btn_PauseRetry") {
        engine::Time::timeScale = 1.0f;
        engine::SetActive(mg_Pause, false);
        // A retry from the pause page counts as a failed level: the state becomes LF and the fail
        // page follows 0.1 s later, with time running again.
        if (gm) gm->m_GameState = e_GameState::LF;
        Show_UIObj(e_GameState::LF, 0.1f);
    } else if (_str == "Btn_Menu") {
        engine::Time::timeScale = 1.0f;
        // These two flags carry the choice of page across the scene load. Both are false here,
        // `mb_ShowLevelsel` is set for the next level and `mb_ShowUpgrade` for a retry, so each
        // branch writes both to clear what an earlier one left.
        SV::mb_ShowLevelsel = false;
        SV::mb_ShowUpgrade = false;
        SV::_sSceneToLoad = "0_Menu";
        LoadThroughLoadingPage();
    } else if (_str == "Btn_NextLevel") {
        SV::mb_ShowLevelsel = true;
        SV::mb_ShowUpgrade = false;
        SV::IsCameFromLC = true;
        SV::_sSceneToLoad = "0_Menu";
        LoadThroughLoadingPage();
    } else if (_str == "Btn_LCRetry" || _str == "Btn_LFRetry") {
        SV::mb_ShowLevelsel = false;
        SV::mb_ShowUpgrade = true;
        SV::_sSceneToLoad = "0_Menu";
        LoadThroughLoadingPage();
    } else if (_str == "Btn_MContinue") {
        engine::Time::timeScale = 1.0f;
        SV::_iMovementTuto = 1;
        Show_MovementTuto(false);
    } else if (_str == "Btn_WarnContinue") {
        engine::Time::timeScale = 1.0f;
        engine::SetActive(mg_WaringObj, false);
    } else if (_str == "Btn_SniperTuto") {
        Show_Tuto(0, false);
    } else if (_str == "Btn_AssaultTuto") {
        Show_Tuto(1, false);
    } else if (_str == "Btn_AssaultReload") {
        if (gm) gm->Call_AssaultReload();
        // Reloading also closes the assault tutorial, provided the current level is in
        // `_iAssaultLevels` and that page is up.
        if (SV::Contains(SV::_iAssaultLevels, SV::mi_CurrentLevel) && mg_Tuto.size() > 1 && IsShowing(mg_Tuto[1])) Show_Tuto(1, false);
    } else if (_str == "Btn_XRay") {
        ToggleXRay();
        if (IsShowing(mg_XRayTuto)) mg_XRayTuto->SetActive(false);
    } else if (_str == "Btn_SlowMotion") {
        StartSlowMotion();
    } else if (_str == "Btn_DbleReward") {
        if (AdCalls* ads = AdCalls::instance) ads->ShowRewardVideo(_iLevelRewards, AdCalls::RewardType::DoubleCoins);
    } else if (_str == "Btn_FreeCash") {
        if (AdCalls* ads = AdCalls::instance) ads->ShowRewardVideo(kFreeCashCoins, AdCalls::RewardType::Coins);
    } else if (_str == "Btn_FShare") {
        if (AdCalls* ads = AdCalls::instance) ads->FacebookShare(0);
    }
}

void InGameUIHandler::Show_Tuto(int _val, bool _isActive) {
    // An index outside the list is ignored, so a scene may have fewer tutorial pages.
    if (_val >= 0 && _val < static_cast<int>(mg_Tuto.size())) engine::SetActive(mg_Tuto[_val], _isActive);
}

void InGameUIHandler::Show_MovementTuto(bool _status) { engine::SetActive(mg_MovementUI, _status); }

// [SECTION] X-ray and slow motion

void InGameUIHandler::ToggleXRay() {
    // The button works above half a bar: 0.6 passes, 0.5 does not. The test also covers switching
    // off, so once a drain has passed the half mark it runs on to empty.
    if (!im_XRayFill || im_XRayFill->fillAmount <= 0.5f) return;
    GameManager* gm = GameManager::_instance;
    if (gm && gm->mb_XRayOn) {
        DisableXRay();
        // `DisableXRay` starts no refill here, because the bar is above 0.5, so `xrayTween_` is
        // still the drain and cancelling it stops the bar.
        engine::Tween::Cancel(xrayTween_);  // the bar keeps its level
        return;
    }
    if (LevelInfo::_instance) LevelInfo::_instance->Call_XRayMode(true);
    // The drain takes 25 s from whatever level it starts at: a full bar loses 0.04 a second, one
    // at 0.6 loses 0.024.
    xrayTween_ = engine::Tween::Value(gameObject(), im_XRayFill->fillAmount, 0.0f, 25.0f)
                     .SetEase(engine::Ease::Linear)
                     .OnUpdate("FillImage")
                     .OnComplete("DisableXRay");
    engine::SetMainCameraEffect<engine::ColorTintEffect>(true);
}

void InGameUIHandler::DisableXRay() {
    if (LevelInfo::_instance) LevelInfo::_instance->Call_XRayMode(false);
    engine::SetMainCameraEffect<engine::ColorTintEffect>(false);
    // Tells the two callers apart. After a press the bar is above 0.5 and keeps its level; at the
    // end of the drain it is 0 and refills to 1 over 10 s.
    if (im_XRayFill && im_XRayFill->fillAmount <= 0.1f) {
        xrayTween_ = engine::Tween::Value(gameObject(), 0.0f, 1.0f, 10.0f).SetEase(engine::Ease::Linear).OnUpdate("FillImage");
    }
}

void InGameUIHandler::StartSlowMotion() {
    // Without a charge the press asks for a video and returns. Watching it adds a charge but does
    // not start slow motion, which takes another press.
    if (SV::_iSlowMotionCount <= 0) {
        engine::Debug::Log("---- Watch Video to Get SlowMotion");
        AdCalls* ads = AdCalls::instance;
        if (!ads) return;  // a level scene started on its own has no videos to offer
        // The video may end after this scene has gone.
        ads->ShowRewardVideoWithCallback([self = engine::Ref<InGameUIHandler>(this)](bool rewarded) {
            if (rewarded && self) self->OnSlowMotionVideoWatched();
        });
        return;
    }
    if (mg_BtnSlowMo) {
        // The button takes no touches until `DisableSlowMotion`, so a press during the effect
        // cannot spend a second charge.
        if (auto* button = mg_BtnSlowMo->GetComponent<engine::Graphic>()) button->raycastTarget = false;
    }
    SV::_iSlowMotionCount -= 1;
    if (LevelInfo::_instance) LevelInfo::_instance->Enable_SlowMotion();
    if (im_SlowMotion) im_SlowMotion->gameObject()->SetActive(true);
    // The end of this tween is what switches slow motion off, so cancelling it would leave the
    // effect on and the button dead.
    engine::Tween::Value(gameObject(), 1.0f, 0.0f, 10.0f).SetEase(engine::Ease::Linear).OnUpdate("FillSlowMoImage").OnComplete("DisableSlowMotion");
}

void InGameUIHandler::OnSlowMotionVideoWatched() {
    SV::_iSlowMotionCount = SV::_iSlowMotionCount + 1;
    // The last use emptied the image, so it is filled again before `ShowSlowMotionStatus` brings
    // it back.
    if (im_SlowMotion) im_SlowMotion->fillAmount = 1.0f;
    ShowSlowMotionStatus();
}

void InGameUIHandler::DisableSlowMotion() {
    engine::Debug::Log("---- Disabled SlowMO");
    if (mg_BtnSlowMo) {
        if (auto* button = mg_BtnSlowMo->GetComponent<engine::Graphic>()) button->raycastTarget = true;
    }
    if (im_SlowMotion) im_SlowMotion->gameObject()->SetActive(false);
    engine::SetActive(mg_GetSlowmotion, true);
    if (LevelInfo::_instance) LevelInfo::_instance->Disable_SlowMotion();
}

// [SECTION] shot names, health, overlays, alert

void InGameUIHandler::DisplayName(const std::string& _msg) {
    if (Text_DisplayName) Text_DisplayName->text = _msg;
}

void InGameUIHandler::Set_LFReason(const std::string& reason) {
    // The first reason wins: once one has been written, later calls are ignored. A call without a
    // text element does not use up that one chance.
    if (lfReasonSet_ || !Text_LFReason) return;
    lfReasonSet_ = true;
    Text_LFReason->text = reason;
}

// A UI element's place is its anchored position, so the float up moves that.
void InGameUIHandler::Show_ShotName(const std::string& _str) {
    if (!Text_ShotName) return;
    if (engine::RectTransform* rt = Text_ShotName->rectTransform()) {
        // The label may go while the tween still runs, so the callback holds a `Ref` and tests it
        // before each write.
        engine::Ref<engine::RectTransform> place(rt);
        engine::Tween::Value(Text_ShotName->gameObject(), rt->anchoredPosition, rt->anchoredPosition + glm::vec2(0.0f, 50.0f), 0.8f)
            .SetEase(engine::Ease::Linear)
            .OnUpdate([place](glm::vec2 at) {
                if (place) place->anchoredPosition = at;
            });
    }
    Text_ShotName->text = _str;
    // The rise lasts 0.8 s, so clearing at 1.0 s leaves the name standing still for the last 0.2
    // s.
    Invoke("SettoDefault", 1.0f);
}

void InGameUIHandler::SettoDefault() {
    if (!Text_ShotName) return;
    Text_ShotName->text.clear();
    // Without this reset the next name would start 50 units higher than the last.
    if (engine::RectTransform* rt = Text_ShotName->rectTransform()) rt->anchoredPosition = glm::vec2(0.0f);
}

void InGameUIHandler::Update_PlayerHealth(float _val) {
    Flash(im_BloodEffect, 0.01f);
    // The bar takes a share from 0 to 1: a health of 30 with a maximum of 120 gives 0.25.
    if (im_PlayerHealthBar && playercontroller::_instance) im_PlayerHealthBar->fillAmount = _val / playercontroller::_instance->_fMaxHealth;
}

void InGameUIHandler::Flash(engine::Image* image, float delay) {
    if (!image) return;
    // The routine is started on the fade component, not on this handler, because its tweens and
    // callbacks belong to that component.
    if (auto* fade = image->gameObject()->GetComponentInParent<FadeInOut>()) fade->StartCoroutine(fade->Call_Fade(delay));
}

void InGameUIHandler::Show_Scratch() {
    if (!im_Scratch) return;
    // The result is used as an index, so this relies on `Range` leaving out its upper bound; with
    // no pictures the present sprite stays.
    if (!spr_scratches.empty()) im_Scratch->sprite = spr_scratches[engine::Random::Range(0, static_cast<int>(spr_scratches.size()))];
    scratchTween_ = engine::Tween::Value(gameObject(), 0.0f, 1.0f, 0.75f).SetEase(engine::Ease::Linear).OnUpdate("FillScratch");
}

void InGameUIHandler::Hide_Scratch() {
    engine::SetMainCameraEffect<engine::DamageTintEffect>(false);
    // Cancelled before the fill is cleared, because a running tween would write its own value over
    // the 0 at its next step.
    engine::Tween::Cancel(scratchTween_);
    if (im_Scratch) im_Scratch->fillAmount = 0.0f;
}

void InGameUIHandler::Show_Alert() {
    engine::SetActive(mg_AlertMsg, true);
    Invoke("Disable_Alert", 5.0f);
}

void InGameUIHandler::Disable_Alert() { engine::SetActive(mg_AlertMsg, false); }

// Called by name from the X-ray tweens, for both drain and refill, with the running value; the two
// methods below do the same for slow motion and the scratch.
void InGameUIHandler::FillImage(float _val) {
    if (im_XRayFill) im_XRayFill->fillAmount = _val;
}
void InGameUIHandler::FillSlowMoImage(float _val) {
    if (im_SlowMotion) im_SlowMotion->fillAmount = _val;
}
void InGameUIHandler::FillScratch(float _val) {
    if (im_Scratch) im_Scratch->fillAmount = _val;
}

// Tweens and `Invoke` refer to methods by these strings, which the compiler does not check against
// their callers. Renaming a method means changing its entry here and each string that names it.
const engine::MethodTable& InGameUIHandler::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<InGameUIHandler>("InGameUIHandler")
                                                 .Add("Show_LCProperties", &InGameUIHandler::Show_LCProperties)
                                                 .Add("Show_LFProperties", &InGameUIHandler::Show_LFProperties)
                                                 .Add("SettoDefault", &InGameUIHandler::SettoDefault)
                                                 .Add("Disable_Alert", &InGameUIHandler::Disable_Alert)
                                                 .Add("Show_Alert", &InGameUIHandler::Show_Alert)
                                                 .Add("DisableXRay", &InGameUIHandler::DisableXRay)
                                                 .Add("DisableSlowMotion", &InGameUIHandler::DisableSlowMotion)
                                                 .Add("FillImage", &InGameUIHandler::FillImage)
                                                 .Add("FillSlowMoImage", &InGameUIHandler::FillSlowMoImage)
                                                 .Add("FillScratch", &InGameUIHandler::FillScratch)
                                                 .Add("SetHeadshot", &InGameUIHandler::SetHeadshot)
                                                 .Add("SetBrainshot", &InGameUIHandler::SetBrainshot)
                                                 .Add("SetLungshot", &InGameUIHandler::SetLungshot)
                                                 .Add("SetHeartshot", &InGameUIHandler::SetHeartshot)
                                                 .Add("IncScore", &InGameUIHandler::IncScore)
                                                 .Add("IncTotalScore", &InGameUIHandler::IncTotalScore);
    return table;
}
