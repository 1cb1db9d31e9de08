// The desktop icon at the sizes the install ships: a rounded tile (clear corners, solid middle)
// that carries the light reticle and the dark track at each size, not a blur of one colour.
#include "assets/ui_art/app_icon.h"

#include <gtest/gtest.h>

#include "assets/data_path.h"

namespace {

class AppIconTest : public ::testing::TestWithParam<int> {};

TEST_P(AppIconTest, IsATileWithTheReticleAndTheTrackReadableAtItsSize) {
    const int size = GetParam();
    const engine::Bitmap icon = content::ui_art::MakeAppIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    EXPECT_EQ(icon.At(0, 0).a, 0) << "rounded corners are clear";
    EXPECT_EQ(icon.At(size - 1, size - 1).a, 0);
    int light = 0, dark = 0, opaque = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::u8vec4 p = icon.At(x, y);
            if (p.a < 250) continue;
            ++opaque;
            const int sum = p.r + p.g + p.b;
            light += sum > 690;
            dark += sum < 150;
        }
    const int area = size * size;
    EXPECT_GT(opaque, area * 3 / 4);
    EXPECT_GT(light, area / 40) << "the reticle";
    EXPECT_GT(dark, area / 40) << "the track";
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppIconTest, ::testing::Values(48, 128, 256), ::testing::PrintToStringParamName());

TEST(DataDirTest, AnInstalledProgramReadsTheDataBesideItself) {
    EXPECT_EQ(content::InstalledDataDir("/opt/game/bin/primeval"), "/opt/game/share/primeval/data");
    EXPECT_EQ(content::InstalledDataDir("/usr/bin/primeval"), "/usr/share/primeval/data");
}

}  // namespace
