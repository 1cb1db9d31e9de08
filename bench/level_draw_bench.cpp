// What a level's first frame of play sends to be drawn, on the real levels (headless, the null
// renderer, 1280x720): triangles of the main view by kind of scenery and version (near, far,
// distant), of the weapon view, and of the shadow pass (the kept map's still casters and the
// movers drawn each frame). A big still mesh counts only the clusters the GL backend would send
// (those in the pass's frustum), so the figures are what the driver is handed. The per-kind table goes to stderr; the counters hold the totals.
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
#include "engine/render/frustum.h"
#include "engine/render/detail/mesh_clusters.h"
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

// The clusters the GL backend draws a big still mesh by, made once per mesh.
const std::vector<engine::detail::MeshCluster>& ClustersOf(const engine::Mesh& mesh) {
    static std::map<std::uint64_t, std::vector<engine::detail::MeshCluster>> made;
    auto [it, fresh] = made.try_emplace(mesh.id());
    if (fresh && !mesh.skinned()) {
        std::vector<std::uint32_t> indices = mesh.indices;
        it->second = engine::detail::ClusterTriangles(mesh.vertices, indices);
    }
    return it->second;
}

// Triangles a draw sends: the whole mesh, or the clusters in the pass's frustum.
double SentTriangles(const engine::DrawItem& item, const engine::Planes& planes) {
    const auto& clusters = ClustersOf(*item.mesh);
    if (clusters.empty()) return static_cast<double>(item.mesh->triangleCount());
    double sent = 0.0;
    for (const engine::detail::MeshCluster& c : clusters) {
        if (engine::BoxInFrustum(planes, c.bounds.Transformed(item.model))) sent += c.indexCount / 3;
    }
    return sent;
}

// Of the triangles sent, those facing the eye with a corner inside the frustum: what a draw
// cannot do without (occlusion aside). Skinned and double-sided draws count whole.
double FacingTriangles(const engine::DrawItem& item, const glm::mat4& viewProjection, glm::vec3 eye) {
    const engine::Mesh& mesh = *item.mesh;
    if (mesh.skinned() || item.material->doubleSided) return static_cast<double>(mesh.triangleCount());
    double facing = 0.0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 p[3];
        bool inside = false;
        for (int k = 0; k < 3; ++k) {
            p[k] = glm::vec3(item.model * glm::vec4(mesh.vertices[mesh.indices[t + k]], 1.0f));
            const glm::vec4 c = viewProjection * glm::vec4(p[k], 1.0f);
            inside = inside || (std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && c.z >= -c.w && c.z <= c.w);
        }
        if (inside && glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), eye - p[0]) > 0.0f) ++facing;
    }
    return facing;
}

struct Tally {
    struct Count {
        double sent = 0.0, facing = 0.0;
        int draws = 0;
    };
    std::map<std::string, Count> byKind;
    double total = 0.0;
    int draws = 0;
    void Add(const std::vector<engine::DrawItem>& items, const glm::mat4& viewProjection, glm::vec3 eye) {
        const engine::Planes planes = engine::FrustumPlanes(viewProjection);
        for (const engine::DrawItem& item : items) {
            const double n = SentTriangles(item, planes);
            Count& count = byKind[Kind(item)];
            count.sent += n;
            count.facing += FacingTriangles(item, viewProjection, eye);
            ++count.draws;
            total += n;
            ++draws;
        }
    }
    void Print(const char* what) const {
        for (const auto& [kind, n] : byKind) std::fprintf(stderr, "  %-7s %-32s %8.0f in %3d draws, %8.0f facing\n", what, kind.c_str(), n.sent, n.draws, n.facing);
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
            const glm::mat4 viewProjection = frame.cameras[c].projection * frame.cameras[c].view;
            into.Add(frame.cameras[c].opaque, viewProjection, frame.cameras[c].position);
            into.Add(frame.cameras[c].transparent, viewProjection, frame.cameras[c].position);
        }
        // Shadow casters face the light: the eye is far back along its direction.
        const glm::vec3 towardLight = -frame.sunDirection * 1e5f;
        still.Add(frame.shadow.stillCasters, frame.shadow.lightViewProjection, towardLight);
        movers.Add(frame.shadow.casters, frame.shadow.lightViewProjection, towardLight);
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
