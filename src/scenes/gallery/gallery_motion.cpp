// Gallery shots of motion: every ease curve with a marker tweened along it (halfway when the
// picture is taken), and a page whose elements are caught in mid-entrance.
#include <memory>
#include <string>

#include "scenes/gallery/gallery_kit.h"
#include "scenes/gallery/gallery_shots.h"
#include "assets/ui_art/painter.h"
#include "engine/core/engine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "ui/front/page_anim_handler.h"
#include "ui/front/tween_handler.h"

namespace content::ui_art::gallery {

using engine::Ease;
using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr glm::vec2 kMid{0.5f, 0.5f};
// The range is wider than 0 to 1 so that eases which overshoot, such as the back and elastic ones,
// have room above and below. The curve and the marker both scale by kHigh - kLow = 1.9, so they
// stay matched when the range changes.
constexpr float kLow = -0.45f, kHigh = 1.45f;  // the plotted range of ease values

// The curve on a 100 x 100 grid: time across, value up from kLow to kHigh, with 0 and 1 marked.
std::shared_ptr<const engine::Sprite> CurvePicture(Ease ease, int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    // Picture y grows downward, so the value is flipped: kHigh lands at 0, value 1 at about 23.7,
    // value 0 at about 76.3 and kLow at 100.
    auto y = [](float v) { return 100.0f - (v - kLow) / (kHigh - kLow) * 100.0f; };
    for (float v : {0.0f, 1.0f}) p.Fill(Bar({2, y(v)}, {98, y(v)}, 0.8f), Paint::Solid(Hex(0xffffff, 0.22f)));
    p.Fill(Bar({2, 2}, {2, 98}, 0.8f), Paint::Solid(Hex(0xffffff, 0.12f)));
    std::vector<Shape> segments;
    glm::vec2 prev{2, y(engine::EaseValue(ease, 0))};
    // Ninety-six steps over 96 grid units give one point per unit, from x = 2 to x = 98. The last
    // t is exactly 1, so the curve reaches the ease's end value.
    for (int i = 1; i <= 96; ++i) {
        float t = i / 96.0f;
        glm::vec2 next{2 + t * 96, y(engine::EaseValue(ease, t))};
        segments.push_back(Capsule(prev, next, 1.5f));
        prev = next;
    }
    // Neighbouring capsules overlap at their shared ends. Joined into one shape, the
    // half-transparent glow is laid down once instead of building up at the joints.
    Shape curve = Union(segments);
    p.Glow(curve, 3, Hex(0xffb52e, 0.25f));
    p.Fill(curve, Paint::Solid(Hex(0xffc64a)));
    auto sprite = std::make_shared<engine::Sprite>();
    engine::Bitmap image = p.Finish();
    engine::TextureOptions options;
    options.mipmaps = true;
    sprite->texture = engine::Textures::Create(image.width, image.height, image.rgba, options);
    sprite->pixelSize = {image.width, image.height};
    return sprite;
}

}  // namespace

void BuildEases() {
    GameObject* canvas = Stage("EASE CURVES", 4);
    constexpr float kPlot = 124;  // canvas units
    // The cast needs the Ease values to run from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < engine::kEaseCount; ++i) {
        Ease ease = static_cast<Ease>(i);
        // Eleven cells to a row: i = 13 gives column 2 and row 1, so that cell is centred at
        // (-495, -50).
        int col = i % 11, row = i / 11;
        glm::vec2 at{-825.0f + col * 165, 240.0f - row * 290};
        GameObject* cell = Panel(canvas, "", kMid, at, {160, 280});
        engine::Image* plot = Box(cell, "Curve", kMid, {0, 22}, {kPlot, kPlot})->gameObject()->AddComponent<engine::Image>();
        plot->sprite = CurvePicture(ease, 192);
        Label(cell, engine::EaseName(ease), kMid, {0, -88}, {156, 34}, 20, TextAnchor::MiddleCenter, glm::vec4(1), engine::FontStyle::Bold);
        // A marker moved by two real tweens: across at a steady pace, up by the ease.
        engine::Image* marker = Picture(plot->gameObject(), "joystick_knob", {0, 0}, {0, 0}, {22, 22});
        // The marker is decoration, so it must not catch pointer events.
        marker->raycastTarget = false;
        engine::RectTransform* rt = marker->rectTransform();
        GameObject* go = marker->gameObject();
        // This tween has no ease set and carries time; the next one carries the eased value. They
        // start together on the same object with the same length and loop type, so x and y stay in
        // step and the marker rides the curve. Changing one duration alone would pull it off.
        engine::Tween::Value(go, 0.0f, 1.0f, 1.0f).SetLoop(engine::LoopType::Loop).OnUpdate([rt](float t) {
            rt->anchoredPosition.x = t * kPlot;
        });
        engine::Tween::Value(go, 0.0f, 1.0f, 1.0f).SetEase(ease).SetLoop(engine::LoopType::Loop).OnUpdate([rt](float v) {
            // The same scaling as in CurvePicture but without the flip, since canvas y grows
            // upward from the plot's lower-left corner. A value of 0.5 gives 0.95 / 1.9 * 124 =
            // 62, the middle of the plot.
            rt->anchoredPosition.y = (v - kLow) / (kHigh - kLow) * kPlot;
        });
    }
}

namespace {

// One row of the table below: what an element looks like, where it rests and how it enters. Rows
// that don't slide carry S::None as their direction.
struct Animated {
    const char* caption;
    TweenHandler::e_EffectType effect;
    TweenHandler::e_SlideFrom from;
    Ease ease;
    glm::vec2 position, size;
    const char* sprite;
};

}  // namespace

void BuildPageAnimations() {
    GameObject* canvas = Stage("PAGE ANIMATIONS", 5);
    using E = TweenHandler::e_EffectType;
    using S = TweenHandler::e_SlideFrom;
    const Animated items[] = {
        {"Slide from left, OutBack", E::Slide, S::Left, Ease::OutBack, {-620, 200}, {480, 200}, "panel_light"},
        {"Slide from right, OutCubic", E::Slide, S::Right, Ease::OutCubic, {620, 200}, {480, 200}, "panel_light"},
        {"Slide from up, OutBounce", E::Slide, S::Up, Ease::OutBounce, {0, 260}, {420, 110}, "button_orange_pill"},
        {"Scale, OutElastic", E::Scale, S::None, Ease::OutElastic, {-620, -240}, {200, 200}, "button_circle_green"},
        {"Alpha fade, Linear", E::AlphaFade, S::None, Ease::Linear, {-210, -240}, {300, 200}, "panel_glass"},
        {"Image fill, InOutQuad", E::ImageFill, S::None, Ease::InOutQuad, {210, -240}, {300, 60}, "progress_fill"},
        {"Scale X, OutQuart", E::Scale_X, S::None, Ease::OutQuart, {620, -190}, {360, 100}, "button_blue_rect"},
        {"Scale Y, OutSine", E::Scale_Y, S::None, Ease::OutSine, {620, -330}, {360, 100}, "button_red_rect"},
        {"Slide from down, OutQuint", E::Slide, S::Down, Ease::OutQuint, {0, -20}, {420, 110}, "button_green_pill"},
    };
    // Declared outside the block because the hold must end before RunAtStart is given the page.
    GameObject* page = nullptr;
    {
        engine::Engine::AwakeHold hold;  // fields first, then the page wakes with them
        page = Fill(canvas, "Page")->gameObject();
        // The handler is added while the page is still empty. That works because waking is held
        // back until the loop has given the page its elements and their TweenHandlers.
        page->AddComponent<PageAnimHandler>();
        for (const Animated& a : items) {
            // Where the element will come to rest, and what it is.
            engine::Image* ghost = Box(canvas, "Rest", kMid, a.position, a.size)->gameObject()->AddComponent<engine::Image>();
            // The ghost is a faint white box on the canvas, not on the page, so it stays put while
            // the element moves.
            ghost->color = {1, 1, 1, 0.08f};
            // The caption is centred 22 units below the ghost's lower edge: for the first row, 200
            // - 100 - 22 = 78.
            Label(canvas, a.caption, kMid, a.position + glm::vec2(0, -a.size.y * 0.5f - 22), {460, 36}, 22, TextAnchor::MiddleCenter,
                  {0.8f, 0.86f, 0.92f, 1});
            engine::Image* element = Picture(page, a.sprite, kMid, a.position, a.size);
            // A fill amount shows on a Filled image, so this row needs the type changed before its
            // effect can be seen.
            if (a.effect == E::ImageFill) {
                element->type = engine::Image::Type::Filled;
                element->color = {0.45f, 0.85f, 0.3f, 1};
            }
            auto* th = element->gameObject()->AddComponent<TweenHandler>();
            th->m_EffectType = a.effect;
            th->m_SlideFrom = a.from;
            th->effectType = a.ease;
            // The rows share one duration, so a single picture compares the eases at the same
            // moment of the entrance.
            th->mf_Time = 1.0f;
            th->mf_AlphaVal = 1.0f;
            th->mf_FillVal = 1.0f;
        }
    }
    // The entrance is started from the page's start, after the hold has been released and the
    // fields above are in place.
    RunAtStart(page, [page] { page->GetComponent<PageAnimHandler>()->Call_TweenIn(); });
}

}  // namespace content::ui_art::gallery
