// SDL2 events to the engine's input events (the desktop backend of the input module).
#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/input/input_event.h"

namespace engine::detail {

// `windowSize` is in SDL window units and `drawableSize` in pixels (they differ on high-dpi
// screens). Returns false for events that carry no input (and for key repeats and the mouse
// events SDL makes up from touches, which arrive as touches already).
bool TranslateSdlEvent(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize, InputEvent& out);

}  // namespace engine::detail
