#include "app/level_run.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/core/time.h"
#include "game/level/game_manager.h"
#include "ui/level/in_game_ui_handler.h"

// One press a frame, so a name given twice is pressed twice.
void LevelRun::Press() {
    for (auto it = presses_.begin(); it != presses_.end(); ++it) {
        engine::GameObject* go = engine::GameObject::Find(*it);
        engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->IsInteractable()) continue;
        engine::Debug::Log("press: " + *it);
        presses_.erase(it);
        button->Click();
        return;
    }
}

std::optional<int> LevelRun::AfterFrame() {
    if (!presses_.empty()) Press();
    GameManager* gm = GameManager::_instance;
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (options_.begin && !begun_ && gm && ui && gm->m_GameState == e_GameState::Objective && IsShowing(ui->mg_Objective)) {
        begun_ = true;
        ui->OnBtnClick("Btn_Begin");
    }
    if (options_.untilResult && ui) {
        const bool complete = IsShowing(ui->mg_LC), failed = IsShowing(ui->mg_LF);
        if ((complete || failed) && resultAt_ < 0.0f) resultAt_ = engine::Time::time;
        // The run ends once the screen has paid (1 s after it opens for a win, 0.5 s for a loss).
        if (resultAt_ >= 0.0f && engine::Time::time - resultAt_ >= kPaymentSeconds) {
            engine::Debug::Log(complete ? "result: level complete" : "result: level failed");
            return complete ? 0 : 3;
        }
    }
    // Unscaled: a paused game (a tutorial page stops time) still ends its run.
    if (options_.seconds > 0.0f && engine::Time::unscaledTime >= options_.seconds) {
        if (options_.untilResult) engine::Debug::Log("result: none within " + std::to_string(options_.seconds) + " s");
        return options_.untilResult ? 4 : 0;
    }
    return std::nullopt;
}
