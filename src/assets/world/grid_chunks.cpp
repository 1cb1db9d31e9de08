#include "assets/world/grid_chunks.h"

#include <algorithm>

#include "engine/core/parallel.h"
#include "engine/render/renderer.h"

namespace content {

float HeightGrid::At(int x, int z) const {
    return (*heights)[static_cast<size_t>(std::clamp(z, 0, samplesZ - 1)) * samplesX + std::clamp(x, 0, samplesX - 1)];
}

namespace {

engine::MeshPtr BuildChunk(const std::string& name, const HeightGrid& grid, const GroundColorFunction& color,
                           const GridChunkStyle& style, int cx, int cz) {
    const int nx = std::min(style.cellsPerChunk, grid.samplesX - 1 - cx), nz = std::min(style.cellsPerChunk, grid.samplesZ - 1 - cz);
    const auto row = static_cast<std::uint32_t>(nx + 1);
    auto mesh = std::make_shared<engine::Mesh>(name);
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            if (style.skipCell && style.skipCell(cx + x, cz + z)) continue;
            const std::uint32_t v = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
            // Clockwise seen from above (+Y): the face normal cross(b - a, c - a) points up.
            mesh->indices.insert(mesh->indices.end(), {v, v + row, v + 1, v + 1, v + row, v + row + 1});
        }
    if (mesh->indices.empty()) return nullptr;
    const size_t count = static_cast<size_t>(nx + 1) * static_cast<size_t>(nz + 1);
    mesh->vertices.reserve(count);
    mesh->normals.reserve(count);
    mesh->colors.reserve(count);
    mesh->uv.reserve(count);
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            const int gx = cx + x, gz = cz + z;
            const glm::vec3 p(grid.origin.x + gx * grid.spacing, grid.At(gx, gz), grid.origin.y + gz * grid.spacing);
            // Smooth shading from the neighbouring samples (central differences).
            const glm::vec3 n = glm::normalize(
                glm::vec3(grid.At(gx - 1, gz) - grid.At(gx + 1, gz), 2.0f * grid.spacing, grid.At(gx, gz - 1) - grid.At(gx, gz + 1)));
            mesh->vertices.push_back(p);
            mesh->normals.push_back(n);
            mesh->colors.push_back(color(p, n));
            mesh->uv.push_back(glm::vec2(p.x, p.z) / style.tileSize);
        }
    mesh->MarkModified();
    return mesh;
}

}  // namespace

void AddGridChunks(engine::Transform* parent, const std::string& name, const HeightGrid& grid, const GroundColorFunction& color,
                   const engine::MaterialPtr& material, const GridChunkStyle& style) {
    const int step = std::max(1, style.cellsPerChunk);
    const int chunksX = (grid.samplesX - 2) / step + 1, chunksZ = (grid.samplesZ - 2) / step + 1;
    std::vector<engine::MeshPtr> chunks(static_cast<size_t>(chunksX) * chunksZ);
    engine::ParallelFor(chunks.size(), [&](size_t i) {
        const int cx = static_cast<int>(i % chunksX) * step, cz = static_cast<int>(i / chunksX) * step;
        chunks[i] = BuildChunk(name, grid, color, style, cx, cz);
    });
    int index = 0;
    for (engine::MeshPtr& mesh : chunks) {
        if (!mesh) continue;
        engine::GameObject* go = engine::GameObject::Create(name + "_" + std::to_string(index++), parent);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->mesh = std::move(mesh);
        renderer->material = material;
        renderer->castShadows = false;
    }
}

std::vector<float> SampleHeights(glm::vec2 origin, float spacing, int samplesX, int samplesZ,
                                 const std::function<float(float x, float z)>& height) {
    std::vector<float> heights(static_cast<size_t>(samplesX) * samplesZ);
    engine::ParallelFor(static_cast<size_t>(samplesZ), [&](size_t z) {
        for (int x = 0; x < samplesX; ++x)
            heights[z * samplesX + x] = height(origin.x + x * spacing, origin.y + static_cast<float>(z) * spacing);
    });
    return heights;
}

}  // namespace content
