// The outdoor scenes: building each environment (with its first frame, which builds the drawn
// half of the look that is shown), its nav mesh (cold and from the cache), and
// drawing a frame of it at 1280x720 from a sniper post, with OpenGL (llvmpipe under Xvfb) and
// with the null renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "bench_display.h"
#include "assets/world/world.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/navigation.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "assets/vocabulary.h"

namespace {

// Argument of every benchmark here: 0 forest, 1 rainy forest, 2 desert, 3 snow.
const char* LookName(int look) {
    static const char* names[] = {"forest", "rain", "desert", "snow"};
    return names[look];
}

content::WorldGround BuildLook(int look) {
    if (look == 3) return content::BuildSnow19Environment().ground;
    content::Forest19Environment env = content::BuildForest19Environment();
    if (look > 0) content::ApplyForestLook(env, look == 1 ? content::ForestLook::Rain : content::ForestLook::Desert);
    return env.ground;
}

void BM_BuildEnvironment(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        state.ResumeTiming();
        {
            engine::Engine::AwakeHold hold;  // as a scene build runs
            BuildLook(static_cast<int>(state.range(0)));
        }
        engine->Frame(1.0f / 60.0f);  // the first frame draws what is shown: its meshes are built then
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetLabel(LookName(static_cast<int>(state.range(0))));
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_BuildEnvironment)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void NavMesh(benchmark::State& state, bool cached) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine::Navigation navigation;
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / ("primeval-world-bench-" + std::to_string(getpid()));
    if (cached) navigation.cacheDirectory = cache;
    content::WorldGround ground = BuildLook(static_cast<int>(state.range(0)));
    engine::NavMeshBuildReport report;
    if (cached) report = content::BuildWorldNavMesh(ground);  // fills the cache
    for (auto _ : state) report = content::BuildWorldNavMesh(ground);
    if (!report.ok || report.fromCache != cached) state.SkipWithError(report.ok ? "the cache was not used as expected" : report.error.c_str());
    state.counters["tiles"] = report.tiles;
    state.counters["polygons"] = report.polygons;
    state.counters["obstacles"] = static_cast<double>(ground.obstacles.size());
    state.SetLabel(LookName(static_cast<int>(state.range(0))));
    std::filesystem::remove_all(cache);
    engine::Debug::SetEcho(true);
}
void BM_WorldNavMeshCold(benchmark::State& state) { NavMesh(state, false); }
void BM_WorldNavMeshCached(benchmark::State& state) { NavMesh(state, true); }
BENCHMARK(BM_WorldNavMeshCold)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WorldNavMeshCached)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// A frame from the post of levels 1, 8 and 20 looking over the valley, at quality 3.
void Frame(benchmark::State& state, bool gl) {
    bench::BenchDisplay display(state, gl, "world bench");
    if (!display.ok()) return;
    engine::QualitySettings::SetQualityLevel(3);
    {
        engine::Engine engine;
        engine::RenderSystem render(display.TakeBackend());
        content::WorldGround ground = BuildLook(static_cast<int>(state.range(0)));
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0.0f, ground.GroundHeight(0.0f, -190.0f) + 1.8f, -190.0f});
        go->transform()->SetEulerAngles({8.0f, 0.0f, 0.0f});
        auto* camera = go->AddComponent<engine::Camera>();
        camera->farClipPlane = 2500.0f;
        camera->layerCullDistances[layers::kDistant] = 70.0f;
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);  // uploads meshes, fills the weather
        for (auto _ : state) {
            engine.Frame(1.0f / 60.0f);
            display.Present();
        }
        const engine::FrameDesc& frame = render.lastFrame();
        state.counters["draws"] = frame.cameras.empty() ? 0.0 : static_cast<double>(frame.cameras[0].opaque.size() + frame.cameras[0].transparent.size());
        state.counters["particles"] = static_cast<double>(frame.particles.size());
        auto vertices = [](const std::vector<engine::DrawItem>& items) {
            double n = 0;
            for (const engine::DrawItem& item : items) n += static_cast<double>(item.mesh->vertices.size());
            return n;
        };
        if (!frame.cameras.empty()) state.counters["vertices"] = vertices(frame.cameras[0].opaque) + vertices(frame.cameras[0].transparent);
        state.counters["shadowVertices"] = vertices(frame.shadow.casters);
    }
    state.SetLabel(LookName(static_cast<int>(state.range(0))));
}
void BM_WorldFrameGL(benchmark::State& state) { Frame(state, true); }
void BM_WorldFrameNull(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_WorldFrameGL)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldFrameNull)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
