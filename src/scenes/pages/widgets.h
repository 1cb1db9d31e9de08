// Building blocks for pages made by code, drawn with the interface's pictures (content/ui_art):
// glass panels, pill and round buttons, icons, bars and labels, in canvas units (1080 high).
// Positions are anchored positions relative to the anchors' reference point.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace widgets {

struct Placement {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

// Clicks of a page's buttons go to `route(name of the button)`.
using Route = std::function<void(const std::string&)>;

// Anchored to every edge of its parent.
inline Placement Stretch() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
inline Placement At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, position, size}; }

inline const glm::vec4 kGold{1.0f, 0.84f, 0.36f, 1.0f};
inline const glm::vec4 kDanger{1.0f, 0.38f, 0.28f, 1.0f};
inline const glm::vec4 kShade{0.01f, 0.02f, 0.03f, 0.62f};

engine::RectTransform* Element(const std::string& name, engine::GameObject* parent, const Placement& at);
// A plain coloured rectangle (shades, flashes).
engine::Image* Panel(const std::string& name, engine::GameObject* parent, const Placement& at, glm::vec4 color);
// A picture of the catalogue by name; nine-sliced when the picture has borders. Takes no pointers.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, const Placement& at, std::string_view sprite);
// Dark translucent glass with rounded corners.
engine::Image* Glass(const std::string& name, engine::GameObject* parent, const Placement& at);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const Placement& at, const std::string& text,
                    int fontSize, glm::vec4 color = glm::vec4(1.0f), engine::FontStyle style = engine::FontStyle::Normal,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A raised pill button ("green", "orange", "blue", "red", "grey", "glass") with a bold caption
// and an icon ("retry", "next", ...) to its left when given; `route` may be empty (listeners added later).
engine::Button* PillButton(const std::string& name, engine::GameObject* parent, const Placement& at, const std::string& caption,
                           std::string_view color, const Route& route, std::string_view icon = {});
// A round face of `diameter` with an icon on it, taking pointers (for controls of their own).
engine::Image* RoundIcon(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position, float diameter,
                         std::string_view color, std::string_view icon);
// A round button of `diameter` with an icon on it; `route` may be empty (listeners added later).
engine::Button* RoundButton(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                            float diameter, std::string_view color, std::string_view icon, const Route& route);
// A framed progress bar; returns its fill (filled horizontally, tinted `color`, full).
engine::Image* Bar(const std::string& name, engine::GameObject* parent, const Placement& at, glm::vec4 color);

}  // namespace widgets
