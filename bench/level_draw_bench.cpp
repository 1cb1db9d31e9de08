// What a level's first frame of play sends to be drawn, on the real levels (headless, the null
// renderer, 1280x720): triangles of the main view by kind of scenery and version (near, far,
// distant), of the weapon view, and of the shadow pass (the kept map's still casters and the
// movers drawn each frame). The per-kind table goes to stderr; the counters hold the totals.
// The figures are counts, so they are the same on any machine.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/backends.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/state/static_variables.h"
#include "ui/level/in_game_ui_handler.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// "ForestProps_12" -> "ForestProps"; a skinned body by its root's name; then the version drawn.
std::string Kind(const engine::DrawItem& item) {
    const engine::Renderer* r = item.renderer;
    std::string name = r->gameObject()->name;
    if (dynamic_cast<const engine::SkinnedMeshRenderer*>(r)) name = "skinned " + r->transform()->root()->gameObject()->name;
    while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) || name.back() == '_')) name.pop_back();
    for (size_t i = 0; i < r->levels.size(); ++i) {
        if (r->levels[i].mesh.get() == item.mesh) return name + (i == 0 && r->levels.size() > 1 ? " far" : i == 0 ? " lod1" : " distant");
    }
    return name;
}

struct Tally {
    std::map<std::string, std::pair<double, int>> byKind;  // triangles, draws
    double total = 0.0;
    int draws = 0;
    void Add(const std::vector<engine::DrawItem>& items) {
        for (const engine::DrawItem& item : items) {
            const auto n = static_cast<double>(item.mesh->triangleCount());
            auto& [triangles, itemDraws] = byKind[Kind(item)];
            triangles += n;
            ++itemDraws;
            total += n;
            ++draws;
        }
    }
    void Print(const char* what) const {
        for (const auto& [kind, n] : byKind) std::fprintf(stderr, "  %-7s %-32s %8.0f in %3d draws\n", what, kind.c_str(), n.first, n.second);
    }
};

void BM_LevelFirstFrameTriangles(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const int level = static_cast<int>(state.range(0)), quality = static_cast<int>(state.range(1));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("primeval-level-draw-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::PlayerPrefs::Open(dir / "prefs.sqlite3");
    Tally view, weapon, still, movers;
    {
        engine::Engine engine;
        engine::PhysicsWorld physics;
        engine::Navigation navigation;
        navigation.cacheDirectory = dir / "navmesh";
        engine::RenderSystem render{engine::CreateNullBackend()};
        engine::Screen::ReportSize(1280, 720);
        engine::QualitySettings::SetQualityLevel(quality);
        RegisterGameScenes();
        StaticVariables::mi_CurrentLevel = level;
        StaticVariables::mi_Guntype = StaticVariables::Contains(StaticVariables::_iSniperLevels, level) ? 1 : 2;
        engine::SceneManager::LoadScene(StaticVariables::SceneOfLevel(level));
        for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
        InGameUIHandler::_instance->OnBtnClick("Btn_Begin");
        for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
        for (auto _ : state) engine.Frame(kFrame);
        const engine::FrameDesc& frame = render.lastFrame();
        for (size_t c = 0; c < frame.cameras.size(); ++c) {
            Tally& into = frame.cameras[c].camera == engine::Camera::main() ? view : weapon;
            into.Add(frame.cameras[c].opaque);
            into.Add(frame.cameras[c].transparent);
        }
        still.Add(frame.shadow.stillCasters);
        movers.Add(frame.shadow.casters);
    }
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Debug::SetEcho(true);

    std::fprintf(stderr, "level %d quality %d: main view %.0f, weapon %.0f, shadow still %.0f, shadow movers %.0f triangles\n", level, quality,
                 view.total, weapon.total, still.total, movers.total);
    view.Print("view");
    still.Print("still");
    movers.Print("movers");
    state.counters["view"] = view.total;
    state.counters["viewDraws"] = view.draws;
    state.counters["weapon"] = weapon.total;
    state.counters["shadowStill"] = still.total;
    state.counters["shadowMovers"] = movers.total;
    state.SetLabel("level " + std::to_string(level) + " q" + std::to_string(quality));
}
BENCHMARK(BM_LevelFirstFrameTriangles)->ArgsProduct({{2, 3, 14, 20}, {2, 3}})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
