#include "assets/world/grid_chunks.h"

#include <algorithm>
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

}  // namespace
