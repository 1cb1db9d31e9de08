/*
 * Builds UI scenes from a few layers of helpers. Stage makes the camera and the canvas that the
 * other pieces are parented to. Box places a rectangle; Fill, Picture and Label are made from it,
 * and the panels and buttons are put together from Picture and Label. Actions that need a finished
 * layout, such as a held pointer, are put off until the scene starts by a small component.
 */
#include "scenes/gallery/gallery_kit.h"

#include "assets/ui_art/ui_sprites.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace content::ui_art::gallery {

using engine::GameObject;
using engine::RectTransform;

engine::GameObject* Stage(std::string_view title, int backdropLevel) {
    GameObject* cam = GameObject::Create("Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.05f, 0.06f, 0.08f, 1};

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // A level of 0 or less leaves out both the backdrop and the dimming over it, so the camera's
    // plain colour shows.
    if (backdropLevel > 0) {
        // The zero size is only a placeholder, as the picture is stretched over the canvas right
        // after.
        engine::Image* backdrop = Picture(canvas, "level_thumb_" + std::to_string(backdropLevel), {0.5f, 0.5f}, {0, 0}, {0, 0});
        backdrop->rectTransform()->StretchToParent(-40);  // past the edges, so the rounded corners do not show
        backdrop->raycastTarget = false;
        engine::Image* dim = Fill(canvas, "Dim")->gameObject()->AddComponent<engine::Image>();
        dim->color = {0.02f, 0.03f, 0.05f, 0.62f};
        dim->raycastTarget = false;
    }
    if (!title.empty()) {
        engine::Image* strip = Picture(canvas, "panel_header", {0.5f, 1.0f}, {0, -62}, {760, 104});
        Label(strip->gameObject(), title, {0.5f, 0.5f}, {0, 6}, {740, 80}, 44, engine::TextAnchor::MiddleCenter,
              glm::vec4(1), engine::FontStyle::Bold)
            ->shadow = true;
    }
    return canvas;
}

engine::RectTransform* Box(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject* go = GameObject::Create(name ? name : "Box", parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    // Both anchors are the same point, so `size` is the element's real size and does not change
    // with the parent's.
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

engine::RectTransform* Fill(GameObject* parent, const char* name, float inset) {
    auto* rt = Box(parent, name, {0, 0}, {0, 0}, {0, 0});
    rt->StretchToParent(inset);
    return rt;
}

engine::Image* Picture(GameObject* parent, std::string_view sprite, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    std::string name(sprite);
    auto* image = Box(parent, name.c_str(), anchor, position, size)->gameObject()->AddComponent<engine::Image>();
    image->sprite = UiSprite(sprite);
    // A border on any side makes the picture sliced, so its edges keep their shape when it is
    // resized. The sprite is read at once, so the name must be one the catalogue has.
    const glm::vec4& b = image->sprite->border;
    if (b.x + b.y + b.z + b.w > 0) image->type = engine::Image::Type::Sliced;
    return image;
}

engine::Text* Label(GameObject* parent, std::string_view text, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, int fontSize,
                    engine::TextAnchor align, glm::vec4 color, engine::FontStyle style) {
    auto* label = Box(parent, "Label", anchor, position, size)->gameObject()->AddComponent<engine::Text>();
    label->text = std::string(text);
    label->fontSize = fontSize;
    label->alignment = align;
    label->color = color;
    label->fontStyle = style;
    return label;
}

// Returns the panel's own object, so that content can be laid out inside it. The heading is
// centred 42 units below the top edge and is 60 narrower than the panel.
engine::GameObject* Panel(GameObject* parent, std::string_view heading, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::Image* panel = Picture(parent, "panel_glass", anchor, position, size);
    panel->slicedScale = 1.0f;
    if (!heading.empty()) {
        Label(panel->gameObject(), heading, {0.5f, 1.0f}, {0, -42}, {size.x - 60, 44}, 30, engine::TextAnchor::MiddleCenter,
              {1.0f, 0.83f, 0.45f, 1.0f}, engine::FontStyle::Bold);
    }
    return panel->gameObject();
}

engine::Button* LabelButton(GameObject* parent, std::string_view sprite, std::string_view label, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, std::string_view icon) {
    engine::Image* face = Picture(parent, sprite, anchor, position, size);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    // Everything scales with the height. A button of 300 by 100 with an icon gets an icon of 50
    // centred 95 left of the middle, a label moved 37.5 to the right to make room, and a font size
    // of 34.
    float iconSize = size.y * 0.5f;
    float textShift = icon.empty() ? 0.0f : iconSize * 0.75f;
    if (!icon.empty()) {
        engine::Image* glyph = Picture(face->gameObject(), std::string("icon_") + std::string(icon), {0.5f, 0.5f}, {0, 0},
                                       {iconSize, iconSize});
        glyph->raycastTarget = false;
        glyph->rectTransform()->anchoredPosition = {-size.x * 0.5f + size.y * 0.55f, size.y * 0.05f};
    }
    engine::Text* text = Label(face->gameObject(), label, {0.5f, 0.5f}, {textShift, size.y * 0.05f}, {size.x - 20, size.y},
                               static_cast<int>(size.y * 0.34f), engine::TextAnchor::MiddleCenter, glm::vec4(1), engine::FontStyle::Bold);
    text->shadow = true;
    text->effectColor = {0, 0, 0, 0.45f};
    text->effectDistance = 2.0f;
    return button;
}

namespace {
class StartAction : public engine::Component {
public:
    std::function<void()> action;
    void Start() override {
        // Lays out the UI before the action runs, so the action can rely on the rectangles it
        // reads.
        engine::UiSystem::Get().Layout();
        if (action) action();
    }
};
}  // namespace

void RunAtStart(GameObject* owner, std::function<void()> action) {
    // Each call adds a component of its own, so one owner can carry several actions.
    owner->AddComponent<StartAction>()->action = std::move(action);
}

void HoldPointer(RectTransform* element, int pointer, glm::vec2 offset) {
    // The element is held as a plain pointer until the scene starts, so it must still exist then
    // and must sit under a canvas. No end of the press is ever fed, which is what keeps the
    // pointer down.
    RunAtStart(element->gameObject(), [element, pointer, offset] {
        auto* canvas = element->GetComponentInParent<engine::Canvas>();
        glm::vec2 centre = element->CanvasPoint(element->rect().center());
        engine::UiSystem& ui = engine::UiSystem::Get();
        ui.FeedPointer(pointer, engine::PointerPhase::Began, canvas->CanvasToScreen(centre));
        // The offset is added in canvas units before the change to screen coordinates, so the drag
        // covers the same part of the layout at any window size. A zero offset sends no move,
        // leaving a plain press.
        if (offset != glm::vec2(0)) ui.FeedPointer(pointer, engine::PointerPhase::Moved, canvas->CanvasToScreen(centre + offset));
    });
}

engine::Button* IconButton(GameObject* parent, std::string_view color, std::string_view icon, glm::vec2 anchor, glm::vec2 position,
                           float size) {
    engine::Image* base = Picture(parent, std::string("button_circle_") + std::string(color), anchor, position, {size, size});
    auto* button = base->gameObject()->AddComponent<engine::Button>();
    engine::Image* glyph = Picture(base->gameObject(), std::string("icon_") + std::string(icon), {0.5f, 0.5f},
                                   {0, size * 0.045f}, {size * 0.56f, size * 0.56f});
    // The icon takes no pointer hits; the round base beneath it carries the button.
    glyph->raycastTarget = false;
    return button;
}

}  // namespace content::ui_art::gallery
