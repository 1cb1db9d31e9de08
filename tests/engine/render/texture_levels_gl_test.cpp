// A picture that can be read again, drawn small through the overlay, is kept on the GPU
// without the mip levels the draw never samples: it must look as the picture with all its
// levels does, and drawn at full size later, get them back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/backends.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace {

constexpr int kSide = 128;

// One-texel checks over a gradient: every mip level looks different from the one above.
std::vector<std::uint8_t> Picture() {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4];
            p[0] = (x + y) % 2 ? 255 : 0;
            p[1] = static_cast<std::uint8_t>(x * 2);
            p[2] = static_cast<std::uint8_t>(y * 2);
            p[3] = 255;
        }
    }
    return rgba;
}

// The largest difference of any channel between the squares of `side` pixels at (0, 0) and at
// (`side` + 8, 0) of the frame.
int LargestDifference(const engine::Bitmap& shot, int side) {
    int largest = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int c = 0; c < 3; ++c) {
                const size_t row = static_cast<size_t>(y) * static_cast<size_t>(shot.width);
                const int a = shot.rgba[(row + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)];
                const int b = shot.rgba[(row + static_cast<size_t>(x + side + 8)) * 4 + static_cast<size_t>(c)];
                largest = std::max(largest, std::abs(a - b));
            }
        }
    }
    return largest;
}

TEST(TextureLevelsGlTest, APictureDrawnSmallLooksAsWithAllItsLevelsAndGetsThemBackAtFullSize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    engine::Window window;
    if (!window.Open({"texture levels", 2 * kSide + 8, kSide, false, false})) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    engine::Engine engine;
    engine::RenderSystem render(engine::CreateGLBackend());
    const engine::TextureOptions mipmapped{.mipmaps = true};
    const engine::TextureHandle whole = engine::Textures::Create(kSide, kSide, Picture(), mipmapped);
    const engine::TextureHandle deferred = engine::Textures::Deferred(kSide, kSide, Picture, mipmapped);
    auto shot = [&](int side) {
        const glm::vec2 square(static_cast<float>(side));
        render.overlay().AddQuad(whole, {0, 0}, square, {0, 0}, {1, 1}, glm::vec4(1.0f));
        render.overlay().AddQuad(deferred, {side + 8.0f, 0}, {side + 8.0f + square.x, square.y}, {0, 0}, {1, 1}, glm::vec4(1.0f));
        engine.Frame(1.0f / 60.0f);
        engine::Bitmap frame;
        EXPECT_TRUE(render.ReadPixels(frame));
        return frame;
    };
    EXPECT_LE(LargestDifference(shot(kSide / 4), kSide / 4), 2) << "at a quarter";
    EXPECT_LE(LargestDifference(shot(kSide), kSide), 2) << "at full size after a quarter";
    engine::Textures::Destroy(whole);
    engine::Textures::Destroy(deferred);
}

}  // namespace
