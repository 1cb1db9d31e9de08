#include "assets/world/grid_chunks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/parallel.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace content {

float HeightGrid::At(int x, int z) const {
    return (*heights)[static_cast<size_t>(std::clamp(z, 0, samplesZ - 1)) * samplesX + std::clamp(x, 0, samplesX - 1)];
}

namespace {

// Offsets of the samples a chunk `cells` wide draws at `stride`: every stride-th, and the last
// even where the stride does not divide the width, so neighbours share their edge samples.
std::vector<int> SampleOffsets(int cells, int stride) {
    std::vector<int> offsets;
    for (int i = 0; i < cells; i += stride) offsets.push_back(i);
    offsets.push_back(cells);
    return offsets;
}

// The largest height difference between a sample of the chunk at cell (cx, cz) and the surface
// of the chunk drawn at every `stride`-th sample, on its triangles (split as the full grid's).
float CoarseError(const HeightGrid& grid, const GridChunkStyle& style, int cx, int cz, int stride) {
    const std::vector<int> ox = SampleOffsets(std::min(style.cellsPerChunk, grid.samplesX - 1 - cx), stride),
                           oz = SampleOffsets(std::min(style.cellsPerChunk, grid.samplesZ - 1 - cz), stride);
    float error = 0.0f;
    for (size_t j = 0; j + 1 < oz.size(); ++j)
        for (size_t i = 0; i + 1 < ox.size(); ++i) {
            const int x0 = cx + ox[i], x1 = cx + ox[i + 1], z0 = cz + oz[j], z1 = cz + oz[j + 1];
            const float h00 = grid.At(x0, z0), h10 = grid.At(x1, z0), h01 = grid.At(x0, z1), h11 = grid.At(x1, z1);
            for (int gz = z0; gz <= z1; ++gz)
                for (int gx = x0; gx <= x1; ++gx) {
                    const float u = static_cast<float>(gx - x0) / static_cast<float>(x1 - x0), v = static_cast<float>(gz - z0) / static_cast<float>(z1 - z0);
                    const float coarse = u + v <= 1.0f ? h00 + (h10 - h00) * u + (h01 - h00) * v
                                                       : h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
                    error = std::max(error, std::abs(grid.At(gx, gz) - coarse));
                }
        }
    return error;
}

// True when the triangle (a, b, c) shows its back to every point of `box`: the box is convex, so
// its corners decide.
bool FacesAwayFrom(const engine::Bounds& box, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        if (glm::dot(n, box.center + sign * box.extents - a) > 0.0f) return false;
    }
    return true;
}

// Leaves out the triangles no camera in `box` can see the front of, and the vertices only they used.
void DropHiddenBacks(engine::Mesh& mesh, const engine::Bounds& box) {
    std::vector<std::uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t* v = &mesh.indices[t];
        if (!FacesAwayFrom(box, mesh.vertices[v[0]], mesh.vertices[v[1]], mesh.vertices[v[2]])) kept.insert(kept.end(), v, v + 3);
    }
    if (kept.size() == mesh.indices.size()) return;
    constexpr std::uint32_t kUnused = ~std::uint32_t{0};
    std::vector<std::uint32_t> remap(mesh.vertices.size(), kUnused);
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uv;
    for (std::uint32_t& i : kept) {
        if (remap[i] == kUnused) {
            remap[i] = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back(mesh.vertices[i]);
            normals.push_back(mesh.normals[i]);
            colors.push_back(mesh.colors[i]);
            uv.push_back(mesh.uv[i]);
        }
        i = remap[i];
    }
    mesh.vertices = std::move(vertices);
    mesh.normals = std::move(normals);
    mesh.colors = std::move(colors);
    mesh.uv = std::move(uv);
    mesh.indices = std::move(kept);
}

// The chunk at cell (cx, cz) drawing every `stride`-th sample. A coarser chunk hangs a skirt
// `skirt` units deep from its edges, hiding the cracks where it meets finer neighbours; it is
// not made (null) where the chunk has skipped cells.
engine::MeshPtr BuildChunk(const std::string& name, const HeightGrid& grid, const GroundColorFunction& color,
                           const GridChunkStyle& style, int cx, int cz, int stride, float skirt) {
    const std::vector<int> ox = SampleOffsets(std::min(style.cellsPerChunk, grid.samplesX - 1 - cx), stride),
                           oz = SampleOffsets(std::min(style.cellsPerChunk, grid.samplesZ - 1 - cz), stride);
    const int nx = static_cast<int>(ox.size()) - 1, nz = static_cast<int>(oz.size()) - 1;
    const auto row = static_cast<std::uint32_t>(nx + 1);
    if (stride > 1 && style.skipCell) {
        for (int z = cz; z < cz + oz.back(); ++z)
            for (int x = cx; x < cx + ox.back(); ++x)
                if (style.skipCell(x, z)) return nullptr;
    }
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->drawOnly = true;  // physics and navigation read the heights, not the chunks
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            if (style.skipCell && style.skipCell(cx + ox[static_cast<size_t>(x)], cz + oz[static_cast<size_t>(z)])) continue;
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
    auto sample = [&](int gx, int gz, float drop) {
        const glm::vec3 p(grid.origin.x + gx * grid.spacing, grid.At(gx, gz), grid.origin.y + gz * grid.spacing);
        // Smooth shading from the neighbouring samples (central differences).
        const glm::vec3 n = glm::normalize(
            glm::vec3(grid.At(gx - 1, gz) - grid.At(gx + 1, gz), 2.0f * grid.spacing, grid.At(gx, gz - 1) - grid.At(gx, gz + 1)));
        mesh->vertices.push_back(p - glm::vec3(0.0f, drop, 0.0f));
        mesh->normals.push_back(n);
        mesh->colors.push_back(color(p, n));
        mesh->uv.push_back(glm::vec2(p.x, p.z) / style.tileSize);
    };
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) sample(cx + ox[static_cast<size_t>(x)], cz + oz[static_cast<size_t>(z)], 0.0f);
    if (skirt > 0.0f) {
        // Round the edge, each edge vertex with a copy below it; the strip faces outward.
        std::vector<std::uint32_t> edge;
        for (int x = 0; x < nx; ++x) edge.push_back(static_cast<std::uint32_t>(x));
        for (int z = 0; z < nz; ++z) edge.push_back(static_cast<std::uint32_t>(z) * row + nx);
        for (int x = nx; x > 0; --x) edge.push_back(static_cast<std::uint32_t>(nz) * row + x);
        for (int z = nz; z > 0; --z) edge.push_back(static_cast<std::uint32_t>(z) * row);
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        for (std::uint32_t v : edge) {
            const glm::vec3 p = mesh->vertices[v];
            sample(static_cast<int>(std::lround((p.x - grid.origin.x) / grid.spacing)),
                   static_cast<int>(std::lround((p.z - grid.origin.y) / grid.spacing)), skirt);
        }
        for (size_t i = 0; i < edge.size(); ++i) {
            const std::uint32_t a = edge[i], b = edge[(i + 1) % edge.size()];
            const std::uint32_t a2 = first + static_cast<std::uint32_t>(i), b2 = first + static_cast<std::uint32_t>((i + 1) % edge.size());
            mesh->indices.insert(mesh->indices.end(), {a, b, a2, b, b2, a2});
        }
    }
    if (style.seenFrom.extents != glm::vec3(0.0f)) DropHiddenBacks(*mesh, style.seenFrom);
    if (mesh->indices.empty()) return nullptr;
    mesh->MarkModified();
    return mesh;
}

}  // namespace

void AddGridChunks(engine::Transform* parent, const std::string& name, const HeightGrid& grid, const GroundColorFunction& color,
                   const engine::MaterialPtr& material, const GridChunkStyle& style) {
    const int step = std::max(1, style.cellsPerChunk);
    const int chunksX = (grid.samplesX - 2) / step + 1, chunksZ = (grid.samplesZ - 2) / step + 1;
    // Job i * versions + l: chunk i drawing every 2^l-th sample.
    const size_t versions = style.coarserFrom.size() + 1;
    std::vector<engine::MeshPtr> chunks(static_cast<size_t>(chunksX) * chunksZ * versions);
    std::vector<float> errors(chunks.size(), 0.0f);
    engine::ParallelFor(chunks.size(), [&](size_t job) {
        const size_t i = job / versions, level = job % versions;
        const int cx = static_cast<int>(i % chunksX) * step, cz = static_cast<int>(i / chunksX) * step;
        if (level > 0) errors[job] = CoarseError(grid, style, cx, cz, 1 << level);
        chunks[job] = BuildChunk(name, grid, color, style, cx, cz, 1 << level, level == 0 ? 0.0f : std::max(style.skirtDepth, 2.0f * errors[job]));
    });
    // A height error e at distance d covers e / d * kPixelsPerUnit pixels of a 720-pixel-high
    // screen at a 60-degree view.
    const float kPixelsPerUnit = 360.0f / std::tan(glm::radians(30.0f));
    int index = 0;
    std::vector<const engine::Mesh*> made;
    for (size_t i = 0; i < chunks.size(); i += versions) {
        if (!chunks[i]) continue;
        engine::GameObject* go = engine::GameObject::Create(name + "_" + std::to_string(index++), parent);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->mesh = std::move(chunks[i]);
        made.push_back(renderer->mesh.get());
        float from = 0.0f;
        for (size_t level = 1; level < versions && chunks[i + level]; ++level) {
            from = std::max({from, style.coarserFrom[level - 1], errors[i + level] * kPixelsPerUnit / style.maxErrorPixels});
            made.push_back(chunks[i + level].get());
            renderer->levels.push_back({std::move(chunks[i + level]), from});
        }
        renderer->material = material;
        renderer->castShadows = false;
    }
    // Handed over now, so their arrays are gone before the rest of the scene is built.
    if (engine::RenderSystem* render = engine::RenderSystem::instance) render->Upload(made);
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
