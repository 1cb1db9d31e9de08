// The reticles of the fifteen sniper scopes, painted on the scope's 1000 × 1000 design grid.
#pragma once

#include "assets/ui_art/painter.h"

namespace content::ui_art {

// Paints gun `gunId`'s reticle centred at `centre` in a lens of `lensRadius` design units.
void PaintReticle(Painter& p, int gunId, glm::vec2 centre, float lensRadius);

}  // namespace content::ui_art
