// Pieces of the in-level HUD that are not buttons: the assault crosshair, the hit marker and
// the on-screen joystick. White (or translucent white) so they can be tinted.
#pragma once

#include "engine/render/image.h"

namespace content::ui_art {

// Four thin lines around a gap with a centre dot, outlined dark for bright scenes.
engine::Bitmap MakeAssaultCrosshair(int size);
// Four short diagonal strokes around the centre, shown briefly on a hit.
engine::Bitmap MakeHitMarker(int size);
// The joystick's round base with direction marks, and its knob.
engine::Bitmap MakeJoystickBase(int size);
engine::Bitmap MakeJoystickKnob(int size);

}  // namespace content::ui_art
