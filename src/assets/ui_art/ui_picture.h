// A generated interface picture and how it stretches.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace content::ui_art {

struct UiPicture {
    engine::Bitmap image;
    // Nine-slice insets in pixels, in engine::Sprite::border order: left, bottom, right, top.
    // All 0 for a picture that is drawn whole.
    glm::vec4 border{0};
};

}  // namespace content::ui_art
