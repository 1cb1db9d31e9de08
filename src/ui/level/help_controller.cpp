/*
 * Keeps a step index and applies it to the sniper controls and the help cards. Enabling resets the
 * index to 0, each `ShowNextHelp` adds one, and disabling gives the controls back. Step 2 moves on
 * by its own timer, while the other steps wait for a call.
 */
#include "ui/level/help_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/level/game_manager.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
// Also false without a game manager, in which case the controls are left alone.
bool SniperLevel() { return GameManager::_instance && !GameManager::_instance->Is_Assault; }

void ShowSniperControls(bool slider, bool fire) {
    if (InGameUIHandler* ui = InGameUIHandler::_instance) {
        engine::SetActive(ui->mg_Slider, slider);
        engine::SetActive(ui->mg_BtnFire, fire);
    }
}
}  // namespace

void HelpController::Awake() { Instance = this; }

void HelpController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HelpController::OnEnable() {
    HelpIndex = 0;
    ShowHelp();
}

void HelpController::OnDisable() {
    // A step 2 timer left running could advance the tutorial after the page is closed or reopened.
    CancelInvoke("ShowNextHelp");
    if (SniperLevel()) ShowSniperControls(true, true);
}

void HelpController::ShowNextHelp() {
    HelpIndex += 1;
    ShowHelp();
}

void HelpController::ShowHelp() {
    if (SniperLevel()) {
        engine::Debug::Log("---- ShwoHelp index=" + std::to_string(HelpIndex));
        switch (HelpIndex) {
            case 0: ShowSniperControls(false, false); break;
            case 1: ShowSniperControls(true, false); break;
            case 2:
                ShowSniperControls(true, false);
                Invoke("ShowNextHelp", kSteadySeconds);
                break;
            case 3: ShowSniperControls(true, true); break;
            default: break;
        }
    }
    for (engine::GameObject* card : HelpTypes) engine::SetActive(card, false);
    // An index past the last card leaves every card hidden.
    if (HelpIndex >= 0 && HelpIndex < static_cast<int>(HelpTypes.size())) engine::SetActive(HelpTypes[HelpIndex], true);
}

const engine::MethodTable& HelpController::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<HelpController>("HelpController").Add("ShowNextHelp", &HelpController::ShowNextHelp);
    return table;
}
