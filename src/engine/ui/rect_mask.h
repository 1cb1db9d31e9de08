// Restricts the drawing of every UI element below its object to that object's rectangle
// (axis-aligned bounds).
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
