// Pieces of the in-level HUD that are not buttons: the assault crosshair, the hit marker, the
// on-screen joystick and the radar. White (or translucent white) so they can be tinted.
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
// The mini-map radar: a dark round screen with range rings, the player's arrow with its view
// cone (pointing up), and a marker blip (white, to be tinted).
engine::Bitmap MakeRadarBase(int size);
engine::Bitmap MakeRadarPlayer(int size);
engine::Bitmap MakeRadarBlip(int size);
// The damage direction marker: an arc along the top of a ring around the crosshair with an
// outward chevron at its middle (white, to be tinted; the HUD turns it toward the biter).
engine::Bitmap MakeDamageArc(int size);
// Red creeping in from the edges, clear in the middle: the flash when the player is hurt.
engine::Bitmap MakeDamageVignette(int size);

}  // namespace content::ui_art
