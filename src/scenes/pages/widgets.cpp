/*
 * Builds interface elements in layers, each function adding to the one below it. Element makes the
 * object and its rectangle, Panel adds an image, Picture gives that image a sprite, and the glass
 * panels, buttons and bars start from Picture. Pointer handling follows the same path: Picture
 * turns it off, and the glass and button builders turn it back on. Nothing is kept between calls;
 * the returned component is the caller's handle for further changes.
 */
#include "scenes/pages/widgets.h"

#include "assets/ui_art/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace widgets {

// A null parent gives an object without a parent. The size goes into sizeDelta, which is relative
// to the anchors: with At it is the element's real size, while Stretch's zero means exactly as
// large as the parent.
engine::RectTransform* Element(const std::string& name, engine::GameObject* parent, const Placement& at) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(at.anchorMin, at.anchorMax);
    rt->anchoredPosition = at.position;
    rt->sizeDelta = at.size;
    rt->pivot = at.pivot;
    return rt;
}

engine::Image* Panel(const std::string& name, engine::GameObject* parent, const Placement& at, glm::vec4 color) {
    auto* image = Element(name, parent, at)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent, const Placement& at, std::string_view sprite) {
    engine::Image* image = Panel(name, parent, at, glm::vec4(1.0f));
    image->sprite = content::ui_art::UiSprite(sprite);
    // The sprite is read right after the lookup, so `sprite` must name a picture that exists. Any
    // border at all selects slicing, which keeps the corners undistorted at other sizes.
    const glm::vec4& b = image->sprite->border;
    if (b.x + b.y + b.z + b.w > 0.0f) image->type = engine::Image::Type::Sliced;
    image->raycastTarget = false;
    return image;
}

engine::Image* Glass(const std::string& name, engine::GameObject* parent, const Placement& at) {
    engine::Image* glass = Picture(name, parent, at, "panel_glass");
    glass->raycastTarget = true;  // a panel keeps taps off the view below it
    return glass;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, const Placement& at, const std::string& text,
                    int fontSize, glm::vec4 color, engine::FontStyle style, engine::TextAnchor align) {
    auto* label = Element(name, parent, at)->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->fontStyle = style;
    label->alignment = align;
    label->shadow = true;
    return label;
}

engine::Button* PillButton(const std::string& name, engine::GameObject* parent, const Placement& at, const std::string& caption,
                           std::string_view color, const Route& route, std::string_view icon) {
    engine::Image* face = Picture(name, parent, at, "button_" + std::string(color) + "_pill");
    // Picture has switched pointers off; without this the button would get no clicks.
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    if (route) button->RouteClicksTo(route);
    const float h = at.size.y;
    float shift = 0.0f;
    if (!icon.empty()) {
        // For a 400 by 120 pill with an icon: the icon is 60 wide and centred at -200 + 66 = -134,
        // the caption moves 37.2 to the right, its box is 400 - 72 = 328 wide, and the font size
        // is 43.2 cut to 43. Both sit 6 above the centre.
        const float side = h * 0.5f;
        shift = side * 0.62f;
        const float iconX = -at.size.x * 0.5f + h * 0.55f;
        Picture("Icon", face->gameObject(), At({0.5f, 0.5f}, {iconX, h * 0.05f}, {side, side}), "icon_" + std::string(icon));
    }
    // The shop page finds this text by the name "Caption", so keep the name.
    engine::Text* text = Label("Caption", face->gameObject(), At({0.5f, 0.5f}, {shift, h * 0.05f}, {at.size.x - h * 0.6f, h}), caption,
                               static_cast<int>(h * 0.36f), glm::vec4(1.0f), engine::FontStyle::Bold);
    text->effectColor = {0, 0, 0, 0.45f};
    return button;
}

engine::Image* RoundIcon(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position, float diameter,
                         std::string_view color, std::string_view icon) {
    engine::Image* base = Picture(name, parent, At(anchor, position, {diameter, diameter}), "button_circle_" + std::string(color));
    base->raycastTarget = true;
    // A diameter of 120 gives an icon of 67.2, raised 5.4 above the centre.
    Picture("Icon", base->gameObject(), At({0.5f, 0.5f}, {0, diameter * 0.045f}, glm::vec2(diameter * 0.56f)), "icon_" + std::string(icon));
    return base;
}

engine::Button* RoundButton(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position, float diameter,
                            std::string_view color, std::string_view icon, const Route& route) {
    auto* button = RoundIcon(name, parent, anchor, position, diameter, color, icon)->gameObject()->AddComponent<engine::Button>();
    if (route) button->RouteClicksTo(route);
    return button;
}

// The frame is a sibling of the fill, not its parent, so hiding or moving the returned fill leaves
// the frame where it is.
engine::Image* Bar(const std::string& name, engine::GameObject* parent, const Placement& at, glm::vec4 color) {
    Picture(name + "Frame", parent, at, "progress_frame");
    engine::Image* fill = Picture(name, parent, at, "progress_fill");
    // Set after Picture, which may have chosen slicing; fillAmount needs the Filled type.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 1.0f;
    fill->color = color;
    return fill;
}

}  // namespace widgets
