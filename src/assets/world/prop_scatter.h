// Places props on a terrain: into static batches for drawing, with a collider object for those
// that block walkers, keeping clear of the level files' positions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assets/world/scene_noise.h"
#include "assets/world/static_batch.h"
#include "assets/world/terrain.h"
#include "engine/physics/collider.h"

namespace content {

// Batches of the big props (trees, rocks, cacti): cells of this size, drawing the far versions
// of their props from the far distance and the distant stand-ins of the big ones from the
// distant distance (at a 60-degree view).
inline constexpr float kPropCellSize = 50.0f;
inline constexpr float kPropFarDistance = 170.0f;
inline constexpr float kPropDistantDistance = 260.0f;

struct PropKind {
    enum class Blocker { None, Trunk, Boulder, Log, Arch };

    engine::MeshPtr mesh;
    engine::MeshPtr farMesh;  // a simpler version the batch draws far away; none: `mesh` everywhere
    engine::MeshPtr distantMesh;  // the batch's distant stand-in; none: clustered from the far version
    engine::MaterialPtr material;
    int layer = 0;
    glm::vec2 scale{0.8f, 1.3f};  // uniform scale range
    float footprint = 1.0f;       // radius on the ground at scale 1, kept clear of level positions
    float sink = 0.1f;            // how far it stands into the ground at scale 1
    float tint = 0.12f;           // colour jitter, +- this fraction
    float maxTilt = 0.0f;         // degrees it may lean with the ground's slope
    float minNormalY = 0.0f;      // steepest ground it grows on (normal's y)
    Blocker blocker = Blocker::None;
    float blockerRadius = 0.3f;   // at scale 1: trunk, boulder or log radius
    float blockerHeight = 3.0f;   // trunk height, log length
    glm::vec2 crown{0.0f};        // at scale 1: a trunk's crown, its centre's height and its radius; 0: none
};

// Pine and broadleaf crowns, for PropKind::crown.
inline constexpr glm::vec2 kPineCrown{4.0f, 1.1f};
inline constexpr glm::vec2 kBroadleafCrown{4.8f, 2.3f};

// A prop of `mesh` drawn with `material`, `scale` its size range and `footprint` its radius on the
// ground at scale 1; the other fields keep their defaults.
PropKind MakePropKind(engine::MeshPtr mesh, const engine::MaterialPtr& material, glm::vec2 scale, float footprint);

// A pine of `mesh` with its far and distant versions, sized by `scale`: its trunk blocks walkers,
// it has a pine's crown and stands on ground no steeper than a normal's y of 0.8.
PropKind PineKind(engine::MeshPtr mesh, engine::MeshPtr far, engine::MeshPtr distant, const engine::MaterialPtr& material, glm::vec2 scale);

// The batches a look fills as its props are scattered at load and builds once it is first shown
// (BuildWhenShown): the big props, and the small detail the camera culls near.
struct LookBatches {
    StaticBatch big{kPropCellSize, kPropFarDistance, kPropDistantDistance}, detail{24.0f};
};

// A look's batches with the prop kinds whose meshes they copy, kept alive together.
template <class Kit>
struct KitDrawing : LookBatches {
    Kit kit;
};

// A look's lit ground material, `name`, with a detail texture drawn from `random`.
engine::MaterialPtr GroundMaterial(const std::string& name, SceneRandom& random);

// Three rocks of one stone, `scale` their size range at scale 1: the first two loose, the third
// a boulder (2-3.4 across) that blocks walkers. Snow > 0 lays caps on them (RockMesh).
std::array<PropKind, 3> RockKinds(const engine::MaterialPtr& material, std::uint32_t seed, glm::vec4 color, glm::vec2 scale,
                                  float snow = 0.0f);

class PropScatter {
public:
    // `colliders` is the parent of blocking props' collider objects; `obstacles` collects them.
    PropScatter(const Terrain& terrain, engine::Transform* colliders, std::vector<engine::Collider*>& obstacles)
        : terrain_(terrain), colliders_(colliders), obstacles_(obstacles) {}

    // Puts `kind` at p with this yaw (degrees) and scale into `batch`; false (nothing placed)
    // when it would stand within reach of a level position or on ground too steep.
    bool Place(StaticBatch& batch, const PropKind& kind, glm::vec2 p, float yaw, float scale, SceneRandom& random);

    // A jittered grid every `spacing` units over [min, max], each point taken with probability
    // density(x, z) (0..1); returns how many were placed.
    int Scatter(StaticBatch& batch, const PropKind& kind, glm::vec2 min, glm::vec2 max, float spacing,
                const std::function<float(float, float)>& density, SceneRandom& random);

    // Cover in the arenas: around each assault position of the level files, a few of `kinds`
    // 7-13 units ahead (toward +Z, where the waves come from) and to the sides.
    void AddArenaCover(StaticBatch& batch, const std::vector<const PropKind*>& kinds, SceneRandom& random);

private:
    void AddBlocker(const PropKind& kind, glm::vec3 at, float yaw, float scale);

    const Terrain& terrain_;
    engine::Transform* colliders_;
    std::vector<engine::Collider*>& obstacles_;
};

}  // namespace content
