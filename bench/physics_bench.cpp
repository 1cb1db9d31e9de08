// Physics: ray casts against a level-sized scene, and the fixed step of such a scene.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench_level.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// Rays as the aim labels and shots cast them: from eye height at spots across the level, in
// every horizontal direction, from 30 degrees up to 60 degrees down.
std::vector<Ray> AimRays(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(50.0f, 450.0f), yaw(0.0f, 6.2831853f), pitch(-1.05f, 0.52f);
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        const float x = across(random), z = across(random), a = yaw(random), p = pitch(random);
        rays.push_back({{x, bench::TerrainHeight(x, z) + 1.7f, z}, {std::cos(p) * std::sin(a), std::sin(p), std::cos(p) * std::cos(a)}});
    }
    return rays;
}

void BM_Raycast10000InLevel(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine::PhysicsWorld physics;
    bench::Level(300, 40);
    engine.Frame(engine::Time::fixedDeltaTime);
    const std::vector<Ray> rays = AimRays(10000);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : rays) {
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(ray.origin, ray.direction, hit, 500.0f);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hit_share"] = hits / 10000.0;
    state.counters["rays_per_s"] = benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Raycast10000InLevel)->Unit(benchmark::kMillisecond);

// One fixed step of the level with 50 crates tumbling down its slopes.
void BM_PhysicsStepInLevel(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine::PhysicsWorld physics;
    bench::Level(300, 40);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(100.0f, 400.0f);
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Crate");
        const float x = across(random), z = across(random);
        go->transform()->SetPosition({x, bench::TerrainHeight(x, z) + 3.0f, z});
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::Rigidbody>();
    }
    for (auto _ : state) physics.FixedStep();
}
BENCHMARK(BM_PhysicsStepInLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
