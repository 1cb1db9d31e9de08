/*
 * Samples a height function once onto a regular grid and answers everything else from those
 * samples: height and normal queries, the collider and the drawn chunks. Queries and meshes split
 * a cell along the same diagonal, so an object placed by HeightAt rests on the drawn surface. The
 * grid is filled in the constructor, and the other methods only read it.
 */
#include "content/world/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace content {

Terrain::Terrain(glm::vec2 areaMin, glm::vec2 areaMax, float spacing, const HeightFunction& height)
    : min_(areaMin), spacing_(spacing) {
    auto field = std::make_shared<engine::HeightField>();
    // There is one more sample than cells: a width of 10 at spacing 2 gives 5 cells and 6 samples.
    field->samplesX = static_cast<int>(std::lround((areaMax.x - areaMin.x) / spacing)) + 1;
    field->samplesZ = static_cast<int>(std::lround((areaMax.y - areaMin.y) / spacing)) + 1;
    field->spacingX = field->spacingZ = spacing;
    field->heights.resize(static_cast<size_t>(field->samplesX) * field->samplesZ);
    for (int z = 0; z < field->samplesZ; ++z)
        for (int x = 0; x < field->samplesX; ++x)
            field->heights[static_cast<size_t>(z) * field->samplesX + x] = height(min_.x + x * spacing, min_.y + z * spacing);
    // The far corner follows from the grid, not from areaMax, because the width was rounded to
    // whole cells. A width of 11 at spacing 2 becomes 6 cells, so the terrain ends 12 units from
    // its start.
    max_ = min_ + glm::vec2(field->samplesX - 1, field->samplesZ - 1) * spacing;
    field_ = std::move(field);
}

bool Terrain::Contains(float x, float z) const { return x >= min_.x && x <= max_.x && z >= min_.y && z <= max_.y; }

// Each cell is split along its (x+1, z)-(x, z+1) diagonal, as the collider is.
float Terrain::HeightAt(float x, float z) const {
    // Points outside the area are clamped to its border and get the height there.
    const float gx = std::clamp((x - min_.x) / spacing_, 0.0f, static_cast<float>(field_->samplesX - 1));
    const float gz = std::clamp((z - min_.y) / spacing_, 0.0f, static_cast<float>(field_->samplesZ - 1));
    // On the far border the cast would pick a cell beyond the last one. With 5 cells, gx = 5 gives
    // ix = 4 and u = 1 instead. This needs at least two samples each way.
    const int ix = std::min(static_cast<int>(gx), field_->samplesX - 2), iz = std::min(static_cast<int>(gz), field_->samplesZ - 2);
    const float u = gx - ix, v = gz - iz;
    const float h00 = Sample(ix, iz), h10 = Sample(ix + 1, iz), h01 = Sample(ix, iz + 1), h11 = Sample(ix + 1, iz + 1);
    // The triangle at the (x, z) corner. With h00 = 0, h10 = 4, h01 = 8 and u = v = 0.25 the
    // height is 0 + 1 + 2 = 3.
    if (u + v <= 1.0f) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    // The other triangle, measured back from its far corner. On the diagonal both formulas give
    // h10 * u + h01 * v, so the surface has no step there.
    return h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
}

// Takes the slope from heights half a cell to either side. Ground rising 1 per unit of x at
// spacing 2 gives (-2, 2, 0) before normalizing, which leans away from the rise.
glm::vec3 Terrain::NormalAt(float x, float z) const {
    const float e = 0.5f * spacing_;
    return glm::normalize(glm::vec3(HeightAt(x - e, z) - HeightAt(x + e, z), 2.0f * e, HeightAt(x, z - e) - HeightAt(x, z + e)));
}

engine::TerrainCollider* Terrain::AddCollider(engine::Transform* parent) const {
    engine::GameObject* go = engine::GameObject::Create("Terrain", parent);
    // Only x and z are offset, as the samples already hold full heights.
    go->transform()->SetPosition({min_.x, 0.0f, min_.y});
    auto* collider = go->AddComponent<engine::TerrainCollider>();
    collider->SetHeightField(field_);
    return collider;
}

void Terrain::AddMeshes(engine::Transform* parent, const std::string& name, const GroundColorFunction& color,
                        const engine::MaterialPtr& material, float chunkSize, float tileSize) const {
    // At least one cell, or the loops below would never move on. A chunk size of 50 at spacing 2
    // gives 25 cells.
    const int cellsPerChunk = std::max(1, static_cast<int>(std::lround(chunkSize / spacing_)));
    const int cellsX = field_->samplesX - 1, cellsZ = field_->samplesZ - 1;
    int index = 0;
    for (int cz = 0; cz < cellsZ; cz += cellsPerChunk)
        for (int cx = 0; cx < cellsX; cx += cellsPerChunk) {
            // The last chunk takes what is left: 60 cells in chunks of 25 become 25, 25 and 10.
            const int nx = std::min(cellsPerChunk, cellsX - cx), nz = std::min(cellsPerChunk, cellsZ - cz);
            auto mesh = std::make_shared<engine::Mesh>(name);
            // Both ends are included, so neighbouring chunks repeat their shared border samples.
            // Their normals come from the whole field, not the chunk, and so the shading shows no
            // seam.
            for (int z = 0; z <= nz; ++z)
                for (int x = 0; x <= nx; ++x) {
                    const int sx = cx + x, sz = cz + z;
                    const glm::vec3 p(min_.x + sx * spacing_, Sample(sx, sz), min_.y + sz * spacing_);
                    // Smooth shading from the neighbouring samples (central differences).
                    const float hl = Sample(std::max(sx - 1, 0), sz), hr = Sample(std::min(sx + 1, cellsX), sz);
                    const float hd = Sample(sx, std::max(sz - 1, 0)), hu = Sample(sx, std::min(sz + 1, cellsZ));
                    const glm::vec3 n = glm::normalize(glm::vec3(hl - hr, 2.0f * spacing_, hd - hu));
                    mesh->vertices.push_back(p);
                    mesh->normals.push_back(n);
                    mesh->colors.push_back(color(p, n));
                    // Taken from the position, not the chunk, so the texture runs on across
                    // chunks. At a tile size of 4, x = 10 gives 2.5.
                    mesh->uv.push_back(glm::vec2(p.x, p.z) / tileSize);
                }
            const auto row = static_cast<std::uint32_t>(nx + 1);
            for (int z = 0; z < nz; ++z)
                for (int x = 0; x < nx; ++x) {
                    // With nx = 2 a row has 3 vertices, so cell (1, 1) starts at 4 and its
                    // triangles are 4, 7, 5 and 5, 7, 8. Their shared edge 5-7 is the diagonal
                    // that HeightAt assumes.
                    const std::uint32_t v = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
                    // Clockwise seen from above (+Y): the face normal cross(b - a, c - a) points up.
                    mesh->indices.insert(mesh->indices.end(), {v, v + row, v + 1, v + 1, v + row, v + row + 1});
                }
            mesh->MarkModified();
            engine::GameObject* go = engine::GameObject::Create(name + "_" + std::to_string(index++), parent);
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            renderer->mesh = std::move(mesh);
            renderer->material = material;
            renderer->castShadows = false;
        }
}

}  // namespace content
