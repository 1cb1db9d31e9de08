// The renderer's test scene, one frame at a time: drawn at 1280x720 by OpenGL (llvmpipe under
// Xvfb in CI), and on the null backend as headless runs do.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_display.h"
#include "app/test_scene.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"

namespace {

struct TestSceneRig {
    explicit TestSceneRig(std::unique_ptr<engine::RenderBackend> backend) : render(std::move(backend)) {
        RegisterTestScene();
        engine::SceneManager::LoadScene(kTestSceneName);
        engine.Frame(1.0f / 60.0f);  // applies the load
        engine.Frame(1.0f / 60.0f);  // uploads meshes and textures
    }
    engine::Engine engine;
    engine::InputSystem input;
    engine::RenderSystem render;
};

void TestSceneFrame(benchmark::State& state, bool gl) {
    bench::BenchDisplay display(state, gl, "render bench");
    if (!display.ok()) return;
    engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    TestSceneRig rig(display.TakeBackend());
    for (auto _ : state) {
        rig.engine.Frame(1.0f / 60.0f);
        display.Present();
    }
    state.counters["cameras"] = static_cast<double>(rig.render.lastFrame().cameras.size());
    state.counters["particles"] = static_cast<double>(rig.render.lastFrame().particles.size());
}

void BM_TestSceneFrameGL(benchmark::State& state) { TestSceneFrame(state, true); }
void BM_TestSceneFrameNull(benchmark::State& state) { TestSceneFrame(state, false); }

}  // namespace

// The argument is the quality level (0 fastest .. 3 best).
BENCHMARK(BM_TestSceneFrameGL)->Arg(3)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TestSceneFrameNull)->Arg(3)->Unit(benchmark::kMicrosecond);
