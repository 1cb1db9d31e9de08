/*
 * Saves a PixelImage through stb_image_write and turns failures into a message that names the
 * path.
 */
#include "content/ui_art/png_file.h"

#include <stb_image_write.h>

namespace content::ui_art {

bool WritePng(const PixelImage& image, const std::filesystem::path& path, std::string& error) {
    if (image.empty()) {
        error = "cannot write an empty picture to " + path.string();
        return false;
    }
    // The last argument is the row length in bytes: 100 pixels make 400.
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = "could not write " + path.string();
        return false;
    }
    return true;
}

}  // namespace content::ui_art
