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

}  // namespace engine
