// A picture for UI images: a region of a texture, with an optional nine-slice border.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace engine {

using TextureId = std::uint32_t;  // 0: no texture (a plain white picture)

struct Sprite {
    TextureId texture = 0;
    glm::vec2 uvMin{0, 0};
    glm::vec2 uvMax{1, 1};
    glm::vec2 pixelSize{0, 0};      // the picture's own size, for native sizing and slicing
    glm::vec4 border{0, 0, 0, 0};   // nine-slice insets in pixels: left, bottom, right, top
};

}  // namespace engine
