// Writing pictures as PNG files: a developer's tool for looking at generated pictures.
#pragma once

#include <filesystem>
#include <string>

#include "content/ui_art/pixel_image.h"

namespace content::ui_art {

// Writes `image` to `path`. On failure returns false and says why in `error`.
bool WritePng(const PixelImage& image, const std::filesystem::path& path, std::string& error);

}  // namespace content::ui_art
