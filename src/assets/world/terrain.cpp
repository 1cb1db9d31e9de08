/*
 * Samples a height function into one shared grid, then answers ground queries and builds the
 * collider and drawn chunks from it. The constructor fills the grid; afterwards it is read-only,
 * so collider, meshes and queries agree. World z travels in the y of each glm::vec2.
 */
#include "assets/world/terrain.h"

#include <algorithm>
#include <cmath>


namespace content {

Terrain::Terrain(glm::vec2 areaMin, glm::vec2 areaMax, float spacing, const HeightFunction& height)
    : min_(areaMin), spacing_(spacing) {
    auto field = std::make_shared<engine::HeightField>();
    // The +1 counts both ends: 500 units at spacing 2 give 251 samples.
    field->samplesX = static_cast<int>(std::lround((areaMax.x - areaMin.x) / spacing)) + 1;
    field->samplesZ = static_cast<int>(std::lround((areaMax.y - areaMin.y) / spacing)) + 1;
    field->spacingX = field->spacingZ = spacing;
    field->heights = SampleHeights(min_, spacing, field->samplesX, field->samplesZ, height);
    // The far corner is moved onto the last sample, since the extent may not divide evenly: 5
    // units at spacing 2 round to 3 cells, so the area becomes 6 long.
    max_ = min_ + glm::vec2(field->samplesX - 1, field->samplesZ - 1) * spacing;
    field_ = std::move(field);
}

bool Terrain::Contains(float x, float z) const { return x >= min_.x && x <= max_.x && z >= min_.y && z <= max_.y; }

// Each cell is split along its (x+1, z)-(x, z+1) diagonal, as the collider is.
float Terrain::HeightAt(float x, float z) const {
    const float gx = std::clamp((x - min_.x) / spacing_, 0.0f, static_cast<float>(field_->samplesX - 1));
    const float gz = std::clamp((z - min_.y) / spacing_, 0.0f, static_cast<float>(field_->samplesZ - 1));
    // On the far edge gx equals samplesX - 1; stepping back one cell gives u = 1 and keeps ix + 1
    // inside the grid.
    const int ix = std::min(static_cast<int>(gx), field_->samplesX - 2), iz = std::min(static_cast<int>(gz), field_->samplesZ - 2);
    const float u = gx - ix, v = gz - iz;
    const float h00 = Sample(ix, iz), h10 = Sample(ix + 1, iz), h01 = Sample(ix, iz + 1), h11 = Sample(ix + 1, iz + 1);
    // Each side interpolates from its own right-angle corner. With h00 0, h10 2, h01 4, h11 10 and
    // u = v = 0.75, the far triangle gives 10 - 1.5 - 2 = 6.5. On the diagonal both formulas
    // agree, so there is no step.
    if (u + v <= 1.0f) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    return h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
}

glm::vec3 Terrain::NormalAt(float x, float z) const {
    const float e = 0.5f * spacing_;
    // Height differences across one spacing give the tilt: ground rising 1 per unit in x at
    // spacing 2 gives (-2, 2, 0) before normalizing.
    return glm::normalize(glm::vec3(HeightAt(x - e, z) - HeightAt(x + e, z), 2.0f * e, HeightAt(x, z - e) - HeightAt(x, z + e)));
}

engine::TerrainCollider* Terrain::AddCollider(engine::Transform* parent) const {
    engine::GameObject* go = engine::GameObject::Create("Terrain", parent);
    go->transform()->SetPosition({min_.x, 0.0f, min_.y});
    auto* collider = go->AddComponent<engine::TerrainCollider>();
    collider->SetHeightField(field_);
    return collider;
}

void Terrain::AddMeshes(engine::Transform* parent, const std::string& name, const GroundColorFunction& color,
                        const engine::MaterialPtr& material, const GridChunkStyle& style) const {
    AddGridChunks(parent, name, {min_, spacing_, field_->samplesX, field_->samplesZ, &field_->heights}, color, material, style);
}

}  // namespace content
