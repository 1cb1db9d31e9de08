// The rifles' surfaces up close: a bevelled box has no square edge left anywhere, and every
// furniture but the printed camouflage carries a relief (wood grain or moulded stipple) whose
// normals tilt only gently, as the hides' do.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "assets/guns/part_builder.h"
#include "assets/guns/rifle_finish.h"
#include "engine/render/texture.h"

namespace {

using Finish = content::GunModelDef::Finish;

// The largest turn, in degrees, between two faces that share an edge.
float SharpestEdge(const engine::Mesh& mesh) {
    using Key = std::tuple<float, float, float, float, float, float>;
    // Keyed by the positions of the two ends and not by vertex indices, because faces that meet at
    // a hard edge usually have their own copies of the vertices. The coordinates must match
    // exactly for two faces to count as neighbours.
    std::map<Key, std::vector<glm::vec3>> faces;
    auto key = [](glm::vec3 a, glm::vec3 b) {
        // Neighbouring triangles run along their shared edge in opposite directions. Putting the
        // smaller end first gives a to b and b to a the same key.
        if (std::tie(b.x, b.y, b.z) < std::tie(a.x, a.y, a.z)) std::swap(a, b);
        return Key{a.x, a.y, a.z, b.x, b.y, b.z};
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 p[3] = {mesh.vertices[mesh.indices[t]], mesh.vertices[mesh.indices[t + 1]], mesh.vertices[mesh.indices[t + 2]]};
        glm::vec3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        for (int e = 0; e < 3; ++e) faces[key(p[e], p[(e + 1) % 3])].push_back(n);
    }
    float sharpest = 0.0f;
    // An edge with a single face adds nothing, and the diagonal across a flat side adds 0 degrees.
    // The clamp keeps a dot product rounded to just above 1 from making acos return NaN.
    for (const auto& [edge, normals] : faces)
        for (size_t i = 1; i < normals.size(); ++i)
            sharpest = std::max(sharpest, glm::degrees(std::acos(std::clamp(glm::dot(normals[0], normals[i]), -1.0f, 1.0f))));
    return sharpest;
}

// Indexed by the numeric value of the finish, so the names must keep the enum's order and a new
// finish needs a name here.
std::string FinishName(const testing::TestParamInfo<Finish>& info) {
    static const char* const names[] = {"Wood", "Black", "Tan", "Camo", "Chrome"};
    return names[static_cast<int>(info.param)];
}

}  // namespace

TEST(RifleSurfaceTest, ABevelledBoxIsChamferedOnAllTwelveEdges) {
    content::PartBuilder bevelled("Bevelled");
    bevelled.Box({0.0f, 0.01f, 0.2f}, {0.04f, 0.03f, 0.12f}, 0.004f, glm::vec4(1.0f));
    // A chamfer splits the square turn of 90 degrees into two of 45. One edge left square would
    // raise the maximum to 90.
    EXPECT_NEAR(SharpestEdge(*bevelled.Build()), 45.0f, 1.0f);
    content::PartBuilder square("Square");
    square.Box({0.0f, 0.01f, 0.2f}, {0.04f, 0.03f, 0.12f}, 0.0f, glm::vec4(1.0f));
    EXPECT_NEAR(SharpestEdge(*square.Build()), 90.0f, 1.0f) << "no bevel asked, none made";
}

class RifleFurnitureTest : public testing::TestWithParam<Finish> {};

TEST_P(RifleFurnitureTest, CarriesAGentleReliefUnlessPrinted) {
    content::GunDef gun;
    gun.name = "SurfaceTest";
    gun.model.finish = GetParam();
    auto materials = content::RifleMaterials(gun);
    const engine::Material& furniture = *materials[static_cast<size_t>(content::PartRole::Furniture)];
    if (GetParam() == Finish::Camo) {
        EXPECT_FALSE(engine::Textures::IsValid(furniture.normalMap)) << "the print is flat";
        return;
    }
    ASSERT_TRUE(engine::Textures::IsValid(furniture.normalMap));
    const engine::Textures::Data* map = engine::Textures::Find(furniture.normalMap);
    ASSERT_NE(map, nullptr);
    float least = 1.0f;
    // Four bytes per pixel, of which the first three hold the normal.
    for (size_t i = 0; i + 3 < map->pixels.size(); i += 4) {
        // Maps a byte to -1..1: 0 gives -1 and 255 gives 1.
        glm::vec3 n = glm::vec3(map->pixels[i], map->pixels[i + 1], map->pixels[i + 2]) / 127.5f - 1.0f;
        // With the normal's length divided out, z is the cosine of the tilt, so the smallest value
        // belongs to the steepest pixel.
        least = std::min(least, n.z / glm::length(n));
    }
    // The steepest pixel must tilt between 5 and 50 degrees, which puts least between about 0.643
    // and 0.996.
    EXPECT_GT(least, std::cos(glm::radians(50.0f))) << "a relief, not a rough rock";
    EXPECT_LT(least, std::cos(glm::radians(5.0f))) << "a relief that shows";
}

INSTANTIATE_TEST_SUITE_P(Finishes, RifleFurnitureTest, testing::Values(Finish::Wood, Finish::Black, Finish::Tan, Finish::Camo, Finish::Chrome),
                         FinishName);
