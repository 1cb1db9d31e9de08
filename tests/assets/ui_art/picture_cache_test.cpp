// The interface pictures' cache: exact round trips, damaged files painted again, sprites read
// from it, and nothing cached while it is off.
#include "assets/ui_art/picture_cache.h"

#include <cstring>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "assets/ui_art/ui_art.h"
#include "assets/ui_art/ui_sprites.h"
#include "engine/core/log.h"
#include "engine/platform/cache_files.h"
#include "engine/render/texture.h"
#include "support/fixtures.h"

using namespace content::ui_art;

namespace {

// A picture of the catalogue entry's size, every pixel `rgba`.
ReadyPicture Filled(std::string_view name, glm::u8vec4 rgba) {
    // The entry is used unchecked, so the name must be in the catalogue. The four border values
    // differ, so that a mixed-up order would show.
    const UiArt::Entry* entry = UiArt::Find(name);
    ReadyPicture p;
    p.size = {entry->width, entry->height};
    p.border = {1.5f, 2.0f, 3.0f, 4.25f};
    for (int i = 0; i < entry->width * entry->height; ++i) p.rgba.insert(p.rgba.end(), {rgba.r, rgba.g, rgba.b, rgba.a});
    return p;
}

// Gives each test a cache in its own temporary folder. The root is set outside the fixture's own
// state, so TearDown clears it, which turns the cache off before dir_ is destroyed.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { SetPictureCacheRoot(dir_ / "ui-pictures"); }
    void TearDown() override { SetPictureCacheRoot({}); }
    // Where the cache is expected to keep a picture: the build id is a folder of its own, so
    // another build's pictures are not found here.
    std::filesystem::path FileOf(const std::string& name) const {
        return dir_ / "ui-pictures" / engine::cache_files::ProgramBuildId() / (name + ".pic");
    }

    testing_support::TempDir dir_;
};

TEST_F(PictureCacheTest, AStoredPictureReadsBackExactly) {
    ReadyPicture stored = Filled("icon_pause", {10, 20, 30, 0});
    // A step of 7 over 4-byte pixels reaches all four channels in turn (bytes 0, 7, 14 and 21 are
    // red, alpha, blue and green). Many pixels keep a colour under zero alpha, which must survive
    // as well.
    for (size_t i = 0; i < stored.rgba.size(); i += 7) stored.rgba[i] = static_cast<std::uint8_t>(i);
    StoreCachedPicture("icon_pause", stored);
    ASSERT_TRUE(std::filesystem::exists(FileOf("icon_pause")));
    const std::optional<ReadyPicture> read = LoadCachedPicture("icon_pause");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size, stored.size);
    EXPECT_EQ(read->border, stored.border);
    EXPECT_TRUE(read->rgba == stored.rgba);
}

TEST_F(PictureCacheTest, NothingIsCachedWhileOffOrForANameOutsideTheCatalogue) {
    SetPictureCacheRoot({});
    StoreCachedPicture("icon_pause", Filled("icon_pause", {1, 2, 3, 4}));
    EXPECT_FALSE(LoadCachedPicture("icon_pause"));
    EXPECT_FALSE(std::filesystem::exists(FileOf("icon_pause")));

    // With the cache on again, only the unknown name can be the reason that nothing is stored.
    SetPictureCacheRoot(dir_ / "ui-pictures");
    ReadyPicture odd = Filled("icon_pause", {1, 2, 3, 4});
    StoreCachedPicture("no_such_picture", odd);
    EXPECT_FALSE(LoadCachedPicture("no_such_picture"));
    // is_empty throws for a path that does not exist, so this also requires the build's folder to
    // have been made by now.
    EXPECT_TRUE(std::filesystem::is_empty(FileOf("x").parent_path()));
}

TEST_F(PictureCacheTest, SpritesAreReadFromTheCacheAndPaintedPicturesStoredInIt) {
    // A picture cached by an earlier run is what the sprite shows: it is not painted again.
    StoreCachedPicture("icon_coin", Filled("icon_coin", {255, 0, 0, 255}));
    // The picture has to be stored before the first UiSprite call for its name, since a sprite is
    // kept once made. Plain red with Filled's border cannot be taken for the real painting.
    const engine::Textures::Data* cached = engine::Textures::Find(UiSprite("icon_coin")->texture);
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(cached->pixels == Filled("icon_coin", {255, 0, 0, 255}).rgba);
    EXPECT_EQ(UiSprite("icon_coin")->border, glm::vec4(1.5f, 2.0f, 3.0f, 4.25f));

    // One painted now is stored as readied (edges bled), for the next run; its texture holds no
    // pixels until drawn, and then reads them back from the cache.
    PrepareUiSprites({"star_gold"});
    const std::optional<ReadyPicture> stored = LoadCachedPicture("star_gold");
    ASSERT_TRUE(stored);
    const engine::TextureHandle texture = UiSprite("star_gold")->texture;
    // Find reports the texture as it stands, while WithPixels fetches what is missing, so the
    // empty state is checked first.
    EXPECT_TRUE(engine::Textures::Find(texture)->pixels.empty());
    const engine::Textures::Data* painted = engine::Textures::WithPixels(texture);
    ASSERT_NE(painted, nullptr);
    EXPECT_TRUE(painted->pixels == stored->rgba);
    EXPECT_EQ(UiSprite("star_gold")->border, UiArt::Get("star_gold").border);
}

// One way to spoil a stored file: apply edits its bytes in memory, and problem is the part of the
// warning between the file's path and "; painted again".
struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> apply;
    const char* problem;
};

class DamagedPictureFile : public PictureCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPictureFile, IsAWarningAndPaintedAgain) {
    StoreCachedPicture("icon_pause", Filled("icon_pause", {9, 9, 9, 9}));
    std::vector<char> bytes(std::filesystem::file_size(FileOf("icon_pause")));
    std::ifstream(FileOf("icon_pause"), std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    GetParam().apply(bytes);
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // load below. The file is written anew, so a shortened picture leaves no old tail behind.
    std::ofstream(FileOf("icon_pause"), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    // Captured only from here, so that the single warning counted is the load's own.
    engine::LogCapture log;
    EXPECT_FALSE(LoadCachedPicture("icon_pause"));
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsPart(FileOf("icon_pause").string() + " " + GetParam().problem + "; painted again"));
    // Painting it again puts a sound file back.
    StoreCachedPicture("icon_pause", Filled("icon_pause", {9, 9, 9, 9}));
    EXPECT_TRUE(LoadCachedPicture("icon_pause"));
}

// The file ends in a 36-byte trailer: magic (8), width, height, border (16), checksum.
char* Trailer(std::vector<char>& bytes) { return bytes.data() + bytes.size() - 36; }
// Width follows the 8-byte magic. Trailer counts back from the end, so the bytes must still hold
// the whole 36-byte trailer.
void SetWidth(std::vector<char>& bytes, std::uint32_t width) { std::memcpy(Trailer(bytes) + 8, &width, 4); }

// Empty and FewBytes are shorter than the trailer itself, while PixelsCut loses one pixel from the
// front and keeps its trailer whole. Both wrong widths must be reported as another size, even
// 0xffffffff, whose byte count would not fit in 32 bits. CorruptPixel turns one 9 into an 8 and
// leaves length, magic and size as they were, so only the checksum can tell.
INSTANTIATE_TEST_SUITE_P(
    PictureCache, DamagedPictureFile,
    ::testing::Values(Damage{"Empty", [](std::vector<char>& b) { b.clear(); }, "is truncated"},
                      Damage{"FewBytes", [](std::vector<char>& b) { b.resize(20); }, "is truncated"},
                      Damage{"PixelsCut", [](std::vector<char>& b) { b.erase(b.begin(), b.begin() + 4); }, "is truncated"},
                      Damage{"ForeignFile", [](std::vector<char>& b) { Trailer(b)[0] = 'X'; }, "is not a picture cache file"},
                      Damage{"AnotherSize", [](std::vector<char>& b) { SetWidth(b, 255); }, "holds a picture of another size"},
                      Damage{"HugeSize", [](std::vector<char>& b) { SetWidth(b, 0xffffffffu); }, "holds a picture of another size"},
                      Damage{"CorruptPixel", [](std::vector<char>& b) { b[1000] ^= 1; },
                             "is corrupt"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
