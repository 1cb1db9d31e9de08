/*
 * Builds the in-level canvas and its pages from code and returns the InGameUIHandler that runs
 * them. BuildInLevelPages adds the handler to the canvas first, because the Builder methods store
 * what they make in its fields and the buttons call back into it. A click travels as the button's
 * object name to OnBtnClick; the fire button goes straight to GameManager instead, and the zoom
 * slider reports to a ZoomSlider. Pages, pop-up cards and the scope are left switched off for
 * later code to show.
 */
#include "content/pages/in_level_pages.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/game_manager.h"
#include "game/sniper/zoom_slider.h"
#include "ui/front/page_anim_handler.h"
#include "ui/level/fade_in_out.h"
#include "ui/level/in_game_ui_handler.h"
#include "ui/widgets/hold_button.h"
#include "content/pages/widgets.h"

using widgets::At;
using widgets::Label;
using widgets::Panel;
using widgets::Stretch;

namespace {
// Alpha sets how much of the picture behind stays visible: kShade at 0.78 lets 22 percent through,
// kCard at 0.92 only 8 percent, which keeps text on a card readable.
const glm::vec4 kShade{0.03f, 0.05f, 0.04f, 0.78f};
const glm::vec4 kCard{0.09f, 0.13f, 0.11f, 0.92f};
const glm::vec4 kGo{0.93f, 0.55f, 0.12f, 1.0f};
const glm::vec4 kCalm{0.20f, 0.46f, 0.34f, 1.0f};
const glm::vec4 kGold{1.0f, 0.84f, 0.30f, 1.0f};
// The zoom slider runs 0..6: the scope opens at 1, and the strongest zoom factor (6) still leaves
// a field of view of 9 degrees.
constexpr float kZoomSliderMax = 6.0f;

// The handler is borrowed, not owned, and must be set before a method runs. The methods can be
// const although they fill the handler, because they write through the pointer and leave the
// Builder itself unchanged.
struct Builder {
    InGameUIHandler* ui;

    engine::Button* Button(const std::string& name, engine::GameObject* parent, const widgets::Placement& at,
                           const std::string& caption, glm::vec4 color) const {
        // Copied to a local so that the lambda holds the handler pointer and not the Builder,
        // which is a local of BuildInLevelPages and gone by the time of a click. Renaming a button
        // also changes the string OnBtnClick receives.
        InGameUIHandler* handler = ui;
        return widgets::TextButton(name, parent, at, caption, color, [handler](const std::string& n) { handler->OnBtnClick(n); });
    }
    // A page: full-screen, animated in and out, off until its state shows it.
    engine::GameObject* Page(const std::string& name, engine::GameObject* canvas, bool shaded) const {
        // An unshaded page is a bare element without an image, so nothing tints the level behind
        // it.
        engine::GameObject* page = shaded ? Panel(name, canvas, Stretch(), kShade)->gameObject()
                                          : widgets::Element(name, canvas, Stretch())->gameObject();
        page->AddComponent<PageAnimHandler>();
        page->SetActive(false);
        return page;
    }
    // The parent need not be a page: the HUD and the canvas are passed too, for cards that are
    // switched on and off by themselves.
    engine::GameObject* Card(const std::string& name, engine::GameObject* page, glm::vec2 size) const {
        return Panel(name, page, At({0.5f, 0.5f}, {0, 0}, size), kCard)->gameObject();
    }
    // An image flashed by a FadeInOut on its holder.
    engine::Image* FlashImage(const std::string& name, engine::GameObject* canvas, glm::vec4 color) const {
        engine::GameObject* holder = widgets::Element(name, canvas, Stretch())->gameObject();
        engine::Image* image = Panel(name + "Image", holder, Stretch(), color);
        image->raycastTarget = false;
        // Starts fully transparent whatever alpha the caller passed, so only red, green and blue
        // carry over from the argument.
        image->color.a = 0.0f;
        image->gameObject()->SetActive(false);
        // The component sits on the holder and not on the image, so switching the image off leaves
        // the object that carries the FadeInOut active.
        holder->AddComponent<FadeInOut>()->FadeImage = image->gameObject();
        return image;
    }
    // Two panels share one placement: a dark back that keeps its full width and, made after it,
    // the coloured front that is returned. Changing fillAmount on the front uncovers the back; 1
    // is a full bar.
    engine::Image* Bar(const std::string& name, engine::GameObject* parent, const widgets::Placement& at, glm::vec4 color) const {
        Panel(name + "Back", parent, at, {0, 0, 0, 0.55f})->raycastTarget = false;
        engine::Image* bar = Panel(name, parent, at, color);
        bar->type = engine::Image::Type::Filled;
        bar->fillMethod = engine::Image::FillMethod::Horizontal;
        bar->fillAmount = 1.0f;
        bar->raycastTarget = false;
        return bar;
    }

    void Objective(engine::GameObject* canvas) const {
        ui->mg_Objective = Page("Objective", canvas, true);
        engine::GameObject* card = Card("Card", ui->mg_Objective, {1100, 560});
        // Offsets count from the anchor to the panel's centre, with y upwards. Here the anchor is
        // the card's top edge: centre 70 below it and height 90 put the title between 25 and 115
        // below the edge.
        Label("Title", card, At({0.5f, 1.0f}, {0, -70}, {1000, 90}), "OBJECTIVE", 64, kGold)->fontStyle = engine::FontStyle::Bold;
        ui->Text_Objective = Label("Text_Objective", card, At({0.5f, 0.5f}, {0, 20}, {960, 260}), "", 40);
        Button("Btn_Begin", card, At({0.5f, 0.0f}, {0, 90}, {380, 110}), "BEGIN", kGo);
    }

    // A panel for decoration only: it takes no touches, so a drag that starts on it is not held up
    // by it.
    engine::Image* Shape(const std::string& name, engine::GameObject* parent, const widgets::Placement& at, glm::vec4 color) const {
        engine::Image* image = Panel(name, parent, at, color);
        image->raycastTarget = false;
        return image;
    }

    // The scope overlay: dark sides around a square view with a fine crosshair. Child 0 carries
    // the gun's scope picture when the HUD has one.
    void Scope(engine::GameObject* hud) const {
        ui->mg_Scope = widgets::Element("mg_Scope", hud, Stretch())->gameObject();
        engine::GameObject* scope = ui->mg_Scope;
        // Has to stay the first shape made here, since the gun's picture is looked up as child 0.
        // Zero alpha keeps the white panel invisible until a picture is put in.
        Shape("ScopePicture", scope, Stretch(), {1, 1, 1, 0});
        const glm::vec4 dark{0.0f, 0.0f, 0.0f, 0.93f}, line{0.02f, 0.02f, 0.02f, 0.9f};
        // Half the canvas wide, with the pivot on the inner edge, which lands 540 units from the
        // centre. On a canvas 1920 wide that edge is at x = 420 and the panel runs on past the
        // screen's left side. Together with the mirrored right panel this leaves 1080 units clear,
        // as wide as the canvas is high.
        Shape("Left", scope, {{0, 0}, {0.5f, 1}, {-540, 0}, {0, 0}, {1, 0.5f}}, dark);
        Shape("Right", scope, {{0.5f, 0}, {1, 1}, {540, 0}, {0, 0}, {0, 0.5f}}, dark);
        Shape("Horizontal", scope, At({0.5f, 0.5f}, {0, 0}, {1080, 3}), line);
        Shape("Vertical", scope, At({0.5f, 0.5f}, {0, 0}, {3, 1080}), line);
        // Ticks at 70, 140, 210 and 280 units on both sides of the centre, 16 in all. Those on the
        // horizontal line stand upright and those on the vertical line lie flat, so each crosses
        // its line.
        for (int i = 1; i <= 4; ++i) {
            const float d = 70.0f * static_cast<float>(i);
            for (float sign : {-1.0f, 1.0f}) {
                Shape("TickX", scope, At({0.5f, 0.5f}, {sign * d, 0}, {4, 22}), line);
                Shape("TickY", scope, At({0.5f, 0.5f}, {0, sign * d}, {22, 4}), line);
            }
        }
        Shape("Centre", scope, At({0.5f, 0.5f}, {0, 0}, {9, 9}), {0.85f, 0.1f, 0.05f, 1.0f});
        scope->SetActive(false);
    }

    // The sniper's controls: a fire button held to fire, the zoom slider, an aim dot for the
    // open view.
    void SniperControls(engine::GameObject* hud) const {
        Shape("AimDot", hud, At({0.5f, 0.5f}, {0, 0}, {8, 8}), {1, 1, 1, 0.85f});
        engine::Image* fire = Panel("Btn_Fire", hud, At({1.0f, 0.0f}, {-190, 210}, {230, 230}), {0.78f, 0.16f, 0.10f, 0.9f});
        Label("Caption", fire->gameObject(), Stretch(), "FIRE", 60)->fontStyle = engine::FontStyle::Bold;
        // A HoldButton is used because firing needs the release as well as the press, and both
        // arrive through held. The manager is looked up at call time, so the page can be built
        // before one exists; without one the touch does nothing.
        fire->gameObject()->AddComponent<HoldButton>()->onHold = [](bool held) {
            if (GameManager::_instance) GameManager::_instance->CheckFire(held);
        };
        ui->mg_BtnFire = fire->gameObject();

        engine::Image* track = Panel("mg_Slider", hud, At({1.0f, 0.0f}, {-560, 110}, {520, 56}), {0, 0, 0, 0.55f});
        ui->mg_Slider = track->gameObject();
        Label("Caption", ui->mg_Slider, At({0.5f, 1.0f}, {0, 36}, {520, 44}), "ZOOM", 32)->raycastTarget = false;
        engine::Image* fill = Shape("Fill", ui->mg_Slider, Stretch(), {0.30f, 0.75f, 0.95f, 0.8f});
        engine::Image* handle = Shape("Handle", ui->mg_Slider, At({0.0f, 0.5f}, {0, 0}, {44, 0}), {1, 1, 1, 0.95f});
        auto* slider = ui->mg_Slider->AddComponent<engine::Slider>();
        slider->minValue = 0.0f;
        slider->maxValue = kZoomSliderMax;
        slider->fillRect = fill->rectTransform();
        slider->handleRect = handle->rectTransform();
        // ZoomSlider and Slider share one object. The callbacks below keep a raw pointer to zoom,
        // so the two components have to stay together; they tell it when the handle is taken and
        // when it is let go.
        auto* zoom = ui->mg_Slider->AddComponent<ZoomSlider>();
        zoom->MySlider = ui->mg_Slider;
        slider->onPress.push_back([zoom] { zoom->SliderState(true); });
        slider->onRelease.push_back([zoom] { zoom->SliderState(false); });
        ui->mg_Slider->SetActive(false);  // the play area's set-up shows it in sniper levels
    }

    void PlayArea(engine::GameObject* canvas) const {
        // Unshaded, since the level itself is watched through this page.
        ui->mg_PlayArea = Page("PlayArea", canvas, false);
        engine::GameObject* hud = ui->mg_PlayArea;
        Scope(hud);
        SniperControls(hud);
        ui->mg_TargetPanel = Panel("TargetPanel", hud, At({0.5f, 1.0f}, {0, -60}, {300, 90}), kShade)->gameObject();
        // The counter is three labels around the panel's centre, at -55, 0 and 55, so the two
        // numbers can change without moving the slash: "0 / 0" at the start.
        ui->Text_CurrentTargets = Label("Text_CurrentTargets", ui->mg_TargetPanel, At({0.5f, 0.5f}, {-55, 0}, {100, 80}), "0", 52, kGold);
        Label("Of", ui->mg_TargetPanel, At({0.5f, 0.5f}, {0, 0}, {40, 80}), "/", 52);
        ui->Text_TtlTargets = Label("Text_TtlTargets", ui->mg_TargetPanel, At({0.5f, 0.5f}, {55, 0}, {100, 80}), "0", 52);
        // The label sits at the centre of a holder of its own, so its own position is measured
        // from the holder's place, 160 above the middle of the screen, and 0,0 brings it back
        // there.
        ui->Text_ShotName = Label("Text_ShotName", widgets::Element("ShotNameHolder", hud, At({0.5f, 0.5f}, {0, 160}, {800, 90}))->gameObject(),
                                  At({0.5f, 0.5f}, {0, 0}, {800, 90}), "", 64, kGold);
        ui->Text_ShotName->outline = true;
        ui->Text_DisplayName = Label("Text_DisplayName", hud, At({0.5f, 0.5f}, {0, -90}, {600, 60}), "", 36);
        ui->Text_BulletCount = Label("Text_BulletCount", hud, At({1.0f, 0.0f}, {-200, 70}, {300, 70}), "", 44);
        ui->im_PlayerHealthBar = Bar("im_PlayerHealthBar", hud, At({0.0f, 1.0f}, {240, -50}, {400, 26}), {0.85f, 0.15f, 0.12f, 1.0f});
        // The left column hangs from the middle of the left edge, so it stays put when the canvas
        // width changes. The X-RAY button covers heights 155 to 245 and its bar 121 to 139;
        // SLOW-MO covers -5 to 85 and its bar -39 to -21. Moving a button means moving its bar
        // too.
        ui->im_XRayFill = Bar("im_XRayFill", hud, At({0.0f, 0.5f}, {150, 130}, {200, 18}), {0.30f, 0.85f, 0.95f, 1.0f});
        ui->im_SlowMotion = Bar("im_SlowMotion", hud, At({0.0f, 0.5f}, {150, -30}, {200, 18}), {0.95f, 0.80f, 0.25f, 1.0f});
        Button("Btn_XRay", hud, At({0.0f, 0.5f}, {150, 200}, {200, 90}), "X-RAY", kCalm);
        ui->mg_BtnSlowMo = Button("Btn_SlowMotion", hud, At({0.0f, 0.5f}, {150, 40}, {200, 90}), "SLOW-MO", kCalm)->gameObject();
        ui->mg_GetSlowmotion = Label("mg_GetSlowmotion", hud, At({0.0f, 0.5f}, {150, -70}, {260, 40}), "Watch a video for slow motion", 22)->gameObject();
        Button("Btn_Pause", hud, At({1.0f, 1.0f}, {-80, -70}, {110, 90}), "II", kShade);
        // Built switched off, and no handler field is set for it here, so its object name is what
        // later code has to find it by.
        Button("Btn_AssaultReload", hud, At({1.0f, 0.0f}, {-200, 170}, {240, 90}), "RELOAD", kCalm)->gameObject()->SetActive(false);
        // The radar: the level switches it on; the HUD draws the player's heading and a marker per
        // living dinosaur in it.
        Panel("MiniMap", hud, At({1.0f, 1.0f}, {-150, -230}, {220, 220}), kShade)->gameObject()->SetActive(false);
        ui->mg_AlertMsg = Label("mg_AlertMsg", hud, At({0.5f, 0.5f}, {0, 300}, {1200, 80}), "Move to the next position!", 48, kGold)->gameObject();
        ui->mg_AlertMsg->SetActive(false);
        // The order matters: the sniper card becomes mg_Tuto[0] and the assault card mg_Tuto[1].
        // Their buttons have different names, so the handler can tell which card was closed.
        for (int i = 0; i < 2; ++i) {
            const bool sniper = i == 0;
            engine::GameObject* tuto = Card(sniper ? "SniperTuto" : "AssaultTuto", hud, {900, 300});
            Label("Text", tuto, At({0.5f, 0.5f}, {0, 40}, {840, 160}),
                  sniper ? "Drag to aim, zoom with the slider, hold FIRE to shoot." : "Aim with the view, FIRE to shoot, RELOAD when empty.", 36);
            Button(sniper ? "Btn_SniperTuto" : "Btn_AssaultTuto", tuto, At({0.5f, 0.0f}, {0, 60}, {260, 80}), "GOT IT", kGo);
            tuto->SetActive(false);
            ui->mg_Tuto.push_back(tuto);
        }
        ui->mg_XRayTuto = Label("mg_XRayTuto", hud, At({0.0f, 0.5f}, {420, 200}, {420, 60}), "Try the X-RAY view!", 34, kGold)->gameObject();
        ui->mg_XRayTuto->SetActive(false);
    }

    void Panels(engine::GameObject* canvas) const {
        // Made with Panel and not with Page, so it has no PageAnimHandler and simply switches on
        // and off.
        ui->mg_Pause = Panel("mg_Pause", canvas, Stretch(), kShade)->gameObject();
        engine::GameObject* card = Card("Card", ui->mg_Pause, {700, 560});
        Label("Title", card, At({0.5f, 1.0f}, {0, -70}, {600, 90}), "PAUSED", 64, kGold);
        // The three buttons are 100 high and 120 apart, which leaves gaps of 20. The lowest ends
        // 250 below the centre, 30 above the card's bottom edge.
        Button("Btn_Resume", card, At({0.5f, 0.5f}, {0, 40}, {420, 100}), "RESUME", kGo);
        Button("Btn_PauseRetry", card, At({0.5f, 0.5f}, {0, -80}, {420, 100}), "RETRY", kCalm);
        // The level-failed page has a button of the same name, so both reach OnBtnClick as the
        // same message.
        Button("Btn_Menu", card, At({0.5f, 0.5f}, {0, -200}, {420, 100}), "MENU", kCalm);
        ui->mg_Pause->SetActive(false);

        // This card and the warning card below hang directly on the canvas, with no shade behind
        // them, so the level stays in view around them.
        ui->mg_MovementUI = Card("mg_MovementUI", canvas, {1000, 340});
        Label("Text", ui->mg_MovementUI, At({0.5f, 0.5f}, {0, 50}, {940, 180}), "Move with the joystick to reach the next position.", 40);
        Button("Btn_MContinue", ui->mg_MovementUI, At({0.5f, 0.0f}, {0, 70}, {300, 90}), "CONTINUE", kGo);
        ui->mg_MovementUI->SetActive(false);
        ui->mg_WaringObj = Card("mg_WaringObj", canvas, {1000, 340});
        Label("Text", ui->mg_WaringObj, At({0.5f, 0.5f}, {0, 50}, {940, 180}), "Warning: the raptors hunt in the rain. Stay sharp!", 40, kGold);
        Button("Btn_WarnContinue", ui->mg_WaringObj, At({0.5f, 0.0f}, {0, 70}, {300, 90}), "CONTINUE", kGo);
        ui->mg_WaringObj->SetActive(false);
    }

    void Results(engine::GameObject* canvas) const {
        ui->mg_LC = Page("LevelComplete", canvas, true);
        engine::GameObject* lc = Card("Card", ui->mg_LC, {1100, 760});
        Label("Title", lc, At({0.5f, 1.0f}, {0, -80}, {1000, 100}), "LEVEL COMPLETE", 72, kGold)->fontStyle = engine::FontStyle::Bold;
        const char* rows[4] = {"Head shots", "Brain shots", "Heart shots", "Lung shots"};
        // Addresses of the handler's fields, so the loop can store each new label in its own
        // field. The order must match rows: swapping entries in one list alone would show a count
        // beside the wrong caption.
        engine::Text** counters[4] = {&ui->Text_Headshots, &ui->Text_Brainshots, &ui->Text_HeartShots, &ui->Text_Lungshots};
        for (int i = 0; i < 4; ++i) {
            // Rows at 200, 130, 60 and -10. A fifth would land at -80 and run into the coins row
            // at -100.
            float y = 200.0f - 70.0f * static_cast<float>(i);
            Label(std::string("Row") + rows[i], lc, At({0.5f, 0.5f}, {-150, y}, {400, 60}), rows[i], 38);
            *counters[i] = Label(std::string("Count") + rows[i], lc, At({0.5f, 0.5f}, {200, y}, {200, 60}), "0", 40, kGold);
        }
        Label("RewardsLabel", lc, At({0.5f, 0.5f}, {-150, -100}, {400, 60}), "Level coins", 38);
        ui->Text_LevelRewards = Label("Text_LevelRewards", lc, At({0.5f, 0.5f}, {200, -100}, {300, 60}), "0", 44, kGold);
        Label("TotalLabel", lc, At({0.5f, 0.5f}, {-150, -170}, {400, 60}), "Balance", 38);
        ui->Text_TotalRewards = Label("Text_TotalRewards", lc, At({0.5f, 0.5f}, {200, -170}, {300, 60}), "0", 44, kGold);
        // Widths and positions go together: RETRY covers -420 to -120, NEXT -100 to 240 and x2 260
        // to 520, with gaps of 20 inside a card that ends at 550.
        Button("Btn_LCRetry", lc, At({0.5f, 0.0f}, {-270, 80}, {300, 100}), "RETRY", kCalm);
        Button("Btn_NextLevel", lc, At({0.5f, 0.0f}, {70, 80}, {340, 100}), "NEXT", kGo);
        ui->mg_BtnDbleReward = Button("Btn_DbleReward", lc, At({0.5f, 0.0f}, {390, 80}, {260, 100}), "x2", kCalm)->gameObject();

        ui->mg_LF = Page("LevelFailed", canvas, true);
        engine::GameObject* lf = Card("Card", ui->mg_LF, {1000, 600});
        Label("Title", lf, At({0.5f, 1.0f}, {0, -80}, {900, 100}), "LEVEL FAILED", 72, {0.95f, 0.35f, 0.25f, 1})->fontStyle = engine::FontStyle::Bold;
        // Empty at the start; the reason is known only when a level is lost.
        ui->Text_LFReason = Label("Text_LFReason", lf, At({0.5f, 0.5f}, {0, 80}, {900, 70}), "", 44);
        Label("RewardsLabel", lf, At({0.5f, 0.5f}, {-120, -20}, {300, 60}), "Coins", 38);
        ui->Text_LFRewards = Label("Text_LFRewards", lf, At({0.5f, 0.5f}, {120, -20}, {200, 60}), "0", 44, kGold);
        Button("Btn_LFRetry", lf, At({0.5f, 0.0f}, {-180, 80}, {300, 100}), "RETRY", kGo);
        Button("Btn_Menu", lf, At({0.5f, 0.0f}, {180, 80}, {300, 100}), "MENU", kCalm);

        ui->mg_Resume = Page("Resume", canvas, true);
        // No revive page is made here, so code that uses this field has to allow for null.
        ui->mg_Revive = nullptr;
    }
};
}  // namespace

InGameUIHandler* BuildInLevelPages() {
    engine::GameObject* canvas = engine::GameObject::Create("CanvasInGame");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    // The handler must exist before the first page is built: the methods write to it at once, and
    // the button callbacks copy its pointer.
    Builder b{canvas->AddComponent<InGameUIHandler>()};
    b.Objective(canvas);
    b.PlayArea(canvas);
    b.Panels(canvas);
    b.Results(canvas);
    // Stays active over the whole screen and shows nothing only because its fill is 0. Raycasts
    // are turned off below, or this invisible image could take touches meant for the pages.
    b.ui->im_Scratch = Panel("im_Scratch", canvas, Stretch(), {0.7f, 0.05f, 0.05f, 0.8f});
    b.ui->im_Scratch->type = engine::Image::Type::Filled;
    b.ui->im_Scratch->fillMethod = engine::Image::FillMethod::Vertical;
    b.ui->im_Scratch->fillAmount = 0.0f;
    b.ui->im_Scratch->raycastTarget = false;
    b.ui->im_BloodEffect = b.FlashImage("BloodEffect", canvas, {0.8f, 0.0f, 0.0f, 0.45f});
    b.ui->im_FadeObj = b.FlashImage("Fade", canvas, {0.0f, 0.0f, 0.0f, 1.0f});
    // Created without a parent, so it is an object of its own and not part of the canvas.
    b.ui->DinoDieEffect = engine::GameObject::Create("DinoDieEffect");
    b.ui->DinoDieEffect->SetActive(false);
    return b.ui;
}
