/*
 * Links the HUD's zoom controls to the two rifle components and to the tutorial steps that teach
 * them. The slider's press and release both go through SliderState, which recomputes the sniper
 * rifle's aimFOV from Value; the button goes through Btn_Zoom to the assault rifle. Rifles, UI and
 * help are reached through static instances, each tested first because it may be null.
 */
#include "game/sniper/zoom_slider.h"

#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "game/assault/generic_shooter_assault.h"
#include "game/level/game_manager.h"
#include "game/sniper/generic_shooter.h"
#include "game/state/static_variables.h"
#include "ui/level/help_controller.h"
#include "ui/level/in_game_ui_handler.h"

void ZoomSlider::Awake() { myScript = this; }

void ZoomSlider::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

float ZoomSlider::Value() const {
    auto* slider = MySlider ? MySlider->GetComponent<engine::Slider>() : nullptr;
    return slider ? slider->value() : 0.0f;
}

void ZoomSlider::SliderState(bool Is_SliderState) {
    Is_AtSlider = Is_SliderState;
    // A slider value of 2 with a multiplier of 5 gives 45 - 10 = 35. Without a slider Value is 0,
    // which leaves the full 45.
    if (genericShooter* rifle = genericShooter::myScript) rifle->aimFOV = kScopeFOVBase - Value() * rifle->ZoomMiltiplier;
    // Letting go of the slider finishes the zoom step of the first level's tutorial.
    InGameUIHandler* ui = InGameUIHandler::_instance;
    HelpController* help = HelpController::Instance;
    // The HelpIndex test keeps a release during another help step from advancing the tutorial.
    if (!Is_SliderState && ui && !ui->mg_Tuto.empty() && IsShowing(ui->mg_Tuto[0]) && help && help->HelpIndex == 1) {
        engine::Debug::Log("--- show NextHelp from zooming");
        help->ShowNextHelp();
    }
}

void ZoomSlider::Btn_Zoom() {
    engine::Debug::Log("---- BtnZoom");
    if (GenericShooter_Assault* rifle = GenericShooter_Assault::myScript) rifle->ToggleZoom();
    InGameUIHandler* ui = InGameUIHandler::_instance;
    // The size test must come before mg_Tuto[1] is read.
    if (ui && StaticVariables::Contains(StaticVariables::_iAssaultLevels, StaticVariables::mi_CurrentLevel) && ui->mg_Tuto.size() > 1 &&
        IsShowing(ui->mg_Tuto[1])) {
        ui->Show_Tuto(1, false);
    }
}

const engine::MethodTable& ZoomSlider::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ZoomSlider>("ZoomSlider")
                                                 .Add("SliderState", &ZoomSlider::SliderState)
                                                 .Add("Btn_Zoom", &ZoomSlider::Btn_Zoom);
    return table;
}
