// Pieces of the in-level HUD that are not buttons: the assault crosshair, the hit marker and
// the on-screen joystick. White (or translucent white) so they can be tinted.
#pragma once

#include "content/ui_art/pixel_image.h"

namespace content::ui_art {

// Four thin lines around a gap with a centre dot, outlined dark for bright scenes.
PixelImage MakeAssaultCrosshair(int size);
// Four short diagonal strokes around the centre, shown briefly on a hit.
PixelImage MakeHitMarker(int size);
// The joystick's round base with direction marks, and its knob.
PixelImage MakeJoystickBase(int size);
PixelImage MakeJoystickKnob(int size);

}  // namespace content::ui_art
