#include "assets/world/grid_chunks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "support/fixtures.h"

namespace {

using GridChunksTest = testing_support::EngineTest;

float Hill(float x, float z) { return 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.07f); }

// A 41 x 41 grid, 2 units apart, in chunks of 20 cells: 2 x 2 chunks.
struct Ground {
    std::vector<float> heights = content::SampleHeights({0, 0}, 2.0f, 41, 41, Hill);
    content::HeightGrid grid{{0, 0}, 2.0f, 41, 41, &heights};
};

std::vector<engine::MeshRenderer*> Chunks(engine::GameObject* root) {
    std::vector<engine::MeshRenderer*> out;
    for (int i = 0; i < root->transform()->childCount(); ++i)
        out.push_back(root->transform()->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>());
    return out;
}

TEST_F(GridChunksTest, FarChunksDrawEverySecondSampleOnTheSameGroundWithASkirtBelowTheirEdges) {
    Ground ground;
    content::GridChunkStyle style;
    style.cellsPerChunk = 20;
    style.coarserFrom = {100.0f, 200.0f};
    engine::GameObject* root = engine::GameObject::Create("Root");
    content::AddGridChunks(root->transform(), "Ground", ground.grid, [](glm::vec3, glm::vec3) { return glm::vec4(1); },
                           engine::Material::Create("Ground", engine::ShaderKind::Lit), style);
    const auto chunks = Chunks(root);
    ASSERT_EQ(chunks.size(), 4u);
    const engine::MeshRenderer& chunk = *chunks[0];
    EXPECT_EQ(chunk.mesh->vertices.size(), 21u * 21u);
    ASSERT_EQ(chunk.levels.size(), 2u);
    EXPECT_FLOAT_EQ(chunk.levels[0].distance, 100.0f);
    EXPECT_FLOAT_EQ(chunk.levels[1].distance, 200.0f);
    for (int level = 0; level < 2; ++level) {
        const engine::Mesh& coarse = *chunk.levels[static_cast<size_t>(level)].mesh;
        const int side = 20 / (2 << level) + 1;
        const size_t surface = static_cast<size_t>(side * side);
        ASSERT_EQ(coarse.vertices.size(), surface + 4u * static_cast<size_t>(side - 1)) << "level " << level;
        for (size_t v = 0; v < coarse.vertices.size(); ++v) {
            const glm::vec3 p = coarse.vertices[v];
            // Every vertex sits on a sample of the fine grid (the skirt's 3 units below it).
            EXPECT_NEAR(std::fmod(p.x, 2.0f * static_cast<float>(2 << level)), 0.0f, 1e-4f);
            EXPECT_NEAR(p.y, Hill(p.x, p.z) - (v < surface ? 0.0f : style.skirtDepth), 1e-4f) << "vertex " << v;
        }
        EXPECT_LT(coarse.bounds().min().y, chunk.mesh->bounds().min().y - 2.0f);
    }
}

TEST_F(GridChunksTest, OnlyChunksWithSkippedCellsKeepOneLevel) {
    Ground ground;
    content::GridChunkStyle style;
    style.cellsPerChunk = 20;
    style.skipCell = [](int x, int z) { return x < 4 && z < 4; };
    engine::GameObject* root = engine::GameObject::Create("Root");
    content::AddGridChunks(root->transform(), "Ground", ground.grid, [](glm::vec3, glm::vec3) { return glm::vec4(1); },
                           engine::Material::Create("Ground", engine::ShaderKind::Lit), style);
    const auto chunks = Chunks(root);
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_TRUE(chunks[0]->levels.empty());
    for (size_t i = 1; i < chunks.size(); ++i) EXPECT_EQ(chunks[i]->levels.size(), 2u) << "chunk " << i;
}

// Flat ground with one spike 2 units high on a sample the coarser levels leave out: its chunk
// keeps the full mesh until the spike would look smaller than the style's pixels (1 pixel: at
// 1247 units), with a skirt deep enough for the crack it leaves; the flat chunks switch at the
// distances given.
TEST_F(GridChunksTest, AChunkSwitchesWhereItsCoarserLevelsHeightErrorLooksSmallEnough) {
    std::vector<float> heights(41u * 41u, 0.0f);
    heights[5u * 41u + 5u] = 2.0f;
    const content::HeightGrid grid{{0, 0}, 2.0f, 41, 41, &heights};
    content::GridChunkStyle style;
    style.cellsPerChunk = 20;
    style.coarserFrom = {100.0f, 200.0f};
    engine::GameObject* root = engine::GameObject::Create("Root");
    content::AddGridChunks(root->transform(), "Ground", grid, [](glm::vec3, glm::vec3) { return glm::vec4(1); },
                           engine::Material::Create("Ground", engine::ShaderKind::Lit), style);
    const auto chunks = Chunks(root);
    ASSERT_EQ(chunks.size(), 4u);
    ASSERT_EQ(chunks[0]->levels.size(), 2u);
    for (const engine::MeshRenderer::Level& level : chunks[0]->levels) {
        EXPECT_NEAR(level.distance, 2.0f * 360.0f / std::tan(glm::radians(30.0f)) / style.maxErrorPixels, 1.0f);
        EXPECT_NEAR(level.mesh->bounds().min().y, -4.0f, 1e-4f);
    }
    ASSERT_EQ(chunks[1]->levels.size(), 2u);
    EXPECT_FLOAT_EQ(chunks[1]->levels[0].distance, 100.0f);
    EXPECT_FLOAT_EQ(chunks[1]->levels[1].distance, 200.0f);
    EXPECT_NEAR(chunks[1]->levels[0].mesh->bounds().min().y, -style.skirtDepth, 1e-4f);
}

// Chunks 10 cells wide: every fourth sample leaves the last two cells, which the coarse chunk
// still reaches, so it covers the same ground as the full one and meets its neighbour's edge.
TEST_F(GridChunksTest, ACoarseChunkWhoseWidthTheStrideDoesNotDivideKeepsItsEdgeSamples) {
    Ground ground;
    content::GridChunkStyle style;
    style.cellsPerChunk = 10;
    engine::GameObject* root = engine::GameObject::Create("Root");
    content::AddGridChunks(root->transform(), "Ground", ground.grid, [](glm::vec3, glm::vec3) { return glm::vec4(1); },
                           engine::Material::Create("Ground", engine::ShaderKind::Lit), style);
    const engine::MeshRenderer& chunk = *Chunks(root)[0];
    ASSERT_EQ(chunk.levels.size(), 2u);
    const engine::Mesh& coarse = *chunk.levels[1].mesh;
    const size_t surface = 4u * 4u;  // samples 0, 4, 8 and 10 each way
    ASSERT_EQ(coarse.vertices.size(), surface + 4u * 3u);
    for (size_t v = 0; v < surface; ++v) EXPECT_NEAR(coarse.vertices[v].y, Hill(coarse.vertices[v].x, coarse.vertices[v].z), 1e-4f);
    EXPECT_FLOAT_EQ(coarse.bounds().max().x, chunk.mesh->bounds().max().x);
    EXPECT_FLOAT_EQ(coarse.bounds().max().z, chunk.mesh->bounds().max().z);
    EXPECT_EQ(coarse.indices.size(), (3u * 3u * 2u + 4u * 3u * 2u) * 3u);
}

// Triangles in world space that show their front to `eye`, as sorted corner triples.
std::vector<std::array<float, 9>> FrontFacing(engine::GameObject* root, glm::vec3 eye) {
    std::vector<std::array<float, 9>> out;
    for (const engine::MeshRenderer* chunk : Chunks(root)) {
        const engine::Mesh& m = *chunk->mesh;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
            if (glm::dot(glm::cross(b - a, c - a), eye - a) > 0.0f) out.push_back({a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Ridges steep enough that, from a box over one corner of the grid, the far slopes show only
// their backs: those are left out, and from anywhere in the box exactly the same fronts show.
TEST_F(GridChunksTest, TrianglesNoPointOfTheCameraBoxSeesTheFrontOfAreLeftOut) {
    std::vector<float> heights = content::SampleHeights({0, 0}, 2.0f, 41, 41, [](float x, float z) { return 12.0f * std::sin(x * 0.2f) + 0.1f * z; });
    const content::HeightGrid grid{{0, 0}, 2.0f, 41, 41, &heights};
    content::GridChunkStyle style;
    style.cellsPerChunk = 20;
    style.coarserFrom.clear();
    const auto build = [&](const content::GridChunkStyle& s) {
        engine::GameObject* root = engine::GameObject::Create("Root");
        content::AddGridChunks(root->transform(), "Ground", grid, [](glm::vec3, glm::vec3) { return glm::vec4(1); },
                               engine::Material::Create("Ground", engine::ShaderKind::Lit), s);
        return root;
    };
    engine::GameObject* whole = build(style);
    style.seenFrom = engine::Bounds::FromMinMax({-10.0f, 14.0f, -10.0f}, {6.0f, 30.0f, 6.0f});
    engine::GameObject* kept = build(style);
    size_t wholeTriangles = 0, keptTriangles = 0;
    for (const engine::MeshRenderer* chunk : Chunks(whole)) wholeTriangles += chunk->mesh->triangleCount();
    for (const engine::MeshRenderer* chunk : Chunks(kept)) {
        keptTriangles += chunk->mesh->triangleCount();
        for (std::uint32_t i : chunk->mesh->indices) ASSERT_LT(i, chunk->mesh->vertices.size());
        EXPECT_EQ(chunk->mesh->colors.size(), chunk->mesh->vertices.size());
    }
    EXPECT_LT(keptTriangles, wholeTriangles * 3 / 4);
    for (const glm::vec3 eye : {glm::vec3(-10, 14, -10), glm::vec3(6, 30, 6), glm::vec3(6, 14, -10), glm::vec3(-10, 30, 6), glm::vec3(-2, 22, -2)})
        EXPECT_EQ(FrontFacing(kept, eye), FrontFacing(whole, eye)) << "from " << eye.x << ", " << eye.y << ", " << eye.z;
}

}  // namespace
