/*
 * Encodes a Bitmap as PNG through stb_image_write, either straight into a file or into a byte
 * string. Both paths first check that the pixel buffer holds exactly width x height x 4 bytes,
 * because stb reads that many through a bare pointer.
 */
#include "engine/render/image.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/log.h"

namespace engine {

bool SavePng(const Bitmap& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4u) {
        Debug::LogError("SavePng " + file.string() + ": no picture to write");
        return false;
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Debug::LogError("SavePng " + file.string() + ": cannot write the file");
        return false;
    }
    return true;
}

std::string EncodePng(const Bitmap& image) {
    std::string bytes;
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4u) return bytes;
    // stb passes &bytes back as `out` with each piece of encoded output; appending joins the
    // pieces in order, however many calls it takes.
    stbi_write_png_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<const char*>(data), size); },
                           &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return bytes;
}

}  // namespace engine
