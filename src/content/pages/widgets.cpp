/*
 * Makes the basic page pieces, each one building on the last: Element creates the object and its
 * rectangle, Panel and Label add an image or a text to it, and TextButton puts a button on a panel
 * with a label inside. The returned component pointers let callers adjust a piece afterwards.
 */
#include "content/pages/widgets.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace widgets {

engine::RectTransform* Element(const std::string& name, engine::GameObject* parent, const Placement& at) {
    // A null parent is allowed and gives an object without a parent.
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

engine::Text* Label(const std::string& name, engine::GameObject* parent, const Placement& at, const std::string& text,
                    int fontSize, glm::vec4 color) {
    auto* label = Element(name, parent, at)->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->shadow = true;
    return label;
}

engine::Button* TextButton(const std::string& name, engine::GameObject* parent, const Placement& at, const std::string& caption,
                           glm::vec4 color, std::function<void(const std::string&)> route) {
    engine::Image* face = Panel(name, parent, at, color);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->RouteClicksTo(std::move(route));
    // The caption size follows the button's height: 110 gives 49, after the fraction is cut. A
    // stretched placement has size 0 and would give font size 0, so buttons need a fixed height.
    engine::Text* text = Label("Caption", face->gameObject(), Stretch(), caption, static_cast<int>(at.size.y * 0.45f));
    text->fontStyle = engine::FontStyle::Bold;
    return button;
}

}  // namespace widgets
