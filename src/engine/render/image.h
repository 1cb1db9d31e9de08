// A picture in memory, and writing it as PNG (screenshots).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

// Writes the image as an 8-bit RGBA PNG. False (and an error line naming the file) when the
// image is empty or the file cannot be written.
bool SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
