/*
 * Runs the countdown from the moment the page opens to one of two ends. Open starts a tween that
 * feeds FillBar, and FillBar's last step schedules OpenGameOverPage by name; ContinueClick leads
 * instead to OnContinueGranted, which stops whichever of the two is pending. The game state
 * settles a race between them: failing sets LF, and a grant is accepted only in Resume.
 */
#include "ui/level/resume_page.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "ui/level/ad_calls.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
constexpr float kFailureDelay = 1.0f;            // after the ring empties
constexpr float kFailureDelayAfterVideo = 2.0f;  // likewise, once continue was ever pressed
constexpr float kFailedScreenDelay = 0.1f;
constexpr float kResumePlayDelay = 0.2f;  // after a watched video
}  // namespace

void ResumePage::Awake() { instance = this; }

void ResumePage::OnDestroy() {
    // A newer page may have registered itself already, so only this page's own entry is cleared.
    if (instance == this) instance = nullptr;
}

void ResumePage::Open() {
    if (timerRing) timerRing->fillAmount = 1.0f;
    if (LevelInfo::_instance) {
        for (DinoBehaviourHandler* dino : LevelInfo::_instance->ActiveDinos()) {
            if (dino) dino->StopDino();
        }
    }
    // A countdown left from an earlier opening would otherwise drive the ring alongside the new
    // one.
    engine::Tween::Cancel(gameObject());
    // Left alone, the ring starts moving after 1 s and is empty at 6 s; the failure follows at 7
    // s, or at 8 s once continue was pressed.
    engine::Tween::Value(gameObject(), 1.0f, 0.0f, kCountdownSeconds).SetDelay(kCountdownDelay).SetEase(engine::Ease::Linear).OnUpdate("FillBar");
}

void ResumePage::FillBar(float value) {
    if (timerRing) timerRing->fillAmount = value;
    if (value > 0.0f) return;
    engine::Debug::LogError("---Open GameOverpage");
    Invoke("OpenGameOverPage", IsWatchToContinueClicked ? kFailureDelayAfterVideo : kFailureDelay);
}

void ResumePage::OpenGameOverPage() {
    Close();
    if (GameManager::_instance) GameManager::_instance->m_GameState = e_GameState::LF;
    if (InGameUIHandler* ui = InGameUIHandler::_instance) {
        ui->Set_LFReason("You were killed.");
        ui->Show_UIObj(e_GameState::LF, kFailedScreenDelay);
    }
}

void ResumePage::ContinueClick() {
    engine::Debug::Log("ContinueClick");
    // Set before the video's outcome is known, so an unrewarded video lengthens the wait too.
    IsWatchToContinueClicked = true;
    if (AdCalls* ads = AdCalls::instance) {
        // The video may end after this scene has gone.
        ads->ShowRewardVideoWithCallback([self = engine::Ref<ResumePage>(this)](bool rewarded) {
            if (rewarded && self) self->OnContinueGranted();
        });
        // With an ad manager, only the callback may grant the continue.
        return;
    }
    OnContinueGranted();
}

void ResumePage::OnContinueGranted() {
    // A video that ends after the level has already failed must not bring a failed (and paid)
    // level back to life: Call_GamePlay does not look at the state.
    GameManager* gm = GameManager::_instance;
    if (!gm || gm->m_GameState != e_GameState::Resume) return;
    // The tween is pending while the ring runs, the invoke once it has emptied; either one left
    // alive could still fail the resumed level.
    engine::Tween::Cancel(gameObject());
    CancelInvoke("OpenGameOverPage");
    gm->Invoke("Call_GamePlay", kResumePlayDelay);
}

void ResumePage::Close() { gameObject()->SetActive(false); }

void ResumePage::animateWatchBtn() { engine::Debug::LogError("--- animateWatchBtn"); }

const engine::MethodTable& ResumePage::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ResumePage>("ResumePage")
                                                 .Add("Open", &ResumePage::Open)
                                                 .Add("ContinueClick", &ResumePage::ContinueClick)
                                                 .Add("FillBar", &ResumePage::FillBar)
                                                 .Add("OpenGameOverPage", &ResumePage::OpenGameOverPage)
                                                 .Add("Close", &ResumePage::Close)
                                                 .Add("animateWatchBtn", &ResumePage::animateWatchBtn);
    return table;
}
