// Works out a FrameDesc from the live drawing components, the scene settings, the screen and
// the quality level. Shared by every backend, so what is culled is the same with or without GL.
#pragma once

#include "engine/render/frame.h"

namespace engine::detail {

// Fills `frame` (all but its overlay) for the current state of the scene.
void BuildFrame(FrameDesc& frame);

}  // namespace engine::detail
