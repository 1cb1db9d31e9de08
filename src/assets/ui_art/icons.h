// Icons: white glyphs with a soft dark shadow on transparent, to be tinted by the image colour
// (the shadow stays dark under any tint). Drawn on a 100 × 100 design grid and painted at the
// asked size, so they are crisp from 64 to 256 pixels. The coin is the one icon in colour.
#pragma once

#include <string_view>

#include "engine/render/image.h"
#include "assets/ui_art/shape.h"

namespace content::ui_art {

enum class Icon {
    Pause, Play, XRay, SlowMotion, Reload, ZoomIn, ZoomOut, Lock, Unlock, Star, StarOutline,
    SoundOn, SoundOff, Home, Menu, Retry, Next, Back, Close, Share, Video, Gift, Target, Heart,
    Bullet, Ammo, Fire, Check, Settings, Shop,
};
inline constexpr int kIconCount = static_cast<int>(Icon::Shop) + 1;

// "pause", "xray", "slow_motion", ...: the catalogue names are "icon_" + this.
std::string_view IconName(Icon icon);
// The glyph on the 100 × 100 design grid.
Shape IconGlyph(Icon icon);
// [Limit: size >= 8]
engine::Bitmap MakeIcon(Icon icon, int size);
// A gold coin with a three-toed dinosaur track embossed on its face.
engine::Bitmap MakeCoin(int size);
// A rating star in colour: bevelled gold when earned, a dark sunk socket when not.
engine::Bitmap MakeRatingStar(bool earned, int size);

}  // namespace content::ui_art
