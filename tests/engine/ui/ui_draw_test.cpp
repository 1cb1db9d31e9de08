// What the UI hands the renderer: fills, nine-slices, text quads, clipping and group alpha.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/detail/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/detail/ui_draw.h"
#include "engine/ui/ui_system.h"
#include "support/fixtures.h"

using namespace engine;

namespace {

// Builds a canvas with a few elements, turns it into a draw list and checks vertices, indices and
// commands against sizes worked out by hand. The fixture's 1920 x 1080 screen makes one canvas
// unit one pixel, so expected positions are plain units around the centre (960, 540) unless a test
// changes the screen. Draw lays out and builds a fresh list on each call, so a property changed
// between two calls shows in the second. The tests at the end leave the canvas aside for UTF-8
// decoding and a font atlas of their own.
float TriangleArea(const UiDrawList& list) {
    float area = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        glm::vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                  c = list.vertices[list.indices[i + 2]].position;
        // The absolute value lets either winding count; overlapping triangles count twice, so a
        // fill that overlaps itself misses its expected area.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class UiDrawTest : public testing_support::EngineTest {
protected:
    UiDrawTest() {
        UiSystem::Get().SetScreen({1920, 1080});
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
    }
    // The tests rely on the default anchors centring the element on the canvas: a width of 200
    // spans x 860 to 1060.
    template <class T>
    T* Element(glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("e", (parent ? parent : root)->transform());
        go->AddComponent<RectTransform>()->sizeDelta = size;
        return go->AddComponent<T>();
    }
    UiDrawList Draw() {
        UiSystem::Get().Layout();
        UiDrawList list;
        BuildUiDrawList(UiSystem::Get().canvases(), list);
        return list;
    }
    GameObject* root;
};

TEST_F(UiDrawTest, FillsCoverTheirShareOfTheRect) {
    auto* img = Element<Image>({200, 100});
    img->type = Image::Type::Filled;
    struct Case { Image::FillMethod method; int origin; float amount; } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f}, {Image::FillMethod::Horizontal, 1, 0.6f}, {Image::FillMethod::Vertical, 0, 0.5f},
        {Image::FillMethod::Radial360, 0, 0.25f},  {Image::FillMethod::Radial360, 2, 0.5f},  {Image::FillMethod::Radial360, 0, 1.0f},
        {Image::FillMethod::Radial360, 0, 0.0f}};
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        // The tolerance is 1 percent of the whole rect, so a quarter fill must land within 200 of
        // 5000 and the zero amount must draw next to nothing.
        EXPECT_NEAR(TriangleArea(Draw()), 200 * 100 * c.amount, 200 * 100 * 0.01f)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // A horizontal fill from the left keeps the left edge.
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 0;
    img->fillAmount = 0.5f;
    UiDrawList list = Draw();
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : list.vertices) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(minX, 960 - 100, 0.01f);
    EXPECT_NEAR(maxX, 960, 0.01f);
}

TEST_F(UiDrawTest, RadialFillFromTheBottomClockwiseSweepsTheLeftSideFirst) {
    auto* img = Element<Image>({100, 100});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0.25f;
    UiDrawList list = Draw();
    // A quarter sweep clockwise from the bottom fills the lower left quadrant, so nothing may pass
    // the centre at x 960.
    for (const auto& v : list.vertices) EXPECT_LE(v.position.x, 960.01f) << "clockwise from the bottom goes left";
}

TEST_F(UiDrawTest, GroupAlphaAndHiddenElementsReachTheColours) {
    auto* img = Element<Image>({50, 50});
    img->color = {1, 0, 0, 0.8f};
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    UiDrawList list = Draw();
    ASSERT_FALSE(list.vertices.empty());
    // The image's own 0.8 times the group's 0.5.
    EXPECT_NEAR(list.vertices[0].color.a, 0.4f, 1e-5f);
    img->SetEnabled(false);
    EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(UiDrawTest, TextIsLaidOutInsideItsRectAtTheScreensPixelSize) {
    UiSystem::Get().SetScreen({1280, 720});
    auto* t = Element<Text>({600, 200});
    t->text = "Hunt the raptors before they escape into the trees";
    t->fontSize = 40;
    UiDrawList list = Draw();
    // At four vertices a letter this asks for more than 30 quads; the sentence has 42 letters.
    ASSERT_GT(list.vertices.size(), 4u * 30);
    EXPECT_EQ(list.commands.front().texture, kFontAtlasTexture);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : list.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    // The 600 x 200 rect at the centre of a 1280 x 720 screen is 400 x 133 pixels.
    EXPECT_GE(lo.x, 640 - 200 - 1);
    EXPECT_LE(hi.x, 640 + 200 + 1);
    // Size 40 is about 27 pixels on this screen (40 x 720 / 1080), so more than 40 takes a second
    // line.
    EXPECT_GT(hi.y - lo.y, 40.0f) << "the sentence wraps onto more than one line";
    EXPECT_TRUE(FontAtlas::Shared().dirty() || FontAtlas::Shared().generation() > 0);
}

TEST_F(UiDrawTest, MaskClipsChildrenToItsRect) {
    auto* viewport = Element<Image>({300, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    auto* child = Element<Image>({1000, 50}, viewport->gameObject());
    (void)child;
    UiDrawList list = Draw();
    // The mask leaves the viewport's own image unclipped and clips its child, so the two can't
    // share a command.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].clip);
    EXPECT_TRUE(list.commands[1].clip);
    EXPECT_NEAR(list.commands[1].clipRect.width, 300, 0.01f);
}

TEST(Utf8Test, DecodesAndReplacesBadBytes) {
    std::string s = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA6\x96\xFF";
    size_t i = 0;
    // NextCodepoint advances i itself, so it must step past the bad byte too or the loop would
    // never end.
    std::vector<std::uint32_t> cps;
    while (i < s.size()) cps.push_back(NextCodepoint(s, i));
    EXPECT_EQ(cps, (std::vector<std::uint32_t>{'A', 0xE9, 0x20AC, 0x1F996, 0xFFFD}));
}

}  // namespace

// The atlas starts small and doubles when full; a glyph made before still reads its own coverage
// through its moved V coordinates, and at full height a fill clears it.
TEST(FontAtlasTest, GrowsKeepingEveryGlyphsPixelsThenClearsAtFullHeight) {
    FontAtlas atlas;
    ASSERT_TRUE(atlas.LoadFont(FontStyle::Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    // UVs are fractions of the current height, so pass a glyph fetched since the last growth;
    // rounding undoes float error at the pixel edges.
    auto coverageAt = [&](const Glyph& g) {
        const int x0 = static_cast<int>(std::lround(g.uvMin.x * FontAtlas::kWidth)), y0 = static_cast<int>(std::lround(g.uvMin.y * atlas.height()));
        const int x1 = static_cast<int>(std::lround(g.uvMax.x * FontAtlas::kWidth)), y1 = static_cast<int>(std::lround(g.uvMax.y * atlas.height()));
        std::vector<std::uint8_t> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(atlas.pixels()[static_cast<size_t>(y) * FontAtlas::kWidth + x]);
        return out;
    };
    const Glyph first = *atlas.GetGlyph(FontStyle::Bold, 120, 'W');
    const std::vector<std::uint8_t> before = coverageAt(first);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(atlas.height(), FontAtlas::kFirstHeight);

    std::uint32_t letter = 'A';
    // Each pass asks for a new letter, so the atlas keeps filling until its first growth ends the
    // loop.
    for (; atlas.height() == FontAtlas::kFirstHeight; ++letter) atlas.GetGlyph(FontStyle::Bold, 120 + static_cast<int>(letter % 7), letter);
    EXPECT_EQ(atlas.height(), FontAtlas::kFirstHeight * 2);
    EXPECT_EQ(atlas.pixels().size(), static_cast<size_t>(FontAtlas::kWidth) * atlas.height());
    // The glyph is fetched again because doubling the height halves its V coordinates; the old
    // copy would read the wrong rows.
    EXPECT_EQ(coverageAt(*atlas.GetGlyph(FontStyle::Bold, 120, 'W')), before);
    EXPECT_EQ(atlas.generation(), 0u);

    for (; atlas.generation() == 0; ++letter) atlas.GetGlyph(FontStyle::Bold, 200 + static_cast<int>(letter % 50), letter);
    EXPECT_EQ(atlas.height(), FontAtlas::kMaxHeight);
}
