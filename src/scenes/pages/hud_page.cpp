// The play area: the HUD shown during play. Top left the radar, health and coins; top middle the
// target counter and the alert; top right pause; the left edge X-ray and slow motion with their
// bars; the right edge the zoom slider (sniper), zoom and reload (assault) and the fire button;
// the bottom left the joystick (assault, from level 6); the middle the aim marks, the shot name,
// the aim label and the sniper's scope; over it all the tutorial cards.
#include <string>

#include "scenes/pages/in_level_parts.h"
#include "assets/ui_art/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/game_manager.h"
#include "game/sniper/generic_shooter.h"
#include "game/sniper/zoom_slider.h"
#include "game/state/update_coin_count.h"
#include "ui/level/bullet_view_hud.h"
#include "ui/level/damage_direction.h"
#include "ui/level/help_controller.h"
#include "ui/level/in_game_ui_handler.h"
#include "ui/level/mini_map.h"
#include "ui/level/virtualjoystick.h"
#include "ui/widgets/hold_button.h"

using widgets::At;
using widgets::Glass;
using widgets::Label;
using widgets::Picture;
using widgets::PillButton;
using widgets::RoundButton;
using widgets::Stretch;
using Slide = TweenHandler::e_SlideFrom;

namespace {

constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kBottomRight{1, 0}, kBottomLeft{0, 0};
// The zoom slider runs 0..6: the scope opens at 1, and the strongest zoom factor (6) still leaves
// a field of view of 9 degrees.
constexpr float kZoomSliderMax = 6.0f;
const glm::vec4 kXRayTint{0.35f, 0.85f, 1.0f, 1.0f};
const glm::vec4 kSlowMoTint{1.0f, 0.78f, 0.25f, 1.0f};
const glm::vec4 kHealthTint{0.35f, 0.9f, 0.4f, 1.0f};

// The sniper's rounds in the clip and in reserve; the assault rifle writes the same text itself.
class SniperAmmoText : public engine::Component {
public:
    engine::Text* text = nullptr;
    void LateUpdate() override {
        if (genericShooter* rifle = genericShooter::myScript; rifle && text && GameManager::_instance && !GameManager::_instance->Is_Assault) {
            text->text = std::to_string(rifle->currentammo) + " / " + std::to_string(rifle->ammo);
        }
    }
};

// A group of HUD elements that slides in with the page; the group itself is never switched.
engine::GameObject* Group(const std::string& name, engine::GameObject* hud, Slide from, float delay) {
    engine::GameObject* group = widgets::Element(name, hud, Stretch())->gameObject();
    in_level::Builder::Animate(group, from, delay, engine::Ease::OutCubic);
    return group;
}

// The scope overlay: the gun's scope picture (child 0), the screen's height square, black bars
// beside it at any aspect.
void Scope(InGameUIHandler* ui, engine::GameObject* hud) {
    ui->mg_Scope = widgets::Element("mg_Scope", hud, Stretch())->gameObject();
    ui->ScopeSprite = [](int gun) { return content::ui_art::UiSprite("scope_" + std::to_string(gun)); };
    widgets::Panel("ScopePicture", ui->mg_Scope, At(kMid, {0, 0}, {1084, 1084}), glm::vec4(1.0f))->raycastTarget = false;  // the gun's picture comes with the play area
    for (float side : {0.0f, 1.0f}) {
        engine::Image* bar = widgets::Panel(side == 0 ? "Left" : "Right", ui->mg_Scope, {{side * 0.5f, 0}, {0.5f + side * 0.5f, 1}, {0, 0}, {-540, 0}, {side, 0.5f}},
                                            {0, 0, 0, 1});
        bar->raycastTarget = false;
    }
    ui->mg_Scope->SetActive(false);
}

void TopBar(const in_level::Builder& b, engine::GameObject* hud) {
    InGameUIHandler* ui = b.ui;
    engine::GameObject* left = Group("TopLeft", hud, Slide::Left, 0.05f);
    // The radar: the level switches it on; blips follow the dinosaurs' markers.
    engine::Image* radar = Picture("MiniMap", left, At(kTopLeft, {150, -150}, {250, 250}), "radar_base");
    auto* map = radar->gameObject()->AddComponent<MiniMap>();
    map->blipSprite = content::ui_art::UiSprite("radar_blip");
    engine::GameObject* north = widgets::Element("North", radar->gameObject(), Stretch())->gameObject();
    Label("N", north, At({0.5f, 1.0f}, {0, -24}, {40, 36}), "N", 26, widgets::kGold, engine::FontStyle::Bold)->outline = true;
    map->north = north->GetComponent<engine::RectTransform>();
    Picture("Player", radar->gameObject(), At(kMid, {0, 0}, {110, 110}), "radar_player");
    radar->gameObject()->SetActive(false);

    Picture("HealthIcon", left, At(kTopLeft, {318, -62}, {54, 54}), "icon_heart")->color = widgets::kDanger;
    ui->im_PlayerHealthBar = widgets::Bar("im_PlayerHealthBar", left, At(kTopLeft, {510, -62}, {310, 36}), kHealthTint);
    Picture("CoinIcon", left, At(kTopLeft, {318, -128}, {52, 52}), "icon_coin");
    engine::Text* coins = Label("Coins", left, At(kTopLeft, {470, -128}, {230, 50}), "", 38, widgets::kGold, engine::FontStyle::Bold,
                                engine::TextAnchor::MiddleLeft);
    coins->outline = true;
    coins->gameObject()->AddComponent<UpdateCoinCount>()->_CoinText = coins;  // follows the balance

    engine::GameObject* top = Group("Top", hud, Slide::Up, 0.1f);
    // Beside the pause button, clear of the scope's reticle, whose posts run to the screen's edges.
    ui->mg_TargetPanel = Glass("TargetPanel", top, At(kTopRight, {-340, -72}, {330, 100}))->gameObject();
    ui->mg_TargetPanel->GetComponent<engine::Image>()->raycastTarget = false;
    Picture("TargetIcon", ui->mg_TargetPanel, At(kMid, {-105, 2}, {58, 58}), "icon_target")->color = widgets::kDanger;
    ui->Text_CurrentTargets = Label("Text_CurrentTargets", ui->mg_TargetPanel, At(kMid, {0, 2}, {90, 80}), "0", 54, widgets::kGold,
                                    engine::FontStyle::Bold, engine::TextAnchor::MiddleRight);
    Label("Of", ui->mg_TargetPanel, At(kMid, {58, 2}, {40, 80}), "/", 46);
    ui->Text_TtlTargets = Label("Text_TtlTargets", ui->mg_TargetPanel, At(kMid, {120, 2}, {90, 80}), "0", 46, glm::vec4(1.0f),
                                engine::FontStyle::Bold, engine::TextAnchor::MiddleLeft);

    engine::Image* alert = Glass("mg_AlertMsg", top, At(kTop, {0, -200}, {880, 84}));
    alert->raycastTarget = false;
    Picture("Icon", alert->gameObject(), At({0, 0.5f}, {56, 0}, {52, 52}), "icon_next")->color = widgets::kGold;
    Label("Text", alert->gameObject(), At(kMid, {30, 0}, {760, 70}), "Move on to the next position!", 38, widgets::kGold,
          engine::FontStyle::Bold);
    ui->mg_AlertMsg = alert->gameObject();
    ui->mg_AlertMsg->SetActive(false);

    engine::GameObject* right = Group("TopRight", hud, Slide::Right, 0.05f);
    RoundButton("Btn_Pause", right, kTopRight, {-86, -86}, 118, "glass", "pause", b.route);
}

// X-ray and slow motion on the left edge, each with its bar under it; the video offer for a
// slow-motion charge sits on the slow-motion button.
void PowerUps(const in_level::Builder& b, engine::GameObject* hud) {
    InGameUIHandler* ui = b.ui;
    engine::GameObject* left = Group("PowerUps", hud, Slide::Left, 0.15f);
    engine::GameObject* xray = RoundButton("Btn_XRay", left, kLeft, {110, 170}, 140, "blue", "xray", b.route)->gameObject();
    ui->im_XRayFill = widgets::Bar("im_XRayFill", xray, At({0.5f, 0.0f}, {0, -22}, {130, 24}), kXRayTint);
    ui->mg_BtnSlowMo = RoundButton("Btn_SlowMotion", left, kLeft, {110, -20}, 140, "orange", "slow_motion", b.route)->gameObject();
    ui->im_SlowMotion = widgets::Bar("im_SlowMotion", ui->mg_BtnSlowMo, At({0.5f, 0.0f}, {0, -22}, {130, 24}), kSlowMoTint);
    engine::GameObject* offer = Picture("mg_GetSlowmotion", ui->mg_BtnSlowMo, At({1, 1}, {-8, -8}, {64, 64}), "button_circle_green")->gameObject();
    Picture("Icon", offer, At(kMid, {0, 2}, {38, 38}), "icon_video");
    ui->mg_GetSlowmotion = offer;

    ui->mg_XRayTuto = Glass("mg_XRayTuto", left, At(kLeft, {500, 170}, {560, 90}))->gameObject();
    Picture("Arrow", ui->mg_XRayTuto, At({0, 0.5f}, {40, 0}, {48, 48}), "icon_back")->color = widgets::kGold;
    Label("Text", ui->mg_XRayTuto, At(kMid, {30, 0}, {480, 80}), "Tap X-RAY to see the heart and brain!", 28, widgets::kGold,
          engine::FontStyle::Bold);
    ui->mg_XRayTuto->SetActive(false);
}

// The right edge: the fire button, the vertical zoom slider above it (sniper), the zoom and
// reload buttons (assault), the ammunition count.
void Controls(const in_level::Builder& b, engine::GameObject* hud) {
    InGameUIHandler* ui = b.ui;
    engine::GameObject* right = Group("Controls", hud, Slide::Right, 0.15f);

    engine::GameObject* fire = widgets::RoundIcon("Btn_Fire", right, kBottomRight, {-180, 190}, 250, "red", "fire")->gameObject();
    fire->AddComponent<HoldButton>()->onHold = [](bool held) {
        if (GameManager::_instance) GameManager::_instance->CheckFire(held);
    };
    ui->mg_BtnFire = fire;

    // The slider lies along its own x axis, turned to run bottom (0) to top (6).
    engine::Image* track = Picture("mg_Slider", right, At(kBottomRight, {-180, 620}, {420, 46}), "progress_frame");
    track->raycastTarget = true;
    track->transform()->SetLocalEulerAngles({0, 0, 90});
    ui->mg_Slider = track->gameObject();
    engine::Image* fill = Picture("Fill", ui->mg_Slider, Stretch(), "progress_fill");
    fill->color = {1.0f, 0.82f, 0.35f, 1.0f};
    engine::Image* handle = Picture("Handle", ui->mg_Slider, At({0.0f, 0.5f}, {0, 0}, {86, 86}), "joystick_knob");
    Picture("ZoomIn", ui->mg_Slider, At({1.0f, 0.5f}, {56, 0}, {58, 58}), "icon_zoom_in")->transform()->SetLocalEulerAngles({0, 0, -90});
    Picture("ZoomOut", ui->mg_Slider, At({0.0f, 0.5f}, {-56, 0}, {58, 58}), "icon_zoom_out")->transform()->SetLocalEulerAngles({0, 0, -90});
    auto* slider = ui->mg_Slider->AddComponent<engine::Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = kZoomSliderMax;
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    auto* zoom = ui->mg_Slider->AddComponent<ZoomSlider>();
    zoom->MySlider = ui->mg_Slider;
    slider->onPress.push_back([zoom] { zoom->SliderState(true); });
    slider->onRelease.push_back([zoom] { zoom->SliderState(false); });
    ui->mg_Slider->SetActive(false);  // the play area's set-up shows it in sniper levels

    ui->mg_BtnZoom = RoundButton("Btn_Zoom", right, kBottomRight, {-150, 430}, 130, "glass", "zoom_in", {})->gameObject();
    ui->mg_BtnZoom->GetComponent<engine::Button>()->onClick.push_back([zoom] { zoom->Btn_Zoom(); });
    ui->mg_BtnZoom->SetActive(false);
    RoundButton("Btn_AssaultReload", right, kBottomRight, {-420, 250}, 130, "glass", "reload", b.route)->gameObject()->SetActive(false);

    engine::GameObject* ammo = Glass("Ammo", right, At(kBottomRight, {-460, 80}, {270, 70}))->gameObject();
    ammo->GetComponent<engine::Image>()->raycastTarget = false;
    Picture("Icon", ammo, At({0, 0.5f}, {40, 0}, {46, 46}), "icon_ammo");
    ui->Text_BulletCount = Label("Text_BulletCount", ammo, At(kMid, {28, 0}, {200, 60}), "", 34, glm::vec4(1.0f), engine::FontStyle::Bold);
    ammo->AddComponent<SniperAmmoText>()->text = ui->Text_BulletCount;
}

void Middle(InGameUIHandler* ui, engine::GameObject* hud) {
    Picture("AimDot", hud, At(kMid, {0, 0}, {64, 64}), "crosshair_assault")->color = {1, 1, 1, 0.8f};
    ui->mg_AssaultPointer = Picture("mg_AssaultPointer", hud, At(kMid, {0, 0}, {110, 110}), "crosshair_assault")->gameObject();
    ui->mg_AssaultPointer->SetActive(false);
    engine::Image* arc = Picture("DamageArc", hud, At(kMid, {0, 0}, {560, 560}), "damage_arc");
    arc->color = widgets::kDanger;
    arc->raycastTarget = false;
    arc->gameObject()->AddComponent<DamageDirection>()->arc = arc;
    engine::GameObject* holder = widgets::Element("ShotNameHolder", hud, At(kMid, {0, 170}, {900, 100}))->gameObject();
    ui->Text_ShotName = Label("Text_ShotName", holder, At(kMid, {0, 0}, {900, 100}), "", 72, {1.0f, 0.42f, 0.25f, 1.0f}, engine::FontStyle::Bold);
    ui->Text_ShotName->outline = true;
    ui->Text_ShotName->effectDistance = 3.0f;
    ui->Text_DisplayName = Label("Text_DisplayName", hud, At(kMid, {0, -110}, {700, 56}), "", 34, {0.9f, 0.95f, 0.9f, 1.0f},
                                 engine::FontStyle::Bold);
    ui->Text_DisplayName->outline = true;
}

void Joystick(InGameUIHandler* ui, engine::GameObject* hud) {
    engine::Image* base = Picture("mg_Joystick", hud, At(kBottomLeft, {250, 230}, {300, 300}), "joystick_base");
    base->raycastTarget = true;
    engine::Image* knob = Picture("Handle", base->gameObject(), At(kMid, {0, 0}, {140, 140}), "joystick_knob");
    base->gameObject()->AddComponent<Virtualjoystick>()->knob = knob->rectTransform();
    ui->mg_Joystick = base->gameObject();
    ui->mg_Joystick->SetActive(false);  // the play area's set-up shows it from level 6
}

// A help card of the sniper tutorial: a glass strip low in the middle with a message and, for an
// `arrowTurn` of 0 or more degrees, an arrow at `arrowAt` toward the control it teaches.
engine::GameObject* HelpCard(engine::GameObject* page, const std::string& name, const std::string& text, glm::vec2 arrowAt, float arrowTurn) {
    engine::GameObject* card = widgets::Element(name, page, Stretch())->gameObject();
    engine::Image* strip = Glass("Strip", card, At({0.5f, 0.0f}, {0, 200}, {1000, 110}));
    Label("Text", strip->gameObject(), At(kMid, {0, 4}, {950, 90}), text, 34, glm::vec4(1.0f), engine::FontStyle::Bold);
    if (arrowTurn >= 0.0f) {
        engine::Image* arrow = Picture("Arrow", card, At(kBottomRight, arrowAt, {90, 90}), "icon_next");
        arrow->color = widgets::kGold;
        arrow->transform()->SetLocalEulerAngles({0, 0, arrowTurn});
    }
    card->SetActive(false);
    return card;
}

void Tutorials(const in_level::Builder& b, engine::GameObject* hud) {
    InGameUIHandler* ui = b.ui;
    // Sniper (index 0): the help steps. Step 0 is left by its NEXT button.
    engine::GameObject* sniper = widgets::Element("SniperTuto", hud, Stretch())->gameObject();
    auto* help = sniper->AddComponent<HelpController>();
    engine::GameObject* aim = HelpCard(sniper, "Help_Aim", "Drag anywhere on the screen to aim.", {}, -1.0f);
    engine::Button* next = PillButton("Btn_HelpNext", aim, At({0.5f, 0.0f}, {0, 90}, {300, 96}), "NEXT", "green", {}, "next");
    next->onClick.push_back([help] { help->ShowNextHelp(); });
    help->HelpTypes = {aim, HelpCard(sniper, "Help_Zoom", "Slide the zoom up to look through the scope.", {-310, 620}, 0.0f),
                       HelpCard(sniper, "Help_Steady", "Good. Hold the crosshair steady on the target...", {}, -1.0f),
                       HelpCard(sniper, "Help_Fire", "Hold FIRE to take the shot. Aim for the head!", {-340, 190}, 0.0f)};
    RoundButton("Btn_SniperTuto", sniper, {0.5f, 0.0f}, {560, 200}, 84, "grey", "close", b.route);
    sniper->SetActive(false);
    ui->mg_Tuto.push_back(sniper);

    engine::GameObject* assault = widgets::Element("AssaultTuto", hud, Stretch())->gameObject();
    engine::Image* strip = Glass("Strip", assault, At({0.5f, 0.0f}, {0, 220}, {1000, 200}));
    Label("Text", strip->gameObject(), At(kMid, {0, 30}, {940, 100}), "Drag to aim, hold FIRE to shoot, RELOAD when the clip runs dry.",
          36, glm::vec4(1.0f), engine::FontStyle::Bold);
    PillButton("Btn_AssaultTuto", strip->gameObject(), At({0.5f, 0.0f}, {0, 50}, {280, 84}), "GOT IT", "green", b.route, "check");
    assault->SetActive(false);
    ui->mg_Tuto.push_back(assault);
}

}  // namespace

namespace in_level {

void BuildPlayArea(const Builder& b) {
    InGameUIHandler* ui = b.ui;
    ui->mg_PlayArea = b.Page("PlayArea", false);
    engine::GameObject* hud = ui->mg_PlayArea;
    Scope(ui, hud);
    Middle(ui, hud);
    Joystick(ui, hud);
    TopBar(b, hud);
    PowerUps(b, hud);
    Controls(b, hud);
    Tutorials(b, hud);
    auto* clear = hud->AddComponent<BulletViewHud>();
    for (const char* name : {"TopLeft", "Top", "TopRight", "PowerUps", "Controls", "AimDot"}) {
        if (engine::Transform* part = hud->transform()->Find(name)) clear->Add(part->gameObject());
    }
    for (engine::GameObject* part : {ui->mg_Joystick, ui->mg_AssaultPointer, ui->Text_DisplayName->gameObject()}) clear->Add(part);
}

}  // namespace in_level
