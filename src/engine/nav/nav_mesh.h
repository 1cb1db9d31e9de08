// The navigation mesh agents walk on: built with Recast from a scene's walkable static geometry,
// queried with Detour.
//
// A scene builder builds it once the scene's static colliders exist:
//
//     engine::NavMesh::Build(engine::CollectNavMeshSources());
//
// The mesh belongs to the active scene and is dropped when the scene is replaced. With
// Navigation::cacheDirectory set, a build is stored there under a hash of its input (geometry,
// areas and settings) and the next build of the same input loads it instead of rebuilding.
//
// Areas: each polygon has an area index 0..15; an area mask has bit i for area i. Area 0 is
// walkable ground; geometry of area 1 ("Not Walkable") blocks without being walked on.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/triangle_mesh.h"

namespace engine {

struct NavMeshBuildSource {
    TriangleMesh mesh;  // world space
    int area = 0;       // [Limit: 0..15]; NavMesh::kNotWalkableArea marks obstacles
};

// Agent sizes are the ones the mesh leaves room for; agents of other sizes walk it as well.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;    // scene units; walls are kept this far
    float agentHeight = 2.0f;    // clearance needed under overhangs
    float agentMaxClimb = 0.4f;  // highest ledge stepped up or down
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.3f;       // voxel size across [Limit: > 0]
    float cellHeight = 0.1f;     // voxel size up [Limit: > 0]; the mesh floats up to this above the ground
    int tileSize = 64;           // cells per tile side [Limit: 16..1024]
    int minRegionSize = 8;    // cells per side: smaller islands are dropped
    int mergeRegionSize = 20;  // cells per side: smaller regions merge into neighbours
    float maxEdgeLength = 12.0f;  // scene units
    float maxEdgeError = 1.3f;    // cells
    float detailSampleDistance = 6.0f;  // cells; 0 skips height detail
    float detailSampleMaxError = 1.0f;  // cells of cellHeight
};

struct NavMeshBuildReport {
    bool ok = false;
    bool fromCache = false;
    int tiles = 0;
    int polygons = 0;
    double milliseconds = 0.0;  // the whole call
    std::string error;          // why it failed; empty when ok
};

struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;  // from the sampled point
    int mask = 0;           // area bit of the polygon found
    bool hit = false;
};

class NavMesh {
public:
    static constexpr int kWalkableArea = 0;
    static constexpr int kNotWalkableArea = 1;
    static constexpr int kAllAreas = -1;

    // Builds (or loads from the cache) and installs the mesh; agents are placed on it.
    // A failed build leaves no mesh and says why. Needs a Navigation system.
    static NavMeshBuildReport Build(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool HasData();

    // The mesh point nearest to `sourcePosition` within maxDistance (scene units, any
    // direction) on a polygon whose area is in `areaMask`. False (hit.hit false) when none.
    static bool SamplePosition(glm::vec3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
};

// Every active, enabled, non-trigger collider on a layer in `layerMask` that stays put: not a
// CharacterController, not moving with a Rigidbody, not on or below a NavMeshAgent.
std::vector<NavMeshBuildSource> CollectNavMeshSources(int layerMask = -1);

}  // namespace engine
