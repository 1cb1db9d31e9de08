/*
 * Checks two ways of making a coarse copy of a mesh. SimplifyMesh merges the vertices that share a
 * cube of the given cell size, then drops triangles whose corners fell together; HullStandIn wraps
 * the mesh in a small closed shape. Small hand-made strips give exact results for merging, while
 * balls are checked for size, colour and the side their faces show. Meshes whose arrays are edited
 * by hand get MarkModified before they are passed on.
 */
#include "engine/render/mesh_simplify.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"

namespace {

// A finely divided red sphere of radius 2 at (0, 2, 0).
engine::MeshPtr FineSphere() {
    return engine::MeshBuilder("Ball")
        .Sphere({0, 2, 0}, 2.0f, {1, 0, 0, 1}, 32, 20)
        .Build();
}

TEST(MeshSimplifyTest, KeepsTheOutlineWithAFractionOfTheVerticesAndFacesStillPointOut) {
    engine::MeshPtr ball = FineSphere();
    engine::MeshPtr coarse = engine::SimplifyMesh(*ball, 1.0f);
    ASSERT_TRUE(coarse->valid());
    EXPECT_LT(coarse->vertices.size() * 5, ball->vertices.size());
    EXPECT_GT(coarse->triangleCount(), 8u);
    // Within a cell of the original box.
    EXPECT_LT(glm::length(coarse->bounds().center - ball->bounds().center), 0.5f);
    // Merged vertices sit at the mean of their cell, so the surface may draw inward, but by no
    // more than one cell.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(coarse->bounds().extents[axis], ball->bounds().extents[axis], 1.0f);
    size_t outward = 0;
    for (size_t t = 0; t < coarse->triangleCount(); ++t) {
        const glm::vec3 a = coarse->vertices[coarse->indices[3 * t]], b = coarse->vertices[coarse->indices[3 * t + 1]],
                        c = coarse->vertices[coarse->indices[3 * t + 2]];
        EXPECT_FALSE(a == b || b == c || a == c) << "triangle " << t << " collapsed";
        // The cross product follows the winding, and the centroid minus the ball's centre points
        // outward, so a positive dot product means the face is seen from outside.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - glm::vec3(0, 2, 0)) > 0.0f) ++outward;
    }
    EXPECT_GE(outward * 10, coarse->triangleCount() * 9);  // a fold may flip a sliver
    // The average of equal reds is exactly that red, so no tolerance is needed.
    for (const glm::vec4& color : coarse->colors) EXPECT_EQ(color, glm::vec4(1, 0, 0, 1));
}

TEST(MeshSimplifyTest, ColoursOfMergedVerticesAreAveraged) {
    auto strip = std::make_shared<engine::Mesh>("Strip");
    // Two triangles; the pair of vertices at x 0 and 0.1 share a cell and merge.
    strip->vertices = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0, 5}, {5, 0, 0}};
    strip->colors = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    strip->indices = {0, 2, 3, 1, 2, 3};
    strip->MarkModified();
    engine::MeshPtr coarse = engine::SimplifyMesh(*strip, 1.0f);
    ASSERT_EQ(coarse->vertices.size(), 3u);
    EXPECT_EQ(coarse->triangleCount(), 2u);  // the same triangle twice: both kept
    // Red and blue mix to half of each, and the position is averaged the same way: (0 + 0.1) / 2 =
    // 0.05. The merged pair comes first because the output follows the order in which cells are
    // met.
    EXPECT_EQ(coarse->colors[0], glm::vec4(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(coarse->vertices[0], glm::vec3(0.05f, 0, 0));
}

TEST(MeshSimplifyTest, ASkinnedMeshStaysSkinnedByTheBonesOfEachCubesFirstVertex) {
    auto strip = std::make_shared<engine::Mesh>("Limb");
    strip->vertices = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0, 5}, {5, 0, 0}};
    strip->indices = {0, 2, 3, 1, 2, 3};
    // Vertices 0 and 1 merge but hang on different bones, so the result shows whose bones were
    // taken.
    strip->boneIndices = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    strip->boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};
    strip->bindPoses = {glm::mat4(1.0f), glm::mat4(2.0f)};
    strip->MarkModified();
    engine::MeshPtr coarse = engine::SimplifyMesh(*strip, 1.0f);
    ASSERT_TRUE(coarse->valid());
    ASSERT_TRUE(coarse->skinned());
    EXPECT_EQ(coarse->bindPoses, strip->bindPoses);
    ASSERT_EQ(coarse->boneIndices.size(), 3u);
    EXPECT_EQ(coarse->boneIndices[0], glm::uvec4(0, 0, 0, 0));  // vertex 0's, not vertex 1's
    // Output vertex 2 is input vertex 3, moved down by the merge; its even split between two bones
    // must come through whole.
    EXPECT_EQ(coarse->boneWeights[2], glm::vec4(0.5f, 0.5f, 0, 0));
}

TEST(MeshSimplifyTest, AnEmptyMeshOrAHugeCellGivesAMeshWithoutTriangles) {
    engine::Mesh empty;
    empty.MarkModified();
    EXPECT_TRUE(engine::SimplifyMesh(empty, 1.0f)->indices.empty());
    // The ball is 4 across, so with cells of 100 no triangle keeps three separate corners. The
    // result is still a mesh, not null.
    EXPECT_TRUE(engine::SimplifyMesh(*FineSphere(), 100.0f)->indices.empty());
}

// A flattened ball (4 wide, 2 tall) white above its middle and grey below, like a snow-capped
// boulder: the stand-in keeps its box, its sides' colours and faces pointing out.
TEST(MeshSimplifyTest, AHullStandInKeepsTheBoxAndTheColourOfEachSideInAFewFacesPointingOut) {
    engine::MeshPtr ball = engine::MeshBuilder("Boulder").Sphere({0, 1, 0}, 1.0f, {0.4f, 0.4f, 0.4f, 1}, 24, 16).Build();
    for (size_t v = 0; v < ball->vertices.size(); ++v) {
        ball->vertices[v].x *= 2.0f;
        // The ball spans y 0 to 2, so the white cap starts at 1.3, well clear of both the top and
        // bottom bands checked below.
        if (ball->vertices[v].y > 1.3f) ball->colors[v] = glm::vec4(1.0f);
    }
    ball->MarkModified();
    engine::MeshPtr hull = engine::HullStandIn(*ball, 6, 3);
    ASSERT_TRUE(hull->valid());
    EXPECT_EQ(hull->triangleCount(), 24u);
    // A few flat faces cut across the curve, hence the slack of 0.15 on half sizes of 2, 1 and 1.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(hull->bounds().extents[axis], ball->bounds().extents[axis], 0.15f) << "axis " << axis;
    EXPECT_NEAR(hull->bounds().center.y, 1.0f, 0.05f);
    for (size_t t = 0; t < hull->triangleCount(); ++t) {
        const glm::vec3 a = hull->vertices[hull->indices[3 * t]], b = hull->vertices[hull->indices[3 * t + 1]],
                        c = hull->vertices[hull->indices[3 * t + 2]];
        // Unlike the merged ball, where one face in ten may be flipped, every face of the hull
        // must point out.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - glm::vec3(0, 1, 0)), 0.0f) << "triangle " << t;
    }
    for (size_t v = 0; v < hull->vertices.size(); ++v) {
        const float y = hull->vertices[v].y;
        // Vertices between the two bands may take a mix of white and grey, so their colour is left
        // unchecked.
        if (y > 1.9f) {
            EXPECT_EQ(hull->colors[v], glm::vec4(1.0f)) << "top";
        }
        if (y < 0.1f) {
            EXPECT_NEAR(hull->colors[v].r, 0.4f, 1e-4f) << "bottom";
        }
        EXPECT_GT(glm::dot(hull->normals[v], hull->vertices[v] - glm::vec3(0, 1, 0)), 0.0f) << "normal " << v;
    }
    EXPECT_EQ(engine::HullStandIn(engine::Mesh("Empty"))->triangleCount(), 0u);
}

}  // namespace
