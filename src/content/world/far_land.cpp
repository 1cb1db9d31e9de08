/*
 * Continues the land beyond the playable area as hills and mountains, and scatters objects on it.
 * FarLandHeight is the one source of height: AddFarLand samples it on a grid to make the meshes,
 * and ScatterOnFarLand asks it again to set objects on the same land. Both depend on the distance
 * to the playable rectangle, which is 0 inside it.
 */
#include "content/world/far_land.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/world/scene_noise.h"
#include "content/world/valley_layout.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace content {
namespace {

constexpr float kCell = 20.0f;       // divides the playable area's sides (500 x 540)
// A whole number of cells, 70, so grid lines fall on the playable area's edges. With sides of 500
// and 540 the grid has 165 by 167 cells.
constexpr float kReach = 1400.0f;    // how far the land runs past the playable area
constexpr int kChunkCells = 24;

// The y of kWorldMin and kWorldMax holds z. Past a corner both parts count: 30 out in x and 40 out
// in z give 50.
float DistanceOutside(float x, float z) {
    const float dx = std::max({kWorldMin.x - x, 0.0f, x - kWorldMax.x});
    const float dz = std::max({kWorldMin.y - z, 0.0f, z - kWorldMax.y});
    return std::sqrt(dx * dx + dz * dz);
}

// Nearest point of the playable area, where the terrain's own height is known.
glm::vec2 ClampToArea(float x, float z) {
    return {std::clamp(x, kWorldMin.x, kWorldMax.x), std::clamp(z, kWorldMin.y, kWorldMax.y)};
}

}  // namespace

float FarLandHeight(const FarLandShape& shape, float x, float z) {
    const float d = DistanceOutside(x, z);
    const glm::vec2 edge = ClampToArea(x, z);
    // Outside the area the height starts from the nearest edge point, so the land meets the
    // terrain at its own level and shape.height is never asked beyond its range.
    float h = shape.height(edge.x, edge.y);
    if (d <= 0.0f) return h - 1.5f;  // the band under the terrain's edge, out of sight
    // Foothills first, then a ridged range whose crests wander with the noise.
    const float foothills = 35.0f * Smooth(0.0f, 260.0f, d) * (0.6f + 0.4f * FractalNoise(x, z, 1.0f / 160.0f, 3, shape.seed));
    // Highest where the noise crosses zero, which draws crests as lines. Squaring below sharpens
    // them: 0.9 becomes 0.81, but 0.5 drops to 0.25.
    const float ridged = 1.0f - std::abs(FractalNoise(x, z, 1.0f / 420.0f, 4, shape.seed + 7u));
    const float range = shape.mountainHeight * Smooth(120.0f, 800.0f, d) * ridged * ridged;
    float rise = foothills + range;
    if (shape.terrace > 0.0f) {
        // Turns the slope into steps. With a terrace of 10 and a rise of 27, step is 2.7 and its
        // fraction is under 0.75, so the rise becomes 20; the climb to 30 takes the last quarter.
        // A terrace of 0 leaves the slope smooth.
        const float step = rise / shape.terrace, whole = std::floor(step);
        rise = shape.terrace * (whole + Smooth(0.75f, 1.0f, step - whole));
    }
    // Just outside the edge the land stays a little above the terrain, hiding the seam.
    return h + rise + 0.6f * (1.0f - Smooth(0.0f, 40.0f, d));
}

void AddFarLand(engine::Transform* parent, const std::string& name, const FarLandShape& shape, const engine::MaterialPtr& material) {
    const glm::vec2 lo = kWorldMin - glm::vec2(kReach), hi = kWorldMax + glm::vec2(kReach);
    const int cellsX = static_cast<int>((hi.x - lo.x) / kCell), cellsZ = static_cast<int>((hi.y - lo.y) / kCell);
    const int row = cellsX + 1;
    // Heights are computed once for the whole grid, so neighbouring chunks get equal heights and
    // normals along their shared border and no seam shows in shape or light.
    std::vector<float> heights(static_cast<size_t>(row) * (cellsZ + 1));
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) heights[static_cast<size_t>(z) * row + x] = FarLandHeight(shape, lo.x + x * kCell, lo.y + z * kCell);
    auto at = [&](int x, int z) {
        return heights[static_cast<size_t>(std::clamp(z, 0, cellsZ)) * row + std::clamp(x, 0, cellsX)];
    };
    int index = 0;
    for (int cz = 0; cz < cellsZ; cz += kChunkCells)
        for (int cx = 0; cx < cellsX; cx += kChunkCells) {
            auto mesh = std::make_shared<engine::Mesh>(name);
            const int nx = std::min(kChunkCells, cellsX - cx), nz = std::min(kChunkCells, cellsZ - cz);
            for (int z = 0; z <= nz; ++z)
                for (int x = 0; x <= nx; ++x) {
                    const int gx = cx + x, gz = cz + z;
                    const glm::vec3 p(lo.x + gx * kCell, at(gx, gz), lo.y + gz * kCell);
                    // Slope from the neighbours on both sides, two cells apart. At the grid's
                    // outer rim the clamp in at() returns the point itself in place of the missing
                    // neighbour.
                    const glm::vec3 n = glm::normalize(glm::vec3(at(gx - 1, gz) - at(gx + 1, gz), 2.0f * kCell, at(gx, gz - 1) - at(gx, gz + 1)));
                    mesh->vertices.push_back(p);
                    mesh->normals.push_back(n);
                    mesh->colors.push_back(shape.color(p, n));
                    mesh->uv.push_back(glm::vec2(p.x, p.z) / 40.0f);
                }
            const auto chunkRow = static_cast<std::uint32_t>(nx + 1);
            for (int z = 0; z < nz; ++z)
                for (int x = 0; x < nx; ++x) {
                    const float x0 = lo.x + (cx + x) * kCell, z0 = lo.y + (cz + z) * kCell;
                    // Cells well inside are the terrain's; one band of cells runs under its edge, so no
                    // crack opens between the two surfaces.
                    const bool inside = x0 >= kWorldMin.x + kCell && x0 + kCell <= kWorldMax.x - kCell && z0 >= kWorldMin.y + kCell &&
                                        z0 + kCell <= kWorldMax.y - kCell;
                    if (inside) continue;
                    const std::uint32_t v = static_cast<std::uint32_t>(z) * chunkRow + static_cast<std::uint32_t>(x);
                    // Two triangles per cell, wound so that they face up.
                    mesh->indices.insert(mesh->indices.end(), {v, v + chunkRow, v + 1, v + 1, v + chunkRow, v + chunkRow + 1});
                }
            // A chunk without triangles makes no object, and index goes up only for those made, so
            // the names have no gaps.
            if (mesh->indices.empty()) continue;
            mesh->MarkModified();
            engine::GameObject* go = engine::GameObject::Create(name + "_" + std::to_string(index++), parent);
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            renderer->mesh = std::move(mesh);
            renderer->material = material;
            renderer->castShadows = false;
        }
}

void ScatterOnFarLand(StaticBatch& batch, const FarLandShape& shape, const engine::Mesh& mesh, const engine::MaterialPtr& material,
                      int count, float from, float to, float maxSlopeNormalY, std::uint32_t seed, float tintJitter) {
    SceneRandom r{seed};
    const glm::vec2 lo = kWorldMin - glm::vec2(to), hi = kWorldMax + glm::vec2(to);
    // Draws random spots and drops the unfit ones. The limit of 20 tries per wanted object ends
    // the loop when few spots fit, so fewer than count may be placed.
    for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
        const float x = r.Range(lo.x, hi.x), z = r.Range(lo.y, hi.y);
        const float d = DistanceOutside(x, z);
        if (d <= from || d > to) continue;  // never inside the playable area, even with from 0
        // Trees grow in stands: skip the gaps of a coarse noise.
        if (FractalNoise(x, z, 1.0f / 90.0f, 2, seed + 1u) < -0.1f) continue;
        const float e = 4.0f;
        const float y = FarLandHeight(shape, x, z);
        const glm::vec3 n = glm::normalize(glm::vec3(FarLandHeight(shape, x - e, z) - FarLandHeight(shape, x + e, z), 2.0f * e,
                                                     FarLandHeight(shape, x, z - e) - FarLandHeight(shape, x, z + e)));
        // Despite its name this is the lowest upward part allowed: 0.8 keeps slopes up to about 37
        // degrees, and 1 would keep only level ground.
        if (n.y < maxSlopeNormalY) continue;
        const float s = r.Range(0.8f, 1.6f) * (1.0f + d / 300.0f);  // bigger further out, to read at distance
        // Scaled first, then turned, then moved. Sinking the object by half a unit keeps its foot
        // from floating where the ground falls away.
        const glm::mat4 pose = glm::translate(glm::mat4(1.0f), {x, y - 0.5f, z}) *
                               glm::mat4_cast(engine::EulerToQuat({0, r.Range(0, 360), 0})) * glm::scale(glm::mat4(1.0f), glm::vec3(s));
        // One factor for all three channels changes brightness but not hue: a tintJitter of 0.1
        // gives 0.9 to 1.1.
        const float t = 1.0f + tintJitter * (r.Next() * 2.0f - 1.0f);
        batch.Add(mesh, pose, material, 0, glm::vec4(t, t, t, 1.0f));
        ++placed;
    }
}

}  // namespace content
