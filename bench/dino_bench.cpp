// Dinosaur templates: building 20 dinosaurs of mixed species (first builds, which also generate
// each species' mesh and clips, and later builds, which share them), and one frame of 20
// dinosaurs animating in mixed states, with and without physics moving their colliders and
// with the skinning palettes read as the renderer does.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "assets/dinos/dino_templates.h"
#include "assets/levels/level_defs.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

constexpr int kDinos = 20;

std::vector<GameObject*> BuildHerd() {
    const auto& names = content::DinoSpeciesNames();
    std::vector<GameObject*> herd;
    for (int i = 0; i < kDinos; ++i) {
        herd.push_back(Instantiate(names[static_cast<size_t>(i) % names.size()], {6.0f * static_cast<float>(i), 0.0f, 0.0f}));
    }
    return herd;
}

// `cold`: the templates are registered anew before each build, so every species' mesh and
// clips are generated again, as on a level's first load.
void BM_BuildTwentyDinosaurs(benchmark::State& state) {
    Debug::SetEcho(false);
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine engine;
            content::RegisterDinoTemplates();
            if (!cold) Destroy(BuildHerd().front());  // warms every species' shared assets
            state.ResumeTiming();
            benchmark::DoNotOptimize(BuildHerd());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDinos);
}
BENCHMARK(BM_BuildTwentyDinosaurs)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond);

void BM_TwentyDinosaursAnimating(benchmark::State& state) {
    Debug::SetEcho(false);
    const bool withPhysics = state.range(0) != 0;
    Engine engine;
    std::unique_ptr<PhysicsWorld> physics;
    if (withPhysics) physics = std::make_unique<PhysicsWorld>();
    content::RegisterDinoTemplates();
    std::vector<GameObject*> herd = BuildHerd();
    std::vector<SkinnedMeshRenderer*> skins;
    for (size_t i = 0; i < herd.size(); ++i) {
        herd[i]->GetComponent<Animator>()->SetInteger("AnimCount", static_cast<int>(i % 5));  // idle to attack
        skins.push_back(herd[i]->transform()->GetChild(0)->gameObject()->GetComponent<SkinnedMeshRenderer>());
    }
    engine.Frame(1.0f / 60);
    std::vector<glm::mat4> palette;
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        for (SkinnedMeshRenderer* skin : skins) {
            skin->ComputePalette(palette);
            benchmark::DoNotOptimize(palette.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kDinos);
}
BENCHMARK(BM_TwentyDinosaursAnimating)->Arg(0)->Arg(1)->ArgName("physics")->Unit(benchmark::kMicrosecond);

}  // namespace
