// Gallery shots of the widgets: buttons in every state, sliders, bars, the countdown ring,
// texts, the scroll view and a toast; every button picture; every icon at three sizes.
#include <string>

#include "assets/ui_art/icons.h"
#include "assets/ui_art/ui_sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toast.h"
#include "engine/ui/ui_system.h"
#include "scenes/gallery/gallery_kit.h"
#include "scenes/gallery/gallery_shots.h"

namespace content::ui_art::gallery {

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr glm::vec2 kMid{0.5f, 0.5f};
// The quieter colour for captions, which lets the white values beside them stand out.
const glm::vec4 kMuted{0.78f, 0.84f, 0.9f, 1.0f};

// A slider on a progress bar's frame, its fill tinted, a knob for a handle.
engine::Slider* MakeSlider(GameObject* parent, std::string_view caption, glm::vec2 position, float value, glm::vec4 tint) {
    Label(parent, caption, kMid, position + glm::vec2(-170, 44), {300, 40}, 26, TextAnchor::MiddleLeft, kMuted);
    // The slider sits on the track's own object. The fill is added before the knob, so the knob is
    // drawn over it.
    engine::Image* track = Picture(parent, "progress_frame", kMid, position, {440, 44});
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    engine::Image* fill = Picture(track->gameObject(), "progress_fill", {0, 0}, {0, 0}, {0, 0});
    fill->color = tint;
    // Neither the fill nor the knob takes raycasts, so a press anywhere on the bar lands on the
    // track, where the slider is.
    fill->raycastTarget = false;
    slider->fillRect = fill->rectTransform();
    engine::Image* knob = Picture(track->gameObject(), "joystick_knob", {0, 0.5f}, {0, 0}, {64, 0});
    knob->rectTransform()->sizeDelta = {64, 20};
    knob->raycastTarget = false;
    slider->handleRect = knob->rectTransform();
    // The value is set before the listener below is added, so the readout's first text has to be
    // built from value directly.
    slider->SetValue(value);
    // The cast drops the fraction, so adding 0.5 first rounds to the nearest percent: 0.65 becomes
    // 65.5 and then 65. The listener uses the same formula, and the two must be kept alike.
    engine::Text* readout = Label(parent, std::to_string(static_cast<int>(value * 100 + 0.5f)) + " %", kMid,
                                  position + glm::vec2(170, 44), {200, 40}, 26, TextAnchor::MiddleRight, glm::vec4(1),
                                  engine::FontStyle::Bold);
    // The listener holds a plain pointer to the readout, which hangs from the parent and not from
    // the slider. Removing the readout while the slider still reports changes would leave that
    // pointer dangling.
    slider->onValueChanged.push_back([readout](float v) { readout->text = std::to_string(static_cast<int>(v * 100 + 0.5f)) + " %"; });
    return slider;
}

// Shows the button states side by side. The pressed one is held by a simulated pointer instead of
// being painted that way, so the picture shows what the button does by itself.
void ButtonsPanel(GameObject* canvas) {
    GameObject* panel = Panel(canvas, "BUTTONS", kMid, {-640, 150}, {560, 500});
    LabelButton(panel, "button_green_pill", "PLAY", kMid, {0, 130}, {400, 96}, "play");
    LabelButton(panel, "button_orange_pill", "GUN SHOP", kMid, {0, 20}, {400, 96}, "shop");
    engine::Button* pressed = LabelButton(panel, "button_blue_rect", "PRESSED", kMid, {-115, -95}, {220, 88});
    engine::Button* locked = LabelButton(panel, "button_grey_rect", "LOCKED", kMid, {115, -95}, {220, 88}, "lock");
    // The disabled look comes from this flag; the grey picture and the lock icon are separate
    // choices.
    locked->interactable = false;
    Label(panel, "normal, pressed (held by a pointer) and disabled", kMid, {0, -180}, {500, 40}, 22, TextAnchor::MiddleCenter, kMuted);
    HoldPointer(pressed->GetComponent<engine::RectTransform>(), 90);  // shows its pressed look
}

// Two working sliders, then images whose fill is set once. Nothing connects the bars to the
// sliders.
void ControlsPanel(GameObject* canvas) {
    GameObject* panel = Panel(canvas, "CONTROLS", kMid, {0, 150}, {560, 500});
    MakeSlider(panel, "Sensitivity", {0, 120}, 0.65f, {0.45f, 0.85f, 0.3f, 1});
    MakeSlider(panel, "Music", {0, 20}, 0.3f, {0.3f, 0.62f, 1.0f, 1});
    // Health bar and the countdown ring, both filled images.
    Label(panel, "Health", kMid, {-170, -56}, {300, 40}, 26, TextAnchor::MiddleLeft, kMuted);
    Picture(panel, "progress_frame", kMid, {-70, -96}, {300, 40});
    engine::Image* health = Picture(panel, "progress_fill", kMid, {-70, -96}, {300, 40});
    health->type = engine::Image::Type::Filled;
    health->fillAmount = 0.4f;
    health->color = {0.95f, 0.25f, 0.2f, 1};
    Picture(panel, "countdown_track", kMid, {170, -110}, {150, 150});
    engine::Image* ring = Picture(panel, "countdown_ring", kMid, {170, -110}, {150, 150});
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    // A fill of 0.7 sweeps 252 degrees. The "7" in the middle is fixed text, so change the two
    // together.
    ring->fillAmount = 0.7f;
    ring->color = {1.0f, 0.78f, 0.25f, 1};
    Label(panel, "7", kMid, {170, -110}, {120, 120}, 54, TextAnchor::MiddleCenter, glm::vec4(1), engine::FontStyle::Bold)->shadow = true;
    // Coins and stars.
    Picture(panel, "icon_coin", kMid, {-220, -180}, {56, 56});
    Label(panel, "12,450", kMid, {-110, -180}, {160, 50}, 34, TextAnchor::MiddleLeft, {1.0f, 0.86f, 0.35f, 1},
          engine::FontStyle::Bold)
        ->shadow = true;
    // The first two stars are gold and the third is empty, at x = -10, 38 and 86.
    for (int i = 0; i < 3; ++i) Picture(panel, i < 2 ? "star_gold" : "star_empty", kMid, {-10.0f + i * 48, -182}, {50, 50});
}

// Samples of text styles: outline, shadow, wrapping, alignment and text over a picture.
void TextPanel(GameObject* canvas) {
    GameObject* panel = Panel(canvas, "TEXT", kMid, {640, 150}, {560, 500});
    engine::Text* shot = Label(panel, "HEAD SHOT!", kMid, {0, 140}, {520, 70}, 60, TextAnchor::MiddleCenter, {1.0f, 0.82f, 0.2f, 1},
                               engine::FontStyle::Bold);
    shot->outline = true;
    shot->effectDistance = 2.5f;
    Label(panel, "Level Complete", kMid, {0, 78}, {520, 50}, 40, TextAnchor::MiddleCenter, glm::vec4(1), engine::FontStyle::Bold)
        ->shadow = true;
    // Too long for one line of a 480-unit box at size 28, so this sample shows how text wraps.
    Label(panel, "Aim for the heart or the lungs: vital shots pay more coins and end the hunt quickly.", kMid, {0, -8},
          {480, 110}, 28, TextAnchor::MiddleCenter, glm::vec4(1));
    // This label and the next share one box and differ in alignment, so they meet the two edges of
    // the same line without touching.
    Label(panel, "Left aligned, 24", kMid, {0, -98}, {480, 36}, 24, TextAnchor::MiddleLeft, kMuted);
    Label(panel, "Right aligned, 24", kMid, {0, -98}, {480, 36}, 24, TextAnchor::MiddleRight, kMuted);
    // Legibility over a bright view: outlined text on the desert.
    engine::Image* bright = Picture(panel, "level_thumb_6", kMid, {0, -172}, {480, 90});
    // The thumbnail is pulled to 480 x 90; keeping its aspect would leave the strip partly empty
    // behind the text.
    bright->preserveAspect = false;
    engine::Text* over = Label(bright->gameObject(), "Outline over a bright view", kMid, {0, 0}, {460, 80}, 30,
                               TextAnchor::MiddleCenter, glm::vec4(1), engine::FontStyle::Bold);
    over->outline = true;
}

// Builds a horizontal list from a masked view, a wide content box and a scrollbar. The view and
// the bar stretch with the canvas, while the content has a fixed width and slides behind the mask.
void ScrollStrip(GameObject* canvas) {
    engine::RectTransform* view = Box(canvas, "LevelStrip", {0.5f, 0.5f}, {0, -225}, {0, 190});
    view->SetAnchors({0, 0.5f}, {1, 0.5f});
    // With the anchors on the left and right edges, the width is the canvas width less 120, which
    // leaves a margin of 60 on either side. The scrollbar uses the same inset so that it lines up.
    view->sizeDelta = {-120, 190};
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Besides dimming the background, this image gives the view a surface for the pointer, so a
    // drag that begins between two thumbnails still reaches the ScrollRect.
    engine::Image* hit = view->gameObject()->AddComponent<engine::Image>();
    hit->color = {0, 0, 0, 0.25f};
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    // Twenty thumbnails of 300 with gaps of 10 before, between and after them come to 20 * 310 +
    // 10 = 6210. A different count must be changed here and in the loop.
    engine::RectTransform* content = Box(view->gameObject(), "Content", {0, 0}, {0, 0}, {20 * 310.0f + 10, 0});
    content->SetAnchors({0, 0}, {0, 1});
    // With the pivot and anchors on the left, the content's left edge meets the view's at position
    // zero. The zero height stretches to the view's.
    content->pivot = {0, 0.5f};
    for (int level = 1; level <= 20; ++level) {
        // The position is the thumbnail's centre: level 1 is at 160 and covers 10 to 310, level 20
        // is at 6050 and ends at 6200, ten short of the content's edge.
        engine::Image* thumb = Picture(content->gameObject(), "level_thumb_" + std::to_string(level), {0, 0.5f},
                                       {10 + 150 + (level - 1) * 310.0f, 0}, {300, 169});
        engine::Text* n = Label(thumb->gameObject(), std::to_string(level), {0, 1}, {34, -28}, {60, 44}, 32, TextAnchor::MiddleCenter,
                                glm::vec4(1), engine::FontStyle::Bold);
        n->outline = true;
    }
    scroll->content = content;
    engine::Image* bar = Picture(canvas, "progress_frame", {0.5f, 0.5f}, {0, -336}, {0, 22});
    bar->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
    bar->rectTransform()->sizeDelta = {-120, 22};
    auto* scrollbar = bar->gameObject()->AddComponent<engine::Scrollbar>();
    engine::Image* handle = Picture(bar->gameObject(), "progress_fill", {0, 0}, {0, 0}, {0, 0});
    handle->color = {1.0f, 0.75f, 0.25f, 1};
    scrollbar->handleRect = handle->rectTransform();
    scroll->horizontalScrollbar = scrollbar;
    // The scroll distance depends on the stretched view's width, so the position is set at start
    // instead of during the build. With a canvas 1920 wide the view is 1800, the travel 6210 -
    // 1800 = 4410, and 0.35 of it about 1544 units.
    RunAtStart(view->gameObject(), [scroll] { scroll->SetHorizontalNormalizedPosition(0.35f); });
}

}  // namespace

void BuildWidgets() {
    GameObject* canvas = Stage("UI WIDGETS", 8);
    ButtonsPanel(canvas);
    ControlsPanel(canvas);
    TextPanel(canvas);
    ScrollStrip(canvas);
    // The toast's area is added after the panels, so the message is drawn over them.
    GameObject* toastArea = Fill(canvas, "ToastArea")->gameObject();
    auto* toast = toastArea->AddComponent<engine::ToastView>();
    // The background is given before Show so that the message has its picture from the first
    // frame.
    toast->SetBackground(UiSprite("panel_toast"));
    toast->Show("Congratulations! New Gun Unlocked.");
}

// The picture names are put together from the colour, so a new colour needs a pill and a rect
// picture. The colours and icons are matched by index, and both lists must hold as many entries as
// the loop counts.
void BuildButtons() {
    GameObject* canvas = Stage("BUTTONS AND PANELS", 2);
    const char* colors[] = {"green", "blue", "orange", "red", "grey", "glass"};
    const char* icons[] = {"play", "home", "shop", "close", "settings", "pause"};
    for (int i = 0; i < 6; ++i) {
        // Six columns from -750 to 750; at 270 units wide, the buttons leave gaps of 30.
        float x = -750.0f + i * 300;
        std::string c = colors[i];
        LabelButton(canvas, "button_" + c + "_pill", c, kMid, {x, 290}, {270, 100});
        LabelButton(canvas, "button_" + c + "_rect", c, kMid, {x, 170}, {270, 100});
        IconButton(canvas, c, icons[i], kMid, {x, 30}, 150);
    }
    // Panels stretch by their nine slices: the same pictures at two sizes.
    GameObject* glass = Panel(canvas, "GLASS PANEL", kMid, {-560, -270}, {620, 300});
    Label(glass, "Nine-sliced: corners keep their shape at any size.", kMid, {0, -20}, {540, 100}, 28);
    engine::Image* light = Picture(canvas, "panel_light", kMid, {110, -270}, {560, 300});
    Label(light->gameObject(), "LIGHT CARD", kMid, {0, 90}, {500, 50}, 30, TextAnchor::MiddleCenter, {0.3f, 0.22f, 0.1f, 1},
          engine::FontStyle::Bold);
    Label(light->gameObject(), "For front-end pages.", kMid, {0, 10}, {500, 50}, 28, TextAnchor::MiddleCenter, {0.25f, 0.22f, 0.18f, 1});
    Picture(canvas, "panel_glass", kMid, {590, -230}, {260, 140});
    Picture(canvas, "panel_toast", kMid, {590, -360}, {300, 90});
    Label(canvas, "toast", kMid, {590, -356}, {260, 60}, 28);
}

// Shows the icon set in a grid, then eight HUD icons at three button sizes below it.
void BuildIcons() {
    GameObject* canvas = Stage("ICONS", 9);
    GameObject* panel = Panel(canvas, "", kMid, {0, -40}, {1800, 900});
    // The coin and the two stars have no Icon value, so three extra turns add them by name.
    // IconName is asked only for indices below kIconCount.
    for (int i = 0; i < kIconCount + 3; ++i) {
        int col = i % 11, row = i / 11;
        // Index 12 gives column 1, row 1: centre (-640, 100), before the picture is raised and the
        // caption lowered.
        glm::vec2 at{-800.0f + col * 160, 300.0f - row * 200};
        std::string name = i < kIconCount ? "icon_" + std::string(IconName(static_cast<Icon>(i)))
                           : i == kIconCount ? "icon_coin" : i == kIconCount + 1 ? "star_gold" : "star_empty";
        Picture(panel, name, kMid, at + glm::vec2(0, 20), {112, 112});
        // Cuts the name after its first underscore, so "icon_slow_motion" becomes "slow_motion"
        // and "star_gold" becomes "gold".
        Label(panel, name.substr(name.find('_') + 1), kMid, at + glm::vec2(0, -62), {156, 36}, 22, TextAnchor::MiddleCenter, kMuted);
    }
    // Legibility at small sizes: the HUD's icons on round buttons at 96, 64 and 44 units.
    const char* hud[] = {"pause", "xray", "slow_motion", "reload", "zoom_in", "sound_on", "sound_off", "lock"};
    float sizes[] = {96, 64, 44};
    for (int s = 0; s < 3; ++s) {
        // Subtracting half a button and adding half the label's 180 units lines the text up with
        // the first button's left edge. For 96 units the centre is -718, so the text starts at
        // -808, as does the button.
        Label(panel, std::to_string(static_cast<int>(sizes[s])) + " units", kMid, {-760.0f + s * 560 - sizes[s] * 0.5f + 90, -200},
              {180, 34}, 22, TextAnchor::MiddleLeft, kMuted);
        // Two rows of four, spaced by the button size plus a fixed gap. At 96 units the step is
        // 120 across and 116 down, so index 5 sits at (-640, -386).
        for (int i = 0; i < 8; ++i) {
            IconButton(panel, s == 0 ? "glass" : s == 1 ? "blue" : "orange", hud[i], kMid,
                       {-760.0f + s * 560 + (i % 4) * (sizes[s] + 24), -270.0f - (i / 4) * (sizes[s] + 20)},
                       sizes[s]);
        }
    }
}

}  // namespace content::ui_art::gallery
