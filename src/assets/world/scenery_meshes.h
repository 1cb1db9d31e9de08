// Low-poly scenery props built by code, coloured per vertex so that one lit material draws them
// all. Each stands on its origin (y 0 is the ground) and faces +Z; sizes are in scene units.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace content {

// Far: the same shape with fewer sides, for props seen from a hundred units or more. Distant:
// an outline of a few faces for hundreds of units away (made for the props that stand in
// thousands there; the others are clustered, see StaticBatch).
enum class SceneryDetail { Near, Far, Distant };

// [SECTION] forest
engine::MeshPtr PineMesh(SceneryDetail detail = SceneryDetail::Near);       // 7.1 tall, needles 2 wide at the bottom
engine::MeshPtr SnowyPineMesh(SceneryDetail detail = SceneryDetail::Near);  // the pine with snow on every tier
engine::MeshPtr BroadleafTreeMesh(std::uint32_t seed, SceneryDetail detail = SceneryDetail::Near);  // 6-8 tall, a crown of lumps
engine::MeshPtr BushMesh(std::uint32_t seed, glm::vec4 leaves, SceneryDetail detail = SceneryDetail::Near);  // about 1.2 tall, 2.4 wide
engine::MeshPtr GrassTuftMesh(glm::vec4 blades);    // 0.6 tall, flat blades: give it a two-sided material
engine::MeshPtr FlowerPatchMesh(std::uint32_t seed);  // 0.5 tall, 1.2 wide
engine::MeshPtr FernMesh(glm::vec4 fronds);         // 0.8 tall, 2 wide
engine::MeshPtr LogMesh();                          // 4 long along X, 0.7 thick
engine::MeshPtr StumpMesh();

// [SECTION] stone, any climate
// A lumpy boulder about 2 across and 1.3 tall; `snow` > 0 lays a white cap of that thickness.
// The far version (also the pebbles' mesh) has 36 faces where the near one has 90.
engine::MeshPtr RockMesh(std::uint32_t seed, glm::vec4 color, float snow = 0.0f, SceneryDetail detail = SceneryDetail::Near);

// [SECTION] desert
engine::MeshPtr SaguaroMesh(std::uint32_t seed, SceneryDetail detail = SceneryDetail::Near);  // 4-6 tall, with arms
engine::MeshPtr BarrelCactusMesh(SceneryDetail detail = SceneryDetail::Near);  // 0.95 tall
engine::MeshPtr DeadShrubMesh(std::uint32_t seed);  // dry twigs, 1 tall
engine::MeshPtr RockArchMesh(std::uint32_t seed);   // banded sandstone, 22 wide, 14 tall, feet at x = +-9
engine::MeshPtr SkeletonMesh();                     // a bleached rib cage, 5 long

// [SECTION] snow
engine::MeshPtr SnowBankMesh(std::uint32_t seed, SceneryDetail detail = SceneryDetail::Near);  // a drift about 6 long and 1.4 high
engine::MeshPtr IceShardsMesh(std::uint32_t seed);  // a cluster of pale crystals, 2-3 tall

// Moves each vertex of `mesh` by up to `amount` along its normal with value noise, then
// recomputes normals: turns smooth primitives into rough rock, snow and crowns.
void Roughen(engine::Mesh& mesh, float amount, float frequency, std::uint32_t seed);

}  // namespace content
