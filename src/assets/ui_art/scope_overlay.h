// The sniper scope overlay, one per sniper gun: an opaque black surround with a round lens
// cut-out, a soft dark lens edge and vignette, faint coating glints, and the gun's reticle.
// The picture is square and fills the screen's height; the page fills the sides with black.
#pragma once

#include "engine/render/image.h"

namespace content::ui_art {

inline constexpr int kScopeCount = 15;

// [Limit: 1 <= gunId <= 15; size >= 64] Other ids give gun 1's scope.
engine::Bitmap MakeScopeOverlay(int gunId, int size);

}  // namespace content::ui_art
