// The program's icon for desktop menus: a three-toed track under a rifle scope's reticle on a
// rounded dusk-coloured tile. Drawn by code at any size (the install ships 48, 128 and 256 px).
#pragma once

#include "engine/render/image.h"

namespace content::ui_art {

engine::Bitmap MakeAppIcon(int size);

}  // namespace content::ui_art
