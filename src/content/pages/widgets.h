// Building blocks for pages made by code: rect-transformed panels, texts and buttons, in canvas
// units (1080 high). Positions are anchored positions relative to the anchors' reference point.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace widgets {

struct Placement {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

// Anchored to every edge of its parent.
inline Placement Stretch() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
inline Placement At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, position, size}; }

engine::RectTransform* Element(const std::string& name, engine::GameObject* parent, const Placement& at);
engine::Image* Panel(const std::string& name, engine::GameObject* parent, const Placement& at, glm::vec4 color);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const Placement& at, const std::string& text,
                    int fontSize, glm::vec4 color = glm::vec4(1.0f));
// A coloured button with a centred caption; clicks go to `route(name)`.
engine::Button* TextButton(const std::string& name, engine::GameObject* parent, const Placement& at, const std::string& caption,
                           glm::vec4 color, std::function<void(const std::string&)> route);

}  // namespace widgets
