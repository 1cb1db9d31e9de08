#include "assets/world/far_land.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/world/scene_noise.h"
#include "assets/world/valley_layout.h"
#include "engine/core/parallel.h"
#include "engine/core/transform.h"

namespace content {
namespace {

constexpr float kCell = 20.0f;       // divides the playable area's sides (500 x 540)
constexpr float kReach = 1400.0f;    // how far the land runs past the playable area
constexpr int kChunkCells = 24;
// How far outside the playable area and how high above its ground a camera goes: a kill-cam
// circling a dinosaur at the edge, a view from high above the valley.
constexpr float kCameraReach = 60.0f;
constexpr float kCameraRise = 200.0f;

float DistanceOutside(float x, float z) {
    const float dx = std::max({kWorldMin.x - x, 0.0f, x - kWorldMax.x});
    const float dz = std::max({kWorldMin.y - z, 0.0f, z - kWorldMax.y});
    return std::sqrt(dx * dx + dz * dz);
}

// Nearest point of the playable area, where the terrain's own height is known.
glm::vec2 ClampToArea(float x, float z) {
    return {std::clamp(x, kWorldMin.x, kWorldMax.x), std::clamp(z, kWorldMin.y, kWorldMax.y)};
}

// Outside the playable area: the terrain's height at the nearest point of its edge plus the
// rise of the hills and the range with the distance `d` outside.
float RisenHeight(const FarLandShape& shape, float x, float z, float d) {
    const glm::vec2 edge = ClampToArea(x, z);
    const float h = shape.height(edge.x, edge.y);
    // Foothills first, then a ridged range whose crests wander with the noise.
    const float foothills = 35.0f * Smooth(0.0f, 260.0f, d) * (0.6f + 0.4f * FractalNoise(x, z, 1.0f / 160.0f, 3, shape.seed));
    const float ridged = 1.0f - std::abs(FractalNoise(x, z, 1.0f / 420.0f, 4, shape.seed + 7u));
    const float range = shape.mountainHeight * Smooth(120.0f, 800.0f, d) * ridged * ridged;
    float rise = foothills + range;
    if (shape.terrace > 0.0f) {
        const float step = rise / shape.terrace, whole = std::floor(step);
        rise = shape.terrace * (whole + Smooth(0.75f, 1.0f, step - whole));
    }
    // Just outside the edge the land stays a little above the terrain, hiding the seam.
    return h + rise + 0.6f * (1.0f - Smooth(0.0f, 40.0f, d));
}

float InsideDistance(float x, float z) { return std::min({x - kWorldMin.x, kWorldMax.x - x, z - kWorldMin.y, kWorldMax.y - z}); }

// The terrain's samples (every kTerrainSpacing units, as it is drawn) over the strip within two
// cells of the playable area's edge, for the band of far land under that edge.
class EdgeStrip {
public:
    explicit EdgeStrip(const HeightFunction& height)
        : samplesX_(static_cast<int>(std::lround((kWorldMax.x - kWorldMin.x) / kTerrainSpacing)) + 1),
          samplesZ_(static_cast<int>(std::lround((kWorldMax.y - kWorldMin.y) / kTerrainSpacing)) + 1),
          heights_(static_cast<size_t>(samplesX_) * samplesZ_, 0.0f) {
        engine::ParallelFor(static_cast<size_t>(samplesZ_), [&](size_t z) {
            for (int x = 0; x < samplesX_; ++x) {
                const glm::vec2 p = Point(x, static_cast<int>(z));
                if (InsideDistance(p.x, p.y) <= 2.0f * kCell) heights_[z * samplesX_ + x] = height(p.x, p.y);
            }
        });
    }

    // A corner of the band (within a cell of the edge): below every terrain sample within a cell
    // of it. The band's triangles span a whole cell, so on ground that sags between its corners
    // (a dune's hollow) a corner set below the terrain at its own point only would cut the
    // chord through the terrain and show a patch of the far land's colour.
    float BandHeight(float x, float z) const {
        const int x0 = Index(x - kCell, samplesX_, kWorldMin.x), x1 = Index(x + kCell, samplesX_, kWorldMin.x);
        const int z0 = Index(z - kCell, samplesZ_, kWorldMin.y), z1 = Index(z + kCell, samplesZ_, kWorldMin.y);
        float lowest = heights_[static_cast<size_t>(z0) * samplesX_ + x0];
        for (int sz = z0; sz <= z1; ++sz)
            for (int sx = x0; sx <= x1; ++sx) lowest = std::min(lowest, heights_[static_cast<size_t>(sz) * samplesX_ + sx]);
        return lowest - 1.5f;
    }

private:
    glm::vec2 Point(int x, int z) const { return kWorldMin + glm::vec2(x, z) * kTerrainSpacing; }
    static int Index(float at, int samples, float origin) {
        return std::clamp(static_cast<int>(std::lround((at - origin) / kTerrainSpacing)), 0, samples - 1);
    }

    int samplesX_, samplesZ_;
    std::vector<float> heights_;  // row by row along x; samples outside the strip are never read
};

Terrain SampleFarLand(const FarLandShape& shape) {
    const EdgeStrip strip(shape.height);
    return Terrain(kWorldMin - glm::vec2(kReach), kWorldMax + glm::vec2(kReach), kCell, [&](float x, float z) {
        const float d = DistanceOutside(x, z);
        if (d > 0.0f) return RisenHeight(shape, x, z, d);
        // Corners deeper inside belong to the cells left to the terrain: never drawn.
        return InsideDistance(x, z) <= kCell ? strip.BandHeight(x, z) : shape.height(x, z) - 1.5f;
    });
}

}  // namespace

FarLand::FarLand(const FarLandShape& shape) : shape_(shape), ground_(SampleFarLand(shape)) {}

float FarLand::HeightAt(float x, float z) const { return ground_.HeightAt(x, z); }

void FarLand::AddMeshes(engine::Transform* parent, const std::string& name, const engine::MaterialPtr& material) const {
    const glm::vec2 lo = ground_.areaMin();
    // Cells well inside are the terrain's; one band of cells runs under its edge, so no crack
    // opens between the two surfaces.
    GridChunkStyle style;
    style.cellsPerChunk = kChunkCells;
    style.tileSize = 40.0f;
    style.coarserFrom.clear();  // already coarse: its heights differ by 3-70 units from a coarser grid's
    style.skipCell = [lo](int x, int z) {
        const float x0 = lo.x + x * kCell, z0 = lo.y + z * kCell;
        return x0 >= kWorldMin.x + kCell && x0 + kCell <= kWorldMax.x - kCell && z0 >= kWorldMin.y + kCell &&
               z0 + kCell <= kWorldMax.y - kCell;
    };
    style.seenFrom = CameraBox();
    ground_.AddMeshes(parent, name, shape_.color, material, style);
}

engine::Bounds FarLand::CameraBox() const {
    const engine::HeightField& field = *ground_.field();
    const glm::vec2 lo = ground_.areaMin();
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (int z = 0; z < field.samplesZ; ++z)
        for (int x = 0; x < field.samplesX; ++x) {
            const glm::vec2 p = lo + glm::vec2(x, z) * kCell;
            if (DistanceOutside(p.x, p.y) > 0.0f) continue;
            low = std::min(low, field.At(x, z));
            high = std::max(high, field.At(x, z));
        }
    return engine::Bounds::FromMinMax({kWorldMin.x - kCameraReach, low - kCameraReach, kWorldMin.y - kCameraReach},
                                      {kWorldMax.x + kCameraReach, high + kCameraRise, kWorldMax.y + kCameraReach});
}

void FarLand::Scatter(StaticBatch& batch, const engine::Mesh& mesh, const engine::Mesh* distant, const engine::MaterialPtr& material,
                      int count, float from, float to, float maxSlopeNormalY, std::uint32_t seed, float tintJitter) const {
    SceneRandom r{seed};
    const glm::vec2 lo = kWorldMin - glm::vec2(to), hi = kWorldMax + glm::vec2(to);
    for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
        const float x = r.Range(lo.x, hi.x), z = r.Range(lo.y, hi.y);
        const float d = DistanceOutside(x, z);
        if (d <= from || d > to) continue;  // never inside the playable area, even with from 0
        // Trees grow in stands: skip the gaps of a coarse noise.
        if (FractalNoise(x, z, 1.0f / 90.0f, 2, seed + 1u) < -0.1f) continue;
        if (ground_.NormalAt(x, z).y < maxSlopeNormalY) continue;
        const float s = r.Range(0.8f, 1.6f) * (1.0f + d / 300.0f);  // bigger further out, to read at distance
        const glm::mat4 pose = glm::translate(glm::mat4(1.0f), {x, ground_.HeightAt(x, z) - 0.5f, z}) *
                               glm::mat4_cast(engine::EulerToQuat({0, r.Range(0, 360), 0})) * glm::scale(glm::mat4(1.0f), glm::vec3(s));
        const float t = 1.0f + tintJitter * (r.Next() * 2.0f - 1.0f);
        batch.Add(mesh, pose, material, 0, glm::vec4(t, t, t, 1.0f), nullptr, distant);
        ++placed;
    }
}

}  // namespace content
