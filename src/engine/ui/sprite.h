// A picture for UI images: a region of a texture, with an optional nine-slice border.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    TextureHandle texture;  // none: a plain white picture
    glm::vec2 uvMin{0, 0};
    glm::vec2 uvMax{1, 1};
    glm::vec2 pixelSize{0, 0};      // the picture's own size, for native sizing and slicing
    glm::vec4 border{0, 0, 0, 0};   // nine-slice insets in pixels: left, bottom, right, top
};

}  // namespace engine
