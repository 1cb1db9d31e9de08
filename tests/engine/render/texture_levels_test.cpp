// Which mip levels an overlay draw samples (GL's choice: the most texels a pixel step spans,
// along x or along y), and the next level's pixels as glGenerateMipmap makes them.
#include "engine/render/detail/texture_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::detail::FinestSampledLevel;

struct LevelCase {
    const char* name;
    glm::vec2 drawn;   // the quad's size on screen, in pixels
    glm::ivec2 size;   // the picture's, in texels
    int finest;
};

class FinestSampledLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(FinestSampledLevelTest, OfAQuad) {
    const LevelCase& c = GetParam();
    const std::vector<engine::OverlayVertex> quad = {
        {{10, 20}, {0, 0}}, {{10 + c.drawn.x, 20}, {1, 0}}, {{10 + c.drawn.x, 20 + c.drawn.y}, {1, 1}}, {{10, 20 + c.drawn.y}, {0, 1}}};
    const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(FinestSampledLevel(quad, indices, c.size), c.finest);
}

INSTANTIATE_TEST_SUITE_P(Draws, FinestSampledLevelTest,
                         ::testing::Values(LevelCase{"AtItsSize", {256, 256}, {256, 256}, 0},
                                           LevelCase{"Magnified", {600, 300}, {256, 256}, 0},
                                           LevelCase{"AButtonAtAQuarter", {68, 68}, {256, 256}, 1},
                                           LevelCase{"AtAnEighth", {32, 32}, {256, 256}, 3},
                                           LevelCase{"StretchedWideButSquashed", {512, 60}, {256, 256}, 2},
                                           LevelCase{"AWidePicture", {96, 100}, {384, 100}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FinestSampledLevel, NoCoveringTriangleSamplesNothing) {
    const std::vector<engine::OverlayVertex> line = {{{0, 0}, {0, 0}}, {{5, 5}, {1, 1}}, {{10, 10}, {1, 0}}};
    EXPECT_EQ(FinestSampledLevel(line, std::vector<std::uint32_t>{0, 1, 2}, {64, 64}), engine::detail::kNoLevel);
    EXPECT_EQ(FinestSampledLevel(line, std::vector<std::uint32_t>{0, 1, 7}, {64, 64}), engine::detail::kNoLevel);  // out of range
}

TEST(HalvedRgba, AveragesTwoByTwoAndKeepsOddEdges) {
    // 3x2: the odd last column is averaged with itself.
    const std::vector<std::uint8_t> rgba = {0, 0, 0, 255, 100, 0, 0, 255, 40, 40, 40, 0,
                                            0, 0, 0, 255, 100, 0, 0, 255, 40, 40, 40, 0};
    int width = 3, height = 2;
    const std::vector<std::uint8_t> half = engine::detail::HalvedRgba(rgba, width, height);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(half, (std::vector<std::uint8_t>{50, 0, 0, 255}));
    int w = 1, h = 4;
    const std::vector<std::uint8_t> column = {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12};
    EXPECT_EQ(engine::detail::HalvedRgba(column, w, h), (std::vector<std::uint8_t>{2, 2, 2, 2, 10, 10, 10, 10}));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);
}

}  // namespace
