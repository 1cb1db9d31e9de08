// Gallery shots of the in-level pictures: a HUD, the fifteen scopes, one scope over the view,
// the claw scratches, and the level selection's thumbnails.
#include <string>

#include "assets/ui_art/thumbnails.h"
#include "engine/ui/rect_mask.h"
#include "scenes/gallery/gallery_kit.h"
#include "scenes/gallery/gallery_shots.h"
#include "ui/level/virtualjoystick.h"

namespace content::ui_art::gallery {

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr glm::vec2 kMid{0.5f, 0.5f};

// A full-screen view of a level to put the HUD over (the thumbnail stretched, as a stand-in).
GameObject* ViewStage(int level) {
    GameObject* canvas = Stage("", 0);
    Picture(canvas, "level_thumb_" + std::to_string(level), kMid, {0, 0}, {0, 0})->rectTransform()->StretchToParent(-40);
    return canvas;
}

// The switch has no default, so a compiler that checks enum switches can point out an Environment
// added later. Until it gets a case, it falls through to the empty caption.
const char* EnvironmentName(Environment e) {
    switch (e) {
        case Environment::Forest: return "Forest";
        case Environment::Desert: return "Desert";
        case Environment::Snow: return "Snow";
        case Environment::Rain: return "Rain";
    }
    return "";
}

}  // namespace

// Places a fixed HUD by hand; the numbers shown are samples, not game state. Positions are offsets
// from the anchor corner, so groups keep to their corners when the canvas changes shape: with
// anchor {1, 1}, negative x and y lead inward.
void BuildHud() {
    GameObject* canvas = ViewStage(2);
    // Top left: pause and the slow-motion charge; top right: coins; top middle: the timer ring.
    IconButton(canvas, "glass", "pause", {0, 1}, {90, -90}, 120);
    IconButton(canvas, "glass", "slow_motion", {0, 1}, {220, -90}, 120);
    Picture(canvas, "progress_frame", {0, 1}, {420, -90}, {220, 36});
    // The fill has the same place and size as its frame and is added after it, so it is drawn on
    // top.
    engine::Image* charge = Picture(canvas, "progress_fill", {0, 1}, {420, -90}, {220, 36});
    charge->type = engine::Image::Type::Filled;
    charge->fillAmount = 0.6f;
    charge->color = {0.4f, 0.8f, 1.0f, 1};
    Picture(canvas, "countdown_track", {0.5f, 1}, {0, -92}, {140, 140});
    engine::Image* ring = Picture(canvas, "countdown_ring", {0.5f, 1}, {0, -92}, {140, 140});
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    // On a radial fill, 0.35 sweeps 126 of the 360 degrees. The track beneath shows where the ring
    // is gone.
    ring->fillAmount = 0.35f;
    ring->color = {1.0f, 0.4f, 0.3f, 1};
    Label(canvas, "0:21", {0.5f, 1}, {0, -92}, {130, 60}, 36, TextAnchor::MiddleCenter, glm::vec4(1), engine::FontStyle::Bold)->shadow = true;
    Picture(canvas, "icon_coin", {1, 1}, {-290, -80}, {64, 64});
    Label(canvas, "3,200", {1, 1}, {-150, -80}, {200, 60}, 40, TextAnchor::MiddleLeft, {1.0f, 0.86f, 0.35f, 1}, engine::FontStyle::Bold)
        ->outline = true;
    // Health under the coins.
    Picture(canvas, "icon_heart", {1, 1}, {-290, -160}, {52, 52})->color = {1.0f, 0.3f, 0.3f, 1};
    Picture(canvas, "progress_frame", {1, 1}, {-150, -160}, {220, 32});
    engine::Image* health = Picture(canvas, "progress_fill", {1, 1}, {-150, -160}, {220, 32});
    health->type = engine::Image::Type::Filled;
    health->fillAmount = 0.7f;
    health->color = {0.35f, 0.9f, 0.35f, 1};

    // Crosshair, a hit marker and the shot name in the middle.
    Picture(canvas, "crosshair_assault", kMid, {0, 0}, {110, 110});
    // At 140 units the hit marker reaches past the 110-unit crosshair, so both can be seen on the
    // same centre.
    Picture(canvas, "hit_marker", kMid, {0, 0}, {140, 140})->color = {1.0f, 0.3f, 0.25f, 0.9f};
    engine::Text* shot = Label(canvas, "HEART SHOT!", kMid, {0, 160}, {700, 90}, 64, TextAnchor::MiddleCenter, {1.0f, 0.3f, 0.25f, 1},
                               engine::FontStyle::Bold);
    shot->outline = true;
    shot->effectDistance = 2.5f;

    // Right side: fire, reload, zoom, X-ray; bottom right: ammo.
    IconButton(canvas, "red", "fire", {1, 0}, {-170, 200}, 220);
    IconButton(canvas, "glass", "reload", {1, 0}, {-390, 110}, 130);
    IconButton(canvas, "glass", "zoom_in", {1, 0}, {-120, 420}, 130);
    IconButton(canvas, "glass", "xray", {1, 0}, {-400, 290}, 130);
    Picture(canvas, "icon_ammo", {1, 0}, {-720, 60}, {64, 64});
    Label(canvas, "8 / 40", {1, 0}, {-590, 60}, {200, 60}, 40, TextAnchor::MiddleLeft, glm::vec4(1), engine::FontStyle::Bold)->outline = true;

    // Bottom left: the joystick, pushed up and to the right.
    engine::Image* base = Picture(canvas, "joystick_base", {0, 0}, {240, 240}, {300, 300});
    base->gameObject()->name = "Joystick";
    engine::Image* knob = Picture(base->gameObject(), "joystick_knob", kMid, {0, 0}, {140, 140});
    knob->gameObject()->name = "Handle";
    // The knob lies over the base, which carries the joystick component. Without this it could
    // take the press meant for the base.
    knob->raycastTarget = false;
    auto* stick = base->gameObject()->AddComponent<Virtualjoystick>();
    stick->knob = knob->rectTransform();
    // The held point is about 118 units from the centre (70 across, 95 up), inside the base's
    // radius of 150.
    HoldPointer(base->rectTransform(), 91, {70, 95});  // a finger pushing forward and right
}

void BuildScopes() {
    GameObject* canvas = Stage("SNIPER SCOPES", 1);
    for (int gun = 1; gun <= 15; ++gun) {
        // Guns count from 1, so one is taken off before splitting into rows of five. Gun 7 gives
        // column 1, row 1, centred at (-360, -60).
        int col = (gun - 1) % 5, row = (gun - 1) / 5;
        glm::vec2 at{-720.0f + col * 360, 240.0f - row * 300};
        // The view behind each lens, clipped to the scope's square.
        engine::RectTransform* frame = Box(canvas, "Scope", kMid, at, {280, 280});
        // The level picture is 500 units wide in a 280-unit frame; without the mask it would spill
        // over the neighbouring scopes.
        frame->gameObject()->AddComponent<engine::RectMask2D>();
        // Stepping by 7 through 20 levels gives the fifteen guns different pictures, since 7 and
        // 20 share no factor. Gun 1 gets level 8, gun 3 gets 1 + 21 % 20 = 2.
        Picture(frame->gameObject(), "level_thumb_" + std::to_string(1 + (gun * 7) % 20), kMid, {0, 0}, {500, 281});
        // Four units larger than the frame, so the mask trims two from each side and no strip of
        // the view shows at the edge.
        Picture(frame->gameObject(), "scope_" + std::to_string(gun), kMid, {0, 0}, {284, 284});
        Label(canvas, std::to_string(gun), kMid, at + glm::vec2(-118, 112), {50, 44}, 30, TextAnchor::MiddleCenter, {1, 0.85f, 0.4f, 1},
              engine::FontStyle::Bold)
            ->shadow = true;
    }
}

void BuildScopeInView() {
    GameObject* canvas = ViewStage(17);
    // The scope fills the screen's height; black bars fill the sides at any aspect.
    Picture(canvas, "scope_14", kMid, {0, 0}, {1080, 1080});
    // One pass for the left bar and one for the right. The anchors, pivot and size set below
    // replace what Box was given.
    for (float side : {-1.0f, 1.0f}) {
        engine::RectTransform* bar = Box(canvas, "Bar", {side < 0 ? 0.0f : 1.0f, 0.5f}, {0, 0}, {0, 1080});
        bar->pivot = {side < 0 ? 0.0f : 1.0f, 0.5f};
        bar->SetAnchors({side < 0 ? 0.0f : 0.5f, 0}, {side < 0 ? 0.5f : 1.0f, 1});
        // The anchors span half the canvas, and taking off 540, half the scope's width, leaves the
        // part beside it. On a canvas 1920 wide that is 960 - 540 = 420 units. The pivot on the
        // outer edge makes the bar shrink from the scope's side.
        bar->sizeDelta = {-540, 0};
        bar->anchoredPosition = {0, 0};
        bar->gameObject()->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
    }
    IconButton(canvas, "glass", "zoom_out", {1, 0}, {-120, 400}, 130);
    IconButton(canvas, "red", "target", {1, 0}, {-170, 170}, 220);
    engine::Image* zoomTrack = Picture(canvas, "progress_frame", {0, 0.5f}, {130, 0}, {360, 40});
    // Turning the track stands the 360 x 40 bar upright. The fill is its child and turns with it,
    // so it needs no rotation of its own.
    zoomTrack->transform()->SetLocalEulerAngles({0, 0, 90});
    engine::Image* zoom = Picture(zoomTrack->gameObject(), "progress_fill", kMid, {0, 0}, {360, 40});
    zoom->type = engine::Image::Type::Filled;
    zoom->fillAmount = 0.55f;
    zoom->color = {1.0f, 0.8f, 0.3f, 1};
    // The upright track reaches 180 units above its centre, so 220 puts the zoom label just over
    // its end.
    Label(canvas, "x6", {0, 0.5f}, {130, 220}, {120, 50}, 36, TextAnchor::MiddleCenter, glm::vec4(1), engine::FontStyle::Bold)->outline = true;
}

void BuildScratches() {
    GameObject* canvas = ViewStage(12);
    for (int v = 1; v <= 3; ++v) {
        // The three marks are centred at -620, 0 and 620; at 580 units wide they leave gaps of 40.
        glm::vec2 at{(v - 2) * 620.0f, -20};
        Picture(canvas, "scratch_" + std::to_string(v), kMid, at, {580, 580});
        Label(canvas, "scratch_" + std::to_string(v), kMid, at + glm::vec2(0, -330), {400, 50}, 30, TextAnchor::MiddleCenter, glm::vec4(1),
              engine::FontStyle::Bold)
            ->outline = true;
    }
    // Added last, so the red tint covers the view, the marks and their captions alike.
    engine::Image* tint = Fill(canvas, "Tint")->gameObject()->AddComponent<engine::Image>();
    tint->color = {0.6f, 0.0f, 0.0f, 0.18f};
}

// Lays out twenty cards in rows of five. Which levels are locked, finished or next is made up from
// the level number, and no saved progress is read.
void BuildLevelSelect() {
    GameObject* canvas = Stage("SELECT LEVEL", 3);
    for (int level = 1; level <= 20; ++level) {
        int col = (level - 1) % 5, row = (level - 1) / 5;
        glm::vec2 at{-720.0f + col * 360, 300.0f - row * 220};
        engine::Image* card = Picture(canvas, "level_thumb_" + std::to_string(level), kMid, at, {336, 189});
        // Levels 1 to 8 are done and 10 to 20 locked. Level 9 is neither, so it falls to the last
        // branch and gets the play icon.
        bool locked = level > 9, done = level < 9;
        GameObject* go = card->gameObject();
        if (locked) card->color = {0.42f, 0.45f, 0.5f, 1};
        engine::Text* n = Label(go, std::to_string(level), {0, 1}, {38, -30}, {64, 48}, 36, TextAnchor::MiddleCenter, glm::vec4(1),
                                engine::FontStyle::Bold);
        n->outline = true;
        Label(go, EnvironmentName(EnvironmentOfLevel(level)), {1, 1}, {-86, -28}, {140, 36}, 24, TextAnchor::MiddleRight, glm::vec4(1))
            ->outline = true;
        if (locked) {
            Picture(go, "icon_lock", kMid, {0, 0}, {84, 84});
        } else if (done) {
            // The number of gold stars is 1 + level % 3, which varies from one to three: level 3
            // shows one, level 4 two, level 5 three. Subtracting 1 from s centres the row on the
            // card.
            for (int s = 0; s < 3; ++s) Picture(go, s < 1 + level % 3 ? "star_gold" : "star_empty", {0.5f, 0}, {(s - 1) * 52.0f, 30}, {52, 52});
        } else {
            Picture(go, "icon_play", kMid, {0, 0}, {84, 84});
        }
    }
}

}  // namespace content::ui_art::gallery
