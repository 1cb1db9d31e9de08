// The land beyond the playable area out to the horizon: hills that continue the terrain's own
// shape and rise into a mountain range, drawn coarse (20-unit cells) in chunks, no collider.
// The cells over the terrain are left out but for one band under its edge, kept below every
// terrain sample it spans, so no crack opens where the two surfaces meet.
#pragma once

#include <functional>
#include <string>

#include "assets/world/static_batch.h"
#include "assets/world/terrain.h"

namespace content {

struct FarLandShape {
    HeightFunction height;       // the terrain's height function, continued outside its area
    GroundColorFunction color;   // colour by point and normal (height picks rock, snow ...)
    float mountainHeight = 260.0f;  // of the highest ridges, 600+ units out
    float terrace = 0.0f;        // > 0: heights step into flat-topped mesas of this height
    std::uint32_t seed = 3;
};

// The far land sampled once, every 20 units; what is drawn and what stands on it use the same
// triangles.
class FarLand {
public:
    explicit FarLand(const FarLandShape& shape);

    // Height of its surface at (x, z), on the drawn triangles: outside the playable area the
    // terrain's height at the edge plus the rise of the hills and the range with the distance.
    float HeightAt(float x, float z) const;

    // Adds the far land's chunks ("<name>_<i>") under `parent` with `material`.
    void AddMeshes(engine::Transform* parent, const std::string& name, const engine::MaterialPtr& material) const;

    // Scatters `count` copies of `mesh` (scaled 0.8..1.6, tinted by up to `tintJitter`) between
    // `from` and `to` units outside the playable area, on ground no steeper than
    // `maxSlopeNormalY` (the normal's y at least this), into `batch`: the far tree lines.
    // `distant`, when given, is the batch's stand-in for it (StaticBatch::Add).
    void Scatter(StaticBatch& batch, const engine::Mesh& mesh, const engine::Mesh* distant, const engine::MaterialPtr& material, int count,
                 float from, float to,
                 float maxSlopeNormalY, std::uint32_t seed, float tintJitter = 0.15f) const;

    // Every place a camera can look from: the playable area and a margin round it, from below its
    // lowest ground to well above its highest. The far land leaves out what faces away from all of it.
    engine::Bounds CameraBox() const;

private:
    FarLandShape shape_;
    Terrain ground_;
};

}  // namespace content
