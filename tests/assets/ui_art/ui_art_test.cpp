// The interface's pictures: every catalogue entry at its size, shapes transparent outside,
// the scopes all different, slices that fit, and sprites made from them.
#include "assets/ui_art/ui_art.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/ui_art/ui_sprites.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

using namespace content::ui_art;

namespace {

class UiArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UiArt::PaintAll(); }
    static const engine::Bitmap& Image(const std::string& name) { return UiArt::Get(name).image; }
    // Alpha at a point given in 0..1 of the picture's width and height.
    static int AlphaAt(const std::string& name, float fx, float fy) {
        const engine::Bitmap& b = Image(name);
        return b.At(static_cast<int>(fx * (b.width - 1)), static_cast<int>(fy * (b.height - 1))).a;
    }
};

TEST_F(UiArtTest, EveryPictureHasItsSizeAndSlicesThatFit) {
    for (const UiArt::Entry& e : UiArt::Catalogue()) {
        SCOPED_TRACE(e.name);
        const UiPicture& p = UiArt::Get(e.name);
        ASSERT_EQ(p.image.width, e.width);
        ASSERT_EQ(p.image.height, e.height);
        ASSERT_EQ(p.image.rgba.size(), static_cast<size_t>(e.width) * e.height * 4);
        EXPECT_GE(glm::min(glm::min(p.border.x, p.border.y), glm::min(p.border.z, p.border.w)), 0.0f);
        EXPECT_LT(p.border.x + p.border.z, static_cast<float>(e.width));
        EXPECT_LT(p.border.y + p.border.w, static_cast<float>(e.height));
    }
    for (const char* name : {"icon_pause", "scope_15", "scratch_3", "level_thumb_20", "star_gold", "panel_toast", "countdown_ring"}) {
        EXPECT_NE(UiArt::Find(name), nullptr) << name;
    }
}

TEST_F(UiArtTest, ShapesAreTransparentOutsideAndSolidInside) {
    struct Case {
        const char* name;
        glm::vec2 inside, outside;
    } cases[] = {
        {"icon_pause", {0.35f, 0.5f}, {0.5f, 0.5f}},  // a bar; the gap between the bars
        {"icon_lock", {0.3f, 0.75f}, {0.02f, 0.02f}},
        {"icon_coin", {0.5f, 0.3f}, {0.03f, 0.97f}},
        {"star_gold", {0.5f, 0.55f}, {0.1f, 0.9f}},
        {"button_green_pill", {0.5f, 0.4f}, {0.005f, 0.005f}},
        {"countdown_ring", {0.5f, 0.06f}, {0.5f, 0.5f}},  // the ring at the top; its hollow middle
        {"level_thumb_7", {0.5f, 0.5f}, {0.0f, 0.0f}},    // the rounded corner
        {"scope_3", {0.02f, 0.02f}, {0.62f, 0.62f}},      // the black surround; the clear lens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlphaAt(c.name, c.inside.x, c.inside.y), 255);
        EXPECT_EQ(AlphaAt(c.name, c.outside.x, c.outside.y), 0);
    }
    // Icons are white glyphs, to be tinted.
    glm::u8vec4 bar = Image("icon_pause").At(90, 128);
    EXPECT_EQ(bar, glm::u8vec4(255, 255, 255, 255));
}

TEST_F(UiArtTest, EachSniperRifleHasItsOwnScopeAndEachLevelItsOwnThumbnail) {
    // Pixels as strings: comparing byte vectors trips a false GCC 12 overread warning at -O3.
    auto pixels = [](const std::string& name) {
        const std::vector<std::uint8_t>& rgba = Image(name).rgba;
        return std::string(rgba.begin(), rgba.end());
    };
    std::set<std::string> scopes, thumbs;
    for (int i = 1; i <= 15; ++i) scopes.insert(pixels("scope_" + std::to_string(i)));
    for (int i = 1; i <= 20; ++i) thumbs.insert(pixels("level_thumb_" + std::to_string(i)));
    EXPECT_EQ(scopes.size(), 15u);
    EXPECT_EQ(thumbs.size(), 20u);
}

TEST_F(UiArtTest, SpritesAreTexturesOfThePicturesWithEdgeColourBledOut) {
    auto sprite = UiSprite("icon_pause");
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite, UiSprite("icon_pause"));  // made once
    const engine::Textures::Data* data = engine::Textures::Find(sprite->texture);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(glm::ivec2(data->width, data->height), glm::ivec2(256, 256));
    EXPECT_TRUE(data->options.mipmaps);
    // Alpha is the picture's; a transparent pixel beside a painted one carries a colour.
    const engine::Bitmap& picture = Image("icon_pause");
    size_t bled = 0;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        ASSERT_EQ(data->pixels[i + 3], picture.rgba[i + 3]);
        bled += picture.rgba[i + 3] == 0 && (data->pixels[i] | data->pixels[i + 1] | data->pixels[i + 2]) != 0;
    }
    EXPECT_GT(bled, 0u);
    EXPECT_EQ(UiSprite("button_green_pill")->border, UiArt::Get("button_green_pill").border);

    engine::LogCapture log;
    auto missing = UiSprite("icon_no_such_thing");
    EXPECT_TRUE(missing->texture);
    EXPECT_TRUE(log.ContainsPart("no picture called \"icon_no_such_thing\""));
}

TEST_F(UiArtTest, PreparedAheadSpritesAreTheSameAsOnesMadeOnDemand) {
    auto before = UiSprite("icon_pause");  // made on demand, kept
    PrepareUiSprites();
    PrepareUiSprites({"scope_7"});  // left out of the warm-up: named
    EXPECT_EQ(UiSprite("icon_pause"), before);
    for (const char* name : {"icon_home", "button_green_pill", "scope_7"}) {
        SCOPED_TRACE(name);
        auto sprite = UiSprite(name);
        const engine::Textures::Data* data = engine::Textures::Find(sprite->texture);
        ASSERT_NE(data, nullptr);
        const UiPicture& picture = UiArt::Get(name);  // painted again: the same picture
        EXPECT_EQ(glm::ivec2(data->width, data->height), glm::ivec2(picture.image.width, picture.image.height));
        EXPECT_EQ(sprite->border, picture.border);
        size_t bled = 0;
        for (size_t i = 0; i < picture.image.rgba.size(); i += 4) {
            ASSERT_EQ(data->pixels[i + 3], picture.image.rgba[i + 3]);
            bled += picture.image.rgba[i + 3] == 0 && (data->pixels[i] | data->pixels[i + 1] | data->pixels[i + 2]) != 0;
        }
        EXPECT_GT(bled, 0u);
    }
}

// Developer option: PRIMEVAL_UI_ART_DUMP=<dir> writes every picture there as PNG.
TEST_F(UiArtTest, DumpsEveryPictureWhenAsked) {
    const char* dir = std::getenv("PRIMEVAL_UI_ART_DUMP");
    if (!dir) GTEST_SKIP() << "set PRIMEVAL_UI_ART_DUMP to a folder to look at the pictures";
    EXPECT_EQ(UiArt::DumpPng(dir), static_cast<int>(UiArt::Catalogue().size()));
}

}  // namespace
