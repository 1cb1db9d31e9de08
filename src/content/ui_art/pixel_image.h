// A picture made on the CPU: RGBA8 with straight (not premultiplied) alpha, row 0 at the top,
// rows packed at width × 4 bytes. This is what the renderer uploads as a texture.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace content::ui_art {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4 bytes: r, g, b, a

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    // [Limit: 0 <= x < width, 0 <= y < height]
    glm::u8vec4 At(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace content::ui_art
