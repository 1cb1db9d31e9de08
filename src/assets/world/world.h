// The game's two outdoor scenes, built by code: "Forest_19" (forest, rainy forest and desert
// looks over one terrain) and "Snow_19".
//
// Both share one layout, the one the level files are written for: a ridge along the south
// (z -240..-175) where the sniper posts stand, looking north over a wide valley (x -160..150,
// z -200..260) where targets graze and flee; open, fairly flat arenas for the assault waves at
// x 50..190, z -170..40; hills on the sides and in the north, and mountains beyond. The terrain
// (x -250..250, z -240..300) is one height field with a collider; `BuildWorldNavMesh` makes its
// walkable nav mesh. Small detail (grass, flowers, ferns, pebbles) is on layers::kDistant, which
// the main camera culls beyond 70 units; everything a player sees from afar is on the default
// layer.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "assets/world/terrain.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"

namespace content {

inline constexpr const char* kForestSceneName = "Forest_19";
inline constexpr const char* kSnowSceneName = "Snow_19";

// What a level needs of the ground: its height and the colliders the nav mesh is built from.
struct WorldGround {
    std::shared_ptr<const Terrain> terrain;
    engine::TerrainCollider* terrainCollider = nullptr;
    // Scenery that blocks walkers (trunks, rocks, logs, cacti, arches) in every look of the
    // scene, including looks that are switched off.
    std::vector<engine::Collider*> obstacles;

    float GroundHeight(float x, float z) const { return terrain->HeightAt(x, z); }
};

// The playable area's terrain of `height` with its collider under `root`: how every outdoor
// scene starts its ground.
WorldGround MakeWorldGround(engine::Transform* root, const HeightFunction& height);

// Forest_19 as built: the forest's clear set on, rain and desert off, the forest sky and fog.
struct Forest19Environment {
    engine::GameObject* mg_Environment = nullptr;  // root of all dressing
    engine::GameObject* mg_Forest = nullptr;       // child 0 "Forest_Clear", child 1 "Forest_Rain"
    engine::GameObject* mg_Desrt = nullptr;
    engine::MaterialPtr mat_Forest, mat_Desert, mat_Rainy;  // sky materials
    glm::vec4 clr_ForestFog{1.0f}, clr_DesertFog{1.0f}, clr_RainFog{1.0f};
    WorldGround ground;
};

struct Snow19Environment {
    engine::GameObject* mg_Environment = nullptr;
    engine::MaterialPtr mat_Snow;
    glm::vec4 clr_SnowFog{1.0f};
    WorldGround ground;
};

// Each creates the scene's environment objects and sets the scene's sky, fog and ambient
// light; call inside a scene build. Deterministic: the same scene every run.
Forest19Environment BuildForest19Environment();
Snow19Environment BuildSnow19Environment();

// The looks the level switches between in Forest_19, applied the way the level does it:
// objects switched on and off, the sky material and the fog colour set, fog on.
enum class ForestLook { Clear, Rain, Desert };
void ApplyForestLook(const Forest19Environment& environment, ForestLook look);
void ApplySnowLook(const Snow19Environment& environment);

// Builds (or loads from the navigation cache) the nav mesh of the terrain and every obstacle.
// Needs a Navigation system; works inside a scene build, before anything wakes.
engine::NavMeshBuildReport BuildWorldNavMesh(const WorldGround& ground);
// The nav-mesh settings of the world: agents up to 0.6 units wide climbing 35-degree slopes.
engine::NavMeshBuildSettings WorldNavMeshSettings();

// Registers "Forest_19" and "Snow_19" (no build index: the program gives them theirs through
// `forestIndex` / `snowIndex`). Each builds its environment, then runs its `extra` step (the
// level objects), then the nav mesh, so obstacles the extra step adds count as well.
struct WorldSceneHooks {
    int forestIndex = -1;
    int snowIndex = -1;
    std::function<void(Forest19Environment&)> extraForest;  // may add to ground.obstacles
    std::function<void(Snow19Environment&)> extraSnow;
};
void RegisterWorldScenes(WorldSceneHooks hooks = {});

}  // namespace content
