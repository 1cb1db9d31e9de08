/*
 * Assembles the outdoor scenes' shared ground, switches the forest's looks and registers both
 * scenes. A registered scene builds its environment, runs the caller's extra step and finally
 * builds the nav mesh from the ground that both have filled in. The looks work through the global
 * RenderSettings and the active flags of the environment's objects.
 */
#include <memory>
#include <utility>

#include "assets/world/valley_layout.h"
#include "assets/world/world.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_settings.h"

namespace content {

// Leaves the obstacle list empty; whoever builds the scene adds to it before the nav mesh is made.
WorldGround MakeWorldGround(engine::Transform* root, const HeightFunction& height) {
    WorldGround ground;
    ground.terrain = std::make_shared<Terrain>(kWorldMin, kWorldMax, kTerrainSpacing, height);
    ground.terrainCollider = ground.terrain->AddCollider(root);
    return ground;
}

void ApplyForestLook(const Forest19Environment& env, ForestLook look) {
    engine::Transform* forest = env.mg_Forest->transform();
    engine::RenderSettings::fog = true;
    if (look == ForestLook::Rain) {
        engine::RenderSettings::skybox = env.mat_Rainy;
        engine::RenderSettings::fogColor = env.clr_RainFog;
        env.mg_Forest->SetActive(true);
        forest->GetChild(1)->gameObject()->SetActive(true);
        env.mg_Desrt->SetActive(false);
        // Leaves here because the code below would replace the rain sky and fog with the clear
        // ones.
        return;
    }
    // Clear and Desert share this part: the clear look is set in full, then Desert overrides the
    // sky, the fog and which of the two roots is active.
    engine::RenderSettings::fogColor = env.clr_ForestFog;
    env.mg_Desrt->SetActive(false);
    env.mg_Forest->SetActive(true);
    engine::RenderSettings::skybox = env.mat_Forest;
    forest->GetChild(0)->gameObject()->SetActive(true);
    if (look == ForestLook::Desert) {
        engine::RenderSettings::skybox = env.mat_Desert;
        engine::RenderSettings::fogColor = env.clr_DesertFog;
        env.mg_Desrt->SetActive(true);
        env.mg_Forest->SetActive(false);
    }
}

engine::NavMeshBuildSettings WorldNavMeshSettings() {
    engine::NavMeshBuildSettings s;
    s.agentRadius = 0.6f;
    s.agentHeight = 2.0f;
    // Climb and height are whole steps of cellHeight: 0.6 / 0.2 = 3 and 2.0 / 0.2 = 10.
    s.agentMaxClimb = 0.6f;
    s.agentMaxSlope = 35.0f;
    s.cellSize = 0.4f;
    s.cellHeight = 0.2f;
    s.tileSize = 128;
    // At cellSize 0.4, three cells are 1.2 units between detail samples.
    s.detailSampleDistance = 3.0f;  // cells: keeps the mesh within about 0.3 units of the slopes
    return s;
}

// Both sources are in world space, so objects under different parents line up. The terrain
// collider must be set, as it is used unchecked.
engine::NavMeshBuildReport BuildWorldNavMesh(const WorldGround& ground) {
    std::vector<engine::NavMeshBuildSource> sources(1);
    ground.terrainCollider->AppendWorldTriangles(sources[0].mesh);
    engine::NavMeshBuildSource obstacles;
    // One mesh holds all obstacles, since they share this area type; it is added only when it has
    // triangles.
    obstacles.area = engine::NavMesh::kNotWalkableArea;
    for (engine::Collider* collider : ground.obstacles) collider->AppendWorldTriangles(obstacles.mesh);
    if (obstacles.mesh.triangleCount() > 0) sources.push_back(std::move(obstacles));
    return engine::NavMesh::Build(sources, WorldNavMeshSettings());
}

void RegisterWorldScenes(WorldSceneHooks hooks) {
    // The hook is copied into the scene's own function, so it outlives the hooks argument and can
    // run on each build.
    engine::SceneManager::RegisterScene({kForestSceneName, hooks.forestIndex, [extra = hooks.extraForest] {
        Forest19Environment env = BuildForest19Environment();
        // Calling an empty std::function would throw. env is local to the build, so the step must
        // copy out whatever it wants to keep.
        if (extra) extra(env);
        BuildWorldNavMesh(env.ground);
    }, {}});
    engine::SceneManager::RegisterScene({kSnowSceneName, hooks.snowIndex, [extra = hooks.extraSnow] {
        Snow19Environment env = BuildSnow19Environment();
        if (extra) extra(env);
        BuildWorldNavMesh(env.ground);
    }, {}});
}

}  // namespace content
