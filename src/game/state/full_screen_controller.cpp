/*
 * Uses a stored flag to run the switch out of full screen and back only until it has once
 * completed.
 */
#include "game/state/full_screen_controller.h"

#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"

void FullScreenController::Awake() {
    if (engine::PlayerPrefs::GetInt(kEnableFullScreenKey, 0) != 0) return;
    engine::Screen::SetFullScreen(false);
    Invoke("ShowFullScreen", 1.0f);
}

void FullScreenController::ShowFullScreen() {
    engine::Screen::SetFullScreen(true);
    // Stored only here, so a run that ends before the delayed call repeats the switch at the next
    // start.
    engine::PlayerPrefs::SetInt(kEnableFullScreenKey, 1);
}

const engine::MethodTable& FullScreenController::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<FullScreenController>("FullScreenController").Add("ShowFullScreen", &FullScreenController::ShowFullScreen);
    return table;
}
