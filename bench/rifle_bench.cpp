// Rifle rigs: what a level pays at start to place the player's rig (the gun's design is made
// once per run and kept), the first build of a gun that also designs it, and the rig's first
// frame, in which everything wakes and the animators bind.
#include <benchmark/benchmark.h>

#include "assets/guns/rifle_design.h"
#include "assets/guns/rifle_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"

using namespace engine;
using content::GunType;

namespace {

GunType TypeOf(const benchmark::State& state) { return state.range(0) == 1 ? GunType::Sniper : GunType::Assault; }

// Instantiating a registered rig whose design is already made: the level-start cost.
void BM_InstantiateRig(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    PhysicsWorld physics;
    content::RegisterRifleTemplates({});
    const GunType type = TypeOf(state);
    content::RifleDesignFor(type, 7);
    const size_t before = engine.objectCount();
    for (auto _ : state) {
        GameObject* rig = Instantiate(content::RigTemplateName(type, 7), {1, 0, 2});
        benchmark::DoNotOptimize(rig);
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(engine.objectCount() - before);
        Destroy(rig);
        engine.Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateRig)->Arg(1)->Arg(2)->ArgName("type")->Unit(benchmark::kMicrosecond);

// The rig's first frame: every component wakes and starts, the animators bind and pose.
void BM_RigFirstFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    PhysicsWorld physics;
    content::RegisterRifleTemplates({});
    const GunType type = TypeOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* rig = Instantiate(content::RigTemplateName(type, 7));
        state.ResumeTiming();
        engine.Frame(1.0f / 60);
        state.PauseTiming();
        Destroy(rig);
        engine.Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RigFirstFrame)->Arg(1)->Arg(2)->ArgName("type")->Unit(benchmark::kMicrosecond);

// Designing a rifle from its model parameters: meshes for every part and the hands.
void BM_DesignRifle(benchmark::State& state) {
    const GunType type = TypeOf(state);
    const content::GunDef& gun = content::Guns().Get(type, 15);
    for (auto _ : state) benchmark::DoNotOptimize(content::DesignRifle(gun, type));
}
BENCHMARK(BM_DesignRifle)->Arg(1)->Arg(2)->ArgName("type")->Unit(benchmark::kMicrosecond);

}  // namespace
