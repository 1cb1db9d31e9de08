#include "assets/world/far_land.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "assets/world/valley_layout.h"

namespace {

struct GroundCase {
    std::string name;
    content::HeightFunction height;
};
void PrintTo(const GroundCase& ground, std::ostream* out) { *out << ground.name; }

class FarLandBand : public ::testing::TestWithParam<GroundCase> {};

// The band of far land under the terrain's edge spans 20-unit cells; the terrain is drawn from
// 2-unit samples. Every drawn sample within a cell of the edge must stay above the band, or the
// far land shows through as a patch of its own colour (a dune's hollow did).
TEST_P(FarLandBand, StaysBelowEveryTerrainSampleItSpans) {
    const content::HeightFunction& height = GetParam().height;
    const content::FarLand band(content::FarLandShape{height, {}, 180.0f, 0.0f, 13u});
    const content::Terrain drawn(content::kWorldMin, content::kWorldMax, content::kTerrainSpacing, height);
    int checked = 0;
    float closest = 1e9f;
    for (float z = content::kWorldMin.y; z <= content::kWorldMax.y; z += content::kTerrainSpacing)
        for (float x = content::kWorldMin.x; x <= content::kWorldMax.x; x += content::kTerrainSpacing) {
            const float inside = std::min({x - content::kWorldMin.x, content::kWorldMax.x - x, z - content::kWorldMin.y, content::kWorldMax.y - z});
            if (inside > 20.0f) continue;
            ++checked;
            const float gap = drawn.HeightAt(x, z) - band.HeightAt(x, z);
            closest = std::min(closest, gap);
            ASSERT_GT(gap, 0.5f) << "the band comes through the terrain, or within half a unit of it, at (" << x << ", " << z << ")";
        }
    EXPECT_GT(checked, 10000);
    EXPECT_LT(closest, 4.0f) << "the band sinks deeper than it needs to";
}

float Dunes(float x, float z) { return 7.0f * std::sin(x * 0.21f + 0.3f) * std::cos(z * 0.17f) + 0.02f * z; }

INSTANTIATE_TEST_SUITE_P(Grounds, FarLandBand,
                         ::testing::Values(GroundCase{"Valley", [](float x, float z) { return content::ValleyHeight({}, x, z); }},
                                           GroundCase{"SteepDunes", Dunes}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
