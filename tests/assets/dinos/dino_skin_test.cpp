// The dinosaurs' skin as drawn: the hide textures tile without a seam and carry sound normals,
// with a flat crown where the body's parts sample them; every species' body and its far version
// are finite, unit-normalled and mapped, and the hide meets itself where each tube closes.
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "assets/dinos/dino_assets.h"
#include "assets/dinos/dino_hide.h"

namespace {

using content::SkinHide;

class DinoHideTest : public testing::TestWithParam<SkinHide> {};

// Texels lie row by row, four bytes each, and a byte maps from 0..255 to -1..1: 0 gives -1, 255
// gives 1. Nothing wraps here, so x and y must stay within 0 and the size less one.
glm::vec3 NormalAt(const std::vector<std::uint8_t>& px, int x, int y) {
    const size_t o = (static_cast<size_t>(y) * content::kHideTextureSize + x) * 4;
    return glm::vec3(px[o], px[o + 1], px[o + 2]) / 127.5f - 1.0f;
}
// Reads only the first of the four channels, so the seam check says nothing about the other three.
float DetailAt(const std::vector<std::uint8_t>& px, int x, int y) {
    return px[(static_cast<size_t>(y) * content::kHideTextureSize + x) * 4] / 255.0f;
}

}  // namespace

TEST_P(DinoHideTest, TilesWithoutASeamWithOutwardUnitNormalsAndAFlatCrownAtTheOrigin) {
    const content::HidePixels p = content::PaintHide(GetParam());
    const int n = content::kHideTextureSize;
    ASSERT_EQ(p.detail.size(), static_cast<size_t>(n) * n * 4);
    ASSERT_EQ(p.normal.size(), p.detail.size());
    // Across the wrap, neighbouring texels differ no more than neighbours inside do.
    float inside = 0.0f, across = 0.0f;
    // Here i serves as the row for steps along x and as the column for steps along y, so one pass
    // covers both directions. The wrap pairs texel n - 1 with texel 0 on each line.
    for (int i = 0; i < n; ++i) {
        for (int k = 1; k < n; ++k) {
            inside = std::max(inside, std::abs(DetailAt(p.detail, k, i) - DetailAt(p.detail, k - 1, i)));
            inside = std::max(inside, std::abs(DetailAt(p.detail, i, k) - DetailAt(p.detail, i, k - 1)));
        }
        across = std::max(across, std::abs(DetailAt(p.detail, 0, i) - DetailAt(p.detail, n - 1, i)));
        across = std::max(across, std::abs(DetailAt(p.detail, i, 0) - DetailAt(p.detail, i, n - 1)));
    }
    // The bound comes from the texture itself: if the largest step inside is 0.2, a step of 0.25
    // across the wrap fails. A rough hide is thus allowed a rougher edge than a smooth one.
    EXPECT_LE(across, inside + 1e-6f);
    for (int y = 0; y < n; y += 3)
        for (int x = 0; x < n; x += 3) {
            const glm::vec3 m = NormalAt(p.normal, x, y);
            // The slack leaves room for rounding to bytes, which moves a component by at most
            // about 0.004. The z bound below keeps each sampled normal within about 78 degrees of
            // straight out.
            ASSERT_NEAR(glm::length(m), 1.0f, 0.03f) << x << "," << y;
            ASSERT_GT(m.z, 0.2f) << x << "," << y;
        }
    const glm::vec3 origin = NormalAt(p.normal, 0, 0);
    EXPECT_GT(origin.z, 0.98f);
    EXPECT_GT(DetailAt(p.detail, 0, 0), 0.9f);
}

// Indexed by the enum's value, so the names must stand in the enum's order, and a new hide needs
// its name here before it joins the suite, or the index runs past the array.
std::string HideName(const testing::TestParamInfo<SkinHide>& info) {
    static const char* const kNames[] = {"Scales", "Pebbled", "Wrinkled", "Leathery"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Hides, DinoHideTest,
                         testing::Values(SkinHide::Scales, SkinHide::Pebbled, SkinHide::Wrinkled, SkinHide::Leathery), HideName);

TEST(DinoSkinTest, EveryBodyIsFiniteUnitNormalledAndMappedAndItsHideMeetsAtTheSeams) {
    for (const content::DinoSpecies& s : content::DinoSpeciesTable()) {
        auto assets = content::MakeDinoAssets(s, false);
        for (const engine::MeshPtr& mesh : {assets->body, assets->midBody, assets->farBody}) {
            ASSERT_TRUE(mesh && mesh->valid()) << s.name;
            // Must hold before the loop, which indexes the UVs by vertex number.
            ASSERT_EQ(mesh->uv.size(), mesh->vertices.size()) << mesh->name;
            for (size_t i = 0; i < mesh->vertices.size(); ++i) {
                const glm::vec3 &p = mesh->vertices[i], &nrm = mesh->normals[i];
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << mesh->name << " vertex " << i;
                ASSERT_TRUE(std::isfinite(mesh->uv[i].x) && std::isfinite(mesh->uv[i].y)) << mesh->name << " vertex " << i;
                ASSERT_NEAR(glm::length(nrm), 1.0f, 1e-3f) << mesh->name << " vertex " << i;
            }
        }
        // The limits are ratios: for a full body of 10000 triangles the light one must stay under
        // 5000, and the far body must have under a quarter of the full body's vertices.
        EXPECT_LT(assets->midBody->triangleCount() * 2, assets->body->triangleCount()) << s.name << ": the light body is lighter";
        EXPECT_LT(assets->farBody->triangleCount(), assets->midBody->triangleCount()) << s.name << ": the far body lighter still";
        EXPECT_LT(assets->farBody->vertices.size() * 4, assets->body->vertices.size()) << s.name << ": the far body stays cheap";
        // Where a tube closes, its doubled vertices lie together and their UVs differ by whole
        // tiles round, so the hide runs on across the seam.
        const engine::Mesh& body = *assets->body;
        // Keyed by exact position and normal, so vertices that share a place but face different
        // ways, as at a hard edge, are not compared. The finite and unit-length assertions above
        // must come first: a NaN in the key would break the map's ordering.
        std::map<std::tuple<float, float, float, float, float, float>, glm::vec2> seen;
        for (size_t i = 0; i < body.vertices.size(); ++i) {
            const glm::vec3 &p = body.vertices[i], &nrm = body.normals[i];
            // The first vertex at a place keeps its UV in the map, and each later twin is measured
            // against that one.
            auto [it, fresh] = seen.try_emplace({p.x, p.y, p.z, nrm.x, nrm.y, nrm.z}, body.uv[i]);
            if (fresh) continue;
            const glm::vec2 d = body.uv[i] - it->second;
            EXPECT_NEAR(d.x, 0.0f, 1e-4f) << s.name << " vertex " << i;
            // Any whole number of tiles passes, zero included: a difference of 3.0 is fine, while
            // 2.5 is half a tile out and fails.
            EXPECT_NEAR(d.y, std::round(d.y), 1e-4f) << s.name << " vertex " << i;
        }
    }
}
