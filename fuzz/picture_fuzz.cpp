// Downloaded pictures: any bytes decode to a picture within the caps, or to an error.
#include <string>
#include <string_view>

#include "engine/render/picture_decode.h"
#include "fuzz_support.h"

// Hands the bytes straight to the decoder, with no file between, and traps if a picture breaks the
// size rules or a failure gives no reason.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const engine::PictureLimits caps{1024, 512 * 512};
    const std::optional<engine::Bitmap> picture = engine::DecodePicture(std::string_view(reinterpret_cast<const char*>(data), size), error, caps);
    if (picture) {
        // Widened before multiplying, so the product cannot overflow an int. 1024 x 256 is exactly
        // 262,144 pixels and passes.
        if (picture->width <= 0 || picture->height <= 0 || picture->width > caps.maxSide || picture->height > caps.maxSide ||
            static_cast<long long>(picture->width) * picture->height > caps.maxPixels ||
            picture->rgba.size() != static_cast<size_t>(picture->width) * picture->height * 4)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
