// Navigation: building the nav mesh of a level-sized terrain, loading it from the cache as a
// level load does, and the crowd update of 100 agents.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include <unistd.h>

#include "bench_level.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"

namespace {

// 500 x 500 terrain and 300 obstacles; no dinosaurs (they are agents, not ground).
void BuildLevel() {
    engine::Debug::SetEcho(false);
    bench::Level(300, 0);
}

void BM_NavMeshBuildTerrain500With300Obstacles(benchmark::State& state) {
    engine::Engine engine;
    engine::Navigation navigation;
    BuildLevel();
    const std::vector<engine::NavMeshBuildSource> sources = engine::CollectNavMeshSources();
    engine::NavMeshBuildReport report;
    engine::NavMeshBuildSettings settings;
    settings.tileSize = static_cast<int>(state.range(0));
    settings.cellSize = state.range(1) / 100.0f;
    for (auto _ : state) report = engine::NavMesh::Build(sources, settings);
    if (!report.ok) state.SkipWithError(report.error.c_str());
    state.counters["tiles"] = report.tiles;
    state.counters["polygons"] = report.polygons;
}
BENCHMARK(BM_NavMeshBuildTerrain500With300Obstacles)->Unit(benchmark::kMillisecond)->Iterations(5)->Args({64,30})->Args({128,30})->Args({256,30})->Args({128,40})->Args({128,50});

// What a level load pays for navigation once the level was built before: gathering the
// geometry, hashing it, reading the cached tiles and installing them.
void BM_NavMeshLevelLoadFromCache(benchmark::State& state) {
    engine::Engine engine;
    engine::Navigation navigation;
    navigation.cacheDirectory = std::filesystem::temp_directory_path() / ("primeval-nav-bench-" + std::to_string(getpid()));
    BuildLevel();
    engine::NavMesh::Build(engine::CollectNavMeshSources());  // fills the cache
    engine::NavMeshBuildReport report;
    for (auto _ : state) report = engine::NavMesh::Build(engine::CollectNavMeshSources());
    if (!report.ok || !report.fromCache) state.SkipWithError("the level did not load from the cache");
    std::filesystem::remove_all(navigation.cacheDirectory);
}
BENCHMARK(BM_NavMeshLevelLoadFromCache)->Unit(benchmark::kMillisecond);

// One frame's crowd update with 100 agents roaming the level, each off to a new spot on arrival.
void BM_CrowdUpdate100Agents(benchmark::State& state) {
    engine::Engine engine;
    engine::Navigation navigation;
    BuildLevel();
    engine::NavMesh::Build(engine::CollectNavMeshSources());
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(30.0f, 470.0f), near(-40.0f, 40.0f);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Raptor");
        const float x = across(random), z = across(random);
        go->transform()->SetPosition({x, bench::TerrainHeight(x, z), z});
        agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    }
    auto roam = [&](engine::NavMeshAgent* agent) {
        const glm::vec3 p = agent->transform()->position();
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(p + glm::vec3(near(random), 0, near(random)), hit, 10.0f, engine::NavMesh::kAllAreas)) {
            agent->SetDestination(hit.position);
        }
    };
    for (engine::NavMeshAgent* agent : agents) roam(agent);
    engine::Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        navigation.AfterUpdate();
        state.PauseTiming();
        for (engine::NavMeshAgent* agent : agents) {
            if (!agent->pathPending() && agent->remainingDistance() < 1.0f) roam(agent);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrowdUpdate100Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
