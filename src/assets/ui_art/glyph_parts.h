// Pieces that several glyphs share, on the 100 × 100 icon grid.
#pragma once

#include "assets/ui_art/shape.h"

namespace content::ui_art {

// A triangle head whose tip is `size` ahead of `base` along `directionDeg`.
Shape ArrowHead(glm::vec2 base, float directionDeg, float size);
// An arc with an arrow head at its end, pointing the way the arc runs.
Shape CircularArrow(glm::vec2 centre, float radius, float width, float startDeg, float sweepDeg, float head);
// A rifle cartridge standing upright: `bottom` is the middle of its base.
Shape Cartridge(glm::vec2 bottom, float height);

}  // namespace content::ui_art
