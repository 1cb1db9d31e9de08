// Pictures from outside (downloaded adverts): PNG and JPEG only, recognised by their signature,
// with the size read from the header and checked against the caps before any pixel is decoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace engine {

struct PictureLimits {
    int maxSide = 4096;            // widest or tallest side, in pixels
    long long maxPixels = 4 << 20; // width × height (16 MB of RGBA)
};

// The picture as RGBA, rows from the top; none, with the reason in `error`, for anything else.
std::optional<Bitmap> DecodePicture(std::string_view bytes, std::string& error, PictureLimits limits = {});

}  // namespace engine
