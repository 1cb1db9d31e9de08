// The outdoor scenes: building each environment (with its first frame, which builds the drawn
// half of the look that is shown), its nav mesh (cold and from the cache), and
// drawing a frame of it at 1280x720 from a sniper post (with the eye and through the scope) and
// from an arena, with OpenGL (llvmpipe under Xvfb) and with the null renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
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

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The views a level frame is drawn from: the sniper post of levels 1, 8 and 20 over the valley
// with the naked eye and through the scope, and an assault player's view in an arena.
enum class View { Post, Scope, Assault };
const char* ViewName(View view) {
    static const char* names[] = {"post", "scope", "assault"};
    return names[static_cast<int>(view)];
}

// A frame of look range(0) from view range(1) at quality range(2): vertices, triangles (in all
// and beyond 200 units) and draw calls of the main camera, the shadow pass's vertices each frame
// and their share of the whole, and the vertices of the kept map of still casters (drawn once
// while the camera stays near). Quality 2 is what the game picks on a software renderer, 3 the
// best look.
void Frame(benchmark::State& state, bool gl) {
    bench::BenchDisplay display(state, gl, "world bench");
    if (!display.ok()) return;
    const int quality = static_cast<int>(state.range(2));
    engine::QualitySettings::SetQualityLevel(quality);
    const auto view = static_cast<View>(state.range(1));
    {
        engine::Engine engine;
        engine::RenderSystem render(display.TakeBackend());
        content::WorldGround ground = BuildLook(static_cast<int>(state.range(0)));
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        auto* camera = go->AddComponent<engine::Camera>();
        camera->farClipPlane = 2500.0f;
        camera->layerCullDistances[layers::kDistant] = 70.0f;  // as the level camera
        camera->layerCullSpherical = true;
        if (view == View::Assault) {
            go->transform()->SetPosition({120.0f, ground.GroundHeight(120.0f, -150.0f) + 1.7f, -150.0f});
            go->transform()->SetEulerAngles({2.0f, 20.0f, 0.0f});
        } else {
            go->transform()->SetPosition({0.0f, ground.GroundHeight(0.0f, -190.0f) + 1.8f, -190.0f});
            go->transform()->SetEulerAngles({8.0f, 0.0f, 0.0f});
        }
        if (view == View::Scope) camera->fieldOfView = 12.0f;
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);  // uploads meshes, fills the weather
        const double cpuBefore = ProcessCpuMs();
        for (auto _ : state) {
            engine.Frame(1.0f / 60.0f);
            display.Present();
        }
        // All threads' CPU time (llvmpipe's rasterizer threads too): on a busy machine the wall
        // time follows the load, this much less.
        state.counters["processCpuMs"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        const engine::FrameDesc& frame = render.lastFrame();
        auto vertices = [](const std::vector<engine::DrawItem>& items) {
            double n = 0;
            for (const engine::DrawItem& item : items) n += static_cast<double>(item.mesh->vertices.size());
            return n;
        };
        // Triangles in all, and those of items beyond 200 units: the far field's share.
        auto triangles = [](const std::vector<engine::DrawItem>& items, float from) {
            double n = 0;
            for (const engine::DrawItem& item : items) n += item.distance >= from ? static_cast<double>(item.mesh->triangleCount()) : 0.0;
            return n;
        };
        if (!frame.cameras.empty()) {
            const engine::CameraPass& pass = frame.cameras[0];
            state.counters["triangles"] = triangles(pass.opaque, 0.0f) + triangles(pass.transparent, 0.0f);
            state.counters["farTriangles"] = triangles(pass.opaque, 200.0f) + triangles(pass.transparent, 200.0f);
        }
        const double drawn = frame.cameras.empty() ? 0.0 : vertices(frame.cameras[0].opaque) + vertices(frame.cameras[0].transparent);
        const double shadow = vertices(frame.shadow.casters);  // the movers, drawn each frame
        state.counters["stillShadowVertices"] = vertices(frame.shadow.stillCasters);  // drawn when the kept map is stale
        state.counters["draws"] = frame.cameras.empty() ? 0.0 : static_cast<double>(frame.cameras[0].opaque.size() + frame.cameras[0].transparent.size());
        state.counters["particles"] = static_cast<double>(frame.particles.size());
        state.counters["vertices"] = drawn;
        state.counters["shadowVertices"] = shadow;
        state.counters["shadowShare"] = drawn + shadow > 0.0 ? shadow / (drawn + shadow) : 0.0;
    }
    state.SetLabel(std::string(LookName(static_cast<int>(state.range(0)))) + " " + ViewName(view) + " q" + std::to_string(quality));
}
void BM_WorldFrameGL(benchmark::State& state) { Frame(state, true); }
void BM_WorldFrameNull(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_WorldFrameGL)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}, {2, 3}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldFrameNull)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}, {3}})->Unit(benchmark::kMillisecond);

}  // namespace
