// A terrain's triangles in world space, as navigation reads them: every sample placed by the
// object's pose, every cell split along the physics shape's diagonal, after what the mesh held.
#include "engine/physics/mesh_colliders.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

class TerrainColliderTest : public PhysicsTest {};

TEST_F(TerrainColliderTest, WorldTrianglesFollowTheGridAfterTheMeshesOwn) {
    auto field = std::make_shared<HeightField>();
    field->samplesX = 5;
    field->samplesZ = 4;
    field->spacingX = 2.0f;
    field->spacingZ = 3.0f;
    for (int i = 0; i < 20; ++i) field->heights.push_back(0.5f * static_cast<float>(i));
    GameObject* go = GameObject::Create("Terrain");
    go->transform()->SetPosition({10, 1, -5});
    go->AddComponent<TerrainCollider>()->SetHeightField(field);

    TriangleMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh.indices = {0, 1, 2};
    go->GetComponent<TerrainCollider>()->AppendWorldTriangles(mesh);

    ASSERT_EQ(mesh.vertices.size(), 3u + 20u);
    ASSERT_EQ(mesh.indices.size(), 3u + 6u * 4u * 3u);
    EXPECT_EQ(mesh.Validate(), "");
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(mesh.vertices[3 + z * 5 + x], glm::vec3(10 + 2 * x, 1 + field->At(x, z), -5 + 3 * z)) << x << "," << z;
    // Cell (x 3, z 2): its first sample is 3 + 2 * 5 + 3 = 16.
    const size_t cell = 3 + 6 * (2 * 4 + 3);
    const std::vector<std::uint32_t> expected{16, 21, 17, 17, 21, 22};
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin() + cell, mesh.indices.begin() + cell + 6), expected);
}

}  // namespace
}  // namespace engine::testing
