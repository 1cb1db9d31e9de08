// Claw scratches over the player's view after a bite: torn red gashes on transparent, drawn
// across the whole screen. Each variant has its own set of claws.
#pragma once

#include "engine/render/image.h"

namespace content::ui_art {

inline constexpr int kScratchCount = 3;

// [Limit: 1 <= variant <= kScratchCount (others give 1); size >= 64]
engine::Bitmap MakeClawScratch(int variant, int size);

}  // namespace content::ui_art
