/*
 * Turns a back key press into a pause or resume button press, checking the pause page before
 * testing for play.
 */
#include "ui/level/pause_on_back_key.h"

#include "game/level/game_manager.h"
#include "ui/front/menu_navigation.h"
#include "ui/level/in_game_ui_handler.h"

void PauseOnBackKey::Update() {
    if (!BackKeyDown()) return;
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (!ui) return;
    if (IsShowing(ui->mg_Pause)) ui->OnBtnClick("Btn_Resume");
    else if (GameManager::InPlay()) ui->OnBtnClick("Btn_Pause");
}
