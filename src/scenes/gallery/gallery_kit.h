// Building blocks of the UI gallery's shots: a stage (camera and canvas), laid-out pictures,
// labels, panels and buttons from the interface's pictures. Positions and sizes are canvas
// units (1080 high); `anchor` is where in the parent the element's centre is measured from.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content::ui_art::gallery {

// A camera clearing to a dark colour, a canvas, a landscape backdrop under dark glass and a
// title strip; returns the canvas object.
engine::GameObject* Stage(std::string_view title, int backdropLevel = 1);

engine::RectTransform* Box(engine::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Stretched over the parent, less `inset` on each side.
engine::RectTransform* Fill(engine::GameObject* parent, const char* name, float inset = 0);

// A picture of the catalogue; sliced when the picture has borders.
engine::Image* Picture(engine::GameObject* parent, std::string_view sprite, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
engine::Text* Label(engine::GameObject* parent, std::string_view text, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    int fontSize, engine::TextAnchor align = engine::TextAnchor::MiddleCenter, glm::vec4 color = glm::vec4(1),
                    engine::FontStyle style = engine::FontStyle::Normal);
// A dark glass panel with an optional heading at its top.
engine::GameObject* Panel(engine::GameObject* parent, std::string_view heading, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size);
// A raised button of the given picture with a bold label (and an icon to its left when given).
engine::Button* LabelButton(engine::GameObject* parent, std::string_view sprite, std::string_view label, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, std::string_view icon = {});
// Runs `action` before the shot's first frame, once everything has woken and been laid out
// (for what needs live UI: pointers held down, scroll positions, animations started).
void RunAtStart(engine::GameObject* owner, std::function<void()> action);
// A pointer (id `pointer`) pressed on the element's centre and held there, or dragged to
// `offset` canvas units from it.
void HoldPointer(engine::RectTransform* element, int pointer, glm::vec2 offset = {0, 0});
// A round button with an icon on it.
engine::Button* IconButton(engine::GameObject* parent, std::string_view color, std::string_view icon, glm::vec2 anchor,
                           glm::vec2 position, float size);

}  // namespace content::ui_art::gallery
