// Dinosaur templates: building 20 dinosaurs of mixed species (first builds, which also generate
// each species' mesh and clips, and later builds, which share them), and one frame of 20
// dinosaurs animating in mixed states, with and without physics moving their colliders and
// with the skinning palettes read as the renderer does; and what their hide costs to draw.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_display.h"
#include "assets/dinos/dino_templates.h"
#include "assets/levels/level_defs.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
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

// What the hide costs to draw: three dinosaurs filling a 1280x720 frame under the sun, drawn by
// OpenGL, with their skin (`hide`: detail texture, normal map and highlight) or a plain material.
void BM_DinosaursCloseUpGL(benchmark::State& state) {
    bench::BenchDisplay display(state, true, "dino bench");
    if (!display.ok()) return;
    const bool hide = state.range(0) != 0;
    Engine engine;
    RenderSystem render(display.TakeBackend());
    content::RegisterDinoTemplates();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0.0f, 3.0f, -9.0f});
    eye->transform()->LookAt({0.0f, 2.0f, 0.0f});
    eye->AddComponent<Camera>();
    const auto plain = Material::Create("PlainSkin", ShaderKind::Lit);
    int i = 0;
    for (const char* name : {"TRex", "Triceratops", "Raptor"}) {
        GameObject* dino = Instantiate(name, {-5.0f + 5.0f * static_cast<float>(i++), 0.0f, 0.0f}, EulerToQuat({0.0f, 90.0f, 0.0f}));
        if (!hide) dino->transform()->GetChild(0)->gameObject()->GetComponent<SkinnedMeshRenderer>()->material = plain;
    }
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        display.Present();
    }
}
BENCHMARK(BM_DinosaursCloseUpGL)->Arg(0)->Arg(1)->ArgName("hide")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
