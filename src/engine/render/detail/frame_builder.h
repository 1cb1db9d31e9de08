// Works out a FrameDesc from the live drawing components, the scene settings, the screen and
// the quality level. Shared by every backend, so what is culled is the same with or without GL.
#pragma once

#include "engine/render/frame.h"

namespace engine::detail {

class StillCasters;

// Fills `frame` (all but its overlay) for the current state of the scene; `still` carries the
// kept shadow map's casters from frame to frame.
void BuildFrame(FrameDesc& frame, StillCasters& still);

}  // namespace engine::detail
