// Panels, buttons and bars: nine-sliced pictures whose corners keep their shape however the
// element stretches. Sizes are in pixels; the border insets come with each picture.
#pragma once

#include "assets/ui_art/ui_picture.h"

namespace content::ui_art {

enum class ButtonColor { Green, Blue, Orange, Red, Grey, Glass };
enum class ButtonShape { Pill, Rounded };

// A raised button: body with a bottom lip, top gloss, rim light and soft shadow.
UiPicture MakeButton(ButtonColor color, ButtonShape shape, int width, int height);
// A round button base for an icon on top.
UiPicture MakeCircleButton(ButtonColor color, int size);

// Dark translucent glass over the game view.
UiPicture MakeGlassPanel(int size, float cornerRadius);
// Light card for front-end pages.
UiPicture MakeLightPanel(int size, float cornerRadius);
// The dark pill behind a toast message.
UiPicture MakeToastPanel(int width, int height);
// A title strip across the top of a panel.
UiPicture MakeHeaderStrip(int width, int height);

// The frame of a progress bar and the fill that sits inside it at the same rectangle. The fill
// is white and glossy, to be tinted.
UiPicture MakeProgressFrame(int width, int height);
UiPicture MakeProgressFill(int width, int height);

// A white ring for an image with a radial fill, and the dim track behind it.
UiPicture MakeCountdownRing(int size);
UiPicture MakeCountdownTrack(int size);

}  // namespace content::ui_art
