// Deferred textures: pixels made only when a backend asks, made again after being freed, and a
// source of the wrong size drawn white with an error.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using engine::Textures::Data;

TEST(DeferredTexture, PixelsAreMadeOnDemandFreedOnUploadAndMadeAgain) {
    int calls = 0;
    const engine::TextureHandle t = engine::Textures::Deferred(2, 1, [&calls] {
        ++calls;
        return std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
    ASSERT_TRUE(t);
    EXPECT_EQ(engine::Textures::Size(t), glm::ivec2(2, 1));
    EXPECT_TRUE(engine::Textures::Find(t)->pixels.empty());
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(engine::Textures::WithPixels(t)->pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(engine::Textures::WithPixels(t)->pixels.size(), 8u);
    EXPECT_EQ(calls, 1);
    engine::Textures::Uploaded(t);  // freed even though this run keeps other textures' copies
    EXPECT_TRUE(engine::Textures::Find(t)->pixels.empty());
    EXPECT_EQ(engine::Textures::WithPixels(t)->pixels.size(), 8u);
    EXPECT_EQ(calls, 2);

    // Pixels set by Update are the texture's own from then on.
    const std::vector<std::uint8_t> mine{9, 9, 9, 9, 8, 8, 8, 8};
    ASSERT_TRUE(engine::Textures::Update(t, mine));
    engine::Textures::Uploaded(t);
    EXPECT_EQ(engine::Textures::WithPixels(t)->pixels, mine);
    EXPECT_EQ(calls, 2);
    engine::Textures::Destroy(t);
}

TEST(DeferredTexture, ASourceOfTheWrongSizeIsAnErrorAndLeavesNoPixels) {
    engine::LogCapture log;
    const engine::TextureHandle t = engine::Textures::Deferred(2, 2, [] { return std::vector<std::uint8_t>(4, 255); });
    EXPECT_TRUE(engine::Textures::WithPixels(t)->pixels.empty());
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
    EXPECT_FALSE(engine::Textures::Deferred(0, 4, [] { return std::vector<std::uint8_t>(); }));
    engine::Textures::Destroy(t);
}

}  // namespace
