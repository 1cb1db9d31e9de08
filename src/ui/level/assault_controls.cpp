/*
 * Builds the assault controls under the given HUD object in one pass and stores most of them in
 * the `InGameUIHandler`, whose play-area set-up later shows the zoom button and the joystick. The
 * reload button reports to `OnBtnClick`, while the zoom button calls the zoom slider's component
 * directly. `mg_Slider` must therefore be set before this runs, or the zoom button does nothing.
 */
#include "ui/level/assault_controls.h"

#include "content/ui_art/ui_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sniper/zoom_slider.h"
#include "ui/level/in_game_ui_handler.h"
#include "ui/level/virtualjoystick.h"
#include "ui/widgets/widgets.h"

using widgets::At;

namespace {
const glm::vec4 kCalm{0.20f, 0.46f, 0.34f, 1.0f};

// Turns a plain panel into a picture; `preserveAspect` keeps the art's proportions when the
// placement has another shape.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, const widgets::Placement& at, const char* art, glm::vec4 tint) {
    engine::Image* image = widgets::Panel(name, parent, at, tint);
    image->sprite = content::ui_art::UiSprite(art);
    image->preserveAspect = true;
    return image;
}

}  // namespace

void BuildAssaultControls(InGameUIHandler* ui, engine::GameObject* hud) {
    // Bottom right, left of where the fire button sits: the clip count over the reload button.
    ui->Text_BulletCount = widgets::Label("Text_BulletCount", hud, At({1.0f, 0.0f}, {-470, 215}, {260, 70}), "", 46);
    ui->Text_BulletCount->outline = true;
    // `OnBtnClick` compares against this exact name, so the two must change together.
    widgets::TextButton("Btn_AssaultReload", hud, At({1.0f, 0.0f}, {-470, 120}, {240, 96}), "RELOAD", kCalm,
                        [ui](const std::string& n) { ui->OnBtnClick(n); })
        ->gameObject()
        ->SetActive(false);
    // The zoom slider's component carries the zoom button's handler; it may be asleep (the
    // slider is hidden in assault levels), which the handler does not need.
    ZoomSlider* zoom = ui->mg_Slider ? ui->mg_Slider->GetComponent<ZoomSlider>() : nullptr;
    ui->mg_BtnZoom = widgets::TextButton("Btn_Zoom", hud, At({1.0f, 0.0f}, {-190, 420}, {200, 96}), "ZOOM", kCalm,
                                         [zoom](const std::string&) {
                                             if (zoom) zoom->Btn_Zoom();
                                         })
                         ->gameObject();
    ui->mg_BtnZoom->SetActive(false);

    engine::Image* crosshair = Picture("mg_AssaultPointer", hud, At({0.5f, 0.5f}, {0, 0}, {96, 96}), "crosshair_assault", {1, 1, 1, 0.9f});
    // The crosshair lies in the middle of the screen and would otherwise catch touches meant for
    // what is beneath it.
    crosshair->raycastTarget = false;
    ui->mg_AssaultPointer = crosshair->gameObject();
    ui->mg_AssaultPointer->SetActive(false);

    engine::Image* base = Picture("Joystick", hud, At({0.0f, 0.0f}, {260, 260}, {320, 320}), "joystick_base", {1, 1, 1, 0.55f});
    engine::Image* knob = Picture("Handle", base->gameObject(), At({0.5f, 0.5f}, {0, 0}, {140, 140}), "joystick_knob", {1, 1, 1, 0.85f});
    knob->raycastTarget = true;
    auto* stick = base->gameObject()->AddComponent<Virtualjoystick>();
    stick->knob = knob->rectTransform();
    stick->knobTravel = 0.6f;
    // The knob is a child of the base, so switching this one object shows or hides the whole
    // joystick.
    ui->mg_Joystick = base->gameObject();
    ui->mg_Joystick->SetActive(false);
}
