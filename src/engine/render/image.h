// A picture in memory (screenshots, generated textures), and writing it as PNG.
//
// Named Bitmap, not Image: engine::Image is the UI's picture element (ui/image.h), and both
// headers are often needed together.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel, straight alpha

    Bitmap() = default;
    // All pixels transparent black. [Limit: width, height >= 0]
    Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    // [Limit: 0 <= x < width, 0 <= y < height]
    glm::u8vec4 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Writes the bitmap as an 8-bit RGBA PNG. False (and an error line naming the file) when the
// bitmap is empty or the file cannot be written.
bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file);
// The bitmap as the bytes of an 8-bit RGBA PNG file; empty when the bitmap is.
std::string EncodePng(const Bitmap& bitmap);

}  // namespace engine
