/*
 * Builds small batches of hand-made meshes and reads the result back from the CPU arrays of the
 * merged meshes. Each test adds copies with a pose, a material and sometimes a layer, tint or far
 * mesh, then calls Build once under a fresh root. Every bucket of copies becomes one child of that
 * root, and Renderers lists those children in order, so the tests can name a bucket by its index.
 * The checks cover how copies are grouped, how their vertices and indices are joined, and which
 * simpler levels a bucket's renderer gets.
 */
#include "assets/world/static_batch.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "support/fixtures.h"

namespace {

using StaticBatchTest = testing_support::EngineTest;

// Entry i belongs to child i. A child without a MeshRenderer would leave a null entry instead of
// shifting the later ones.
std::vector<engine::MeshRenderer*> Renderers(engine::GameObject* root) {
    std::vector<engine::MeshRenderer*> out;
    for (int i = 0; i < root->transform()->childCount(); ++i)
        out.push_back(root->transform()->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>());
    return out;
}

// One triangle facing +Y (clockwise seen from above), white.
engine::MeshPtr Triangle() {
    auto mesh = std::make_shared<engine::Mesh>("Tri");
    // No colours are filled in here, yet the merge test expects white for an untinted copy, so the
    // batch has to supply them.
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh->indices = {0, 1, 2};
    mesh->MarkModified();
    return mesh;
}

glm::vec3 FaceNormal(const engine::Mesh& mesh, size_t triangle) {
    // Reads the corners through the index array, so the result shows the winding and not the
    // stored normals. For Triangle the edges are (0,0,1) and (1,0,0), whose cross product is
    // (0,1,0).
    const glm::vec3 a = mesh.vertices[mesh.indices[triangle * 3]], b = mesh.vertices[mesh.indices[triangle * 3 + 1]],
                    c = mesh.vertices[mesh.indices[triangle * 3 + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

TEST_F(StaticBatchTest, MergesCopiesByMaterialLayerAndCellWithTheirPosesAndTints) {
    auto tri = Triangle();
    auto stone = engine::Material::Create("Stone", engine::ShaderKind::Lit), moss = engine::Material::Create("Moss", engine::ShaderKind::Lit);
    content::StaticBatch batch(10.0f);
    // With cells 10 wide, x = 1 and x = 4 share a cell and x = 15 falls in the next. Moss and
    // layer 9 each split off a bucket of their own although they stand in the first cell, which
    // makes four.
    batch.Add(*tri, glm::translate(glm::mat4(1.0f), {1, 0, 1}), stone);
    batch.Add(*tri, glm::translate(glm::mat4(1.0f), {4, 2, 3}), stone, 0, {0.5f, 1, 1, 1});
    batch.Add(*tri, glm::translate(glm::mat4(1.0f), {15, 0, 1}), stone);  // the next cell
    batch.Add(*tri, glm::translate(glm::mat4(1.0f), {2, 0, 2}), moss);
    batch.Add(*tri, glm::translate(glm::mat4(1.0f), {2, 0, 2}), stone, 9);
    engine::GameObject* root = engine::GameObject::Create("Root");
    batch.Build(root->transform(), "Props");

    const auto renderers = Renderers(root);
    ASSERT_EQ(renderers.size(), 4u);
    const engine::Mesh& first = *renderers[0]->mesh;
    EXPECT_EQ(renderers[0]->material, stone);
    // Two copies of three vertices each. The second copy starts at vertex 3, so its corner (0,0,0)
    // lands on its translation (4,2,3) and its indices are raised by 3.
    ASSERT_EQ(first.vertices.size(), 6u);
    EXPECT_EQ(first.vertices[3], glm::vec3(4, 2, 3));
    EXPECT_EQ(first.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(first.colors[0], glm::vec4(1.0f));
    EXPECT_EQ(first.colors[3], glm::vec4(0.5f, 1, 1, 1));
    EXPECT_TRUE(first.valid());
    int layer9 = 0;
    for (auto* r : renderers) layer9 += r->gameObject()->layer == 9;
    EXPECT_EQ(layer9, 1);
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name, "Props_0");
}

TEST_F(StaticBatchTest, AMirroringPoseKeepsFacesPointingOut) {
    auto tri = Triangle();
    auto stone = engine::Material::Create("Stone", engine::ShaderKind::Lit);
    content::StaticBatch batch(100.0f);
    // A scale of -1 on x turns the winding round: left as it is, the face normal would be
    // (0,-1,0). The merge has to swap the index order for such a pose.
    batch.Add(*tri, glm::scale(glm::mat4(1.0f), {-1, 1, 1}), stone);
    // A plain turn keeps the winding, so this copy must not be swapped. Both copies stand at the
    // origin and have to share the first child, whose triangles 0 and 1 are read below.
    batch.Add(*tri, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 1, 0}), stone);
    engine::GameObject* root = engine::GameObject::Create("Root");
    batch.Build(root->transform(), "Props");
    const engine::Mesh& merged = *Renderers(root)[0]->mesh;
    // The face normals come from the index order and the stored normals are checked apart from
    // them, since either could be wrong alone.
    for (size_t t = 0; t < 2; ++t) EXPECT_GT(FaceNormal(merged, t).y, 0.99f) << "triangle " << t;
    for (const glm::vec3& n : merged.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

TEST_F(StaticBatchTest, BucketsWithFarVersionsGetAFarMeshOfTheSameCopies) {
    auto tri = Triangle();
    auto quad = std::make_shared<engine::Mesh>("Quad");
    quad->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}};
    quad->indices = {0, 1, 2, 2, 1, 3};
    quad->MarkModified();
    auto stone = engine::Material::Create("Stone", engine::ShaderKind::Lit);
    content::StaticBatch batch(10.0f, 150.0f);
    // The quad has 4 vertices and its far mesh 3. The near mesh of this cell therefore holds 4 + 4
    // = 8 vertices and the far one 3 + 4 = 7, as the second copy goes in whole.
    batch.Add(*quad, glm::translate(glm::mat4(1.0f), {1, 0, 1}), stone, 0, glm::vec4(1.0f), tri.get());
    batch.Add(*quad, glm::translate(glm::mat4(1.0f), {3, 0, 1}), stone);  // no far version: itself far away too
    batch.Add(*quad, glm::translate(glm::mat4(1.0f), {25, 0, 1}), stone);
    engine::GameObject* root = engine::GameObject::Create("Root");
    batch.Build(root->transform(), "Props");
    const auto renderers = Renderers(root);
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->mesh->vertices.size(), 8u);
    ASSERT_EQ(renderers[0]->levels.size(), 1u);
    const engine::Mesh& far = *renderers[0]->levels[0].mesh;
    EXPECT_EQ(far.vertices.size(), 7u);
    EXPECT_EQ(far.vertices[3], glm::vec3(3, 0, 1));
    EXPECT_FLOAT_EQ(renderers[0]->levels[0].distance, 150.0f);
    // No copy in the cell at x = 25 has a far mesh, so its renderer gets no level.
    EXPECT_TRUE(renderers[1]->levels.empty());
}

TEST_F(StaticBatchTest, TheDistantVersionDrawsCoarseStandInsOfTheBigCopiesAndNothingOfTheSmall) {
    engine::MeshPtr ball = engine::MeshBuilder("Ball").Sphere({0, 1, 0}, 1.0f, {1, 1, 1, 1}, 24, 16).Build();
    auto stone = engine::Material::Create("Stone", engine::ShaderKind::Lit);
    content::StaticBatch batch(100.0f, 150.0f, 300.0f);
    // Cells are 100 wide, so the first two balls share one and the ball at 150 shares the next
    // with the slab.
    batch.Add(*ball, glm::scale(glm::translate(glm::mat4(1.0f), {10, 0, 10}), glm::vec3(3.0f)), stone);  // 6 across
    batch.Add(*ball, glm::translate(glm::mat4(1.0f), {20, 0, 10}), stone);                               // 2 across
    batch.Add(*ball, glm::translate(glm::mat4(1.0f), {150, 0, 10}), stone);  // a cell of small ones only
    // 3.2 across, its box turned to 4.5 across: still small.
    engine::MeshPtr slab = engine::MeshBuilder("Slab").Box({0, 0.5f, 0}, {3.2f, 1.0f, 3.2f}, {1, 1, 1, 1}).Build();
    batch.Add(*slab, glm::rotate(glm::translate(glm::mat4(1.0f), {160, 0, 10}), glm::radians(45.0f), glm::vec3(0, 1, 0)), stone);
    engine::GameObject* root = engine::GameObject::Create("Root");
    batch.Build(root->transform(), "Props");
    const auto renderers = Renderers(root);
    ASSERT_EQ(renderers.size(), 2u);
    ASSERT_EQ(renderers[0]->levels.size(), 1u);  // no far versions: the distant level only
    const engine::MeshRenderer::Level& distant = renderers[0]->levels[0];
    EXPECT_FLOAT_EQ(distant.distance, 300.0f);
    const size_t coarse = content::StaticBatch::DistantVersion(*ball)->vertices.size();
    EXPECT_LT(coarse * 5, ball->vertices.size());
    // The same count as one coarse ball, so the small ball beside it has added nothing.
    EXPECT_EQ(distant.mesh->vertices.size(), coarse);
    EXPECT_GT(distant.mesh->bounds().extents.x, 2.5f);  // the big one, where it stands
    // The big ball reaches to about 10 + 3 = 13, while the small one at 20 would push the box past
    // 19.
    EXPECT_LT(distant.mesh->bounds().max().x, 14.0f);
    ASSERT_EQ(renderers[1]->levels.size(), 1u);
    // The level is there but its mesh has no indices, so the small copies vanish at that distance
    // instead of staying in full.
    EXPECT_TRUE(renderers[1]->levels[0].mesh->indices.empty());
}

}  // namespace
