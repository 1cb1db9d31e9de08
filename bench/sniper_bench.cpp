// A sniper level's frame while the bullet camera chases a slow bullet: level 3 on a flat ground
// with the stand-in rig and dinosaurs (every level object, the HUD, physics, navigation and the
// dinosaurs running), drawn by the null backend as headless runs do, and by OpenGL (llvmpipe
// under Xvfb).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "../tests/game/sniper/sniper_standin.h"
#include "sniper_chase.h"
#include "scenes/levels/level_scene.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "game/state/static_variables.h"
#include "ui/level/in_game_ui_handler.h"

namespace {

// Builds a plain sniper level in code, starts it through a scene load and the begin button, and
// times its frames while a bullet is chased. The level's constructor leaves the game past its
// start page, then the chase is launched, and only after that does timing begin. Both benchmarks
// share this path and differ only in the flag handed to the display.
constexpr float kFrame = 1.0f / 60.0f;

class BuildNavMesh : public engine::Component {
public:
    void Awake() override { engine::NavMesh::Build(engine::CollectNavMeshSources(), settings()); }
    static engine::NavMeshBuildSettings settings() {
        engine::NavMeshBuildSettings s;
        s.cellSize = 0.5f;
        s.tileSize = 128;
        return s;
    }
};

void BuildLevelScene() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0; in z it reaches from 30 -
    // 280 = -250 to 30 + 280 = 310.
    ground->transform()->SetPosition({0, -0.5f, 30});
    ground->AddComponent<engine::BoxCollider>()->SetSize({500, 1, 560});
    sniper_standin::Show(ground, {500, 1, 560}, {0.35f, 0.45f, 0.25f, 1});
    // Created after the ground, so the ground is already there when Awake collects the sources.
    engine::GameObject::Create("NavMesh")->AddComponent<BuildNavMesh>();
    LevelEnvironment env;
    env.environment = engine::GameObject::Create("mg_Environment");
    env.forest = engine::GameObject::Create("mg_Forest", env.environment->transform());
    engine::GameObject::Create("Clear", env.forest->transform());
    engine::GameObject::Create("Rain", env.forest->transform())->SetActive(false);
    env.desert = engine::GameObject::Create("mg_Desrt", env.environment->transform());
    BuildLevelObjects(env);
}

struct SniperLevel {
    explicit SniperLevel(std::unique_ptr<engine::RenderBackend> backend) : render(std::move(backend)) {
        // Set before the scene load, whose objects build the nav mesh. The fixed name lets later
        // runs find the same directory.
        navigation.cacheDirectory = std::filesystem::temp_directory_path() / "primeval-bench-navmesh";
        sniper_standin::Register();
        engine::SceneManager::RegisterScene({"Forest_19", 3, BuildLevelScene, {}});
        StaticVariables::mi_CurrentLevel = 3;
        StaticVariables::mi_Guntype = 1;
        engine::SceneManager::LoadScene("Forest_19");
        // The load takes effect in a frame, and the handler's instance must exist before the
        // button is pressed.
        Run(3);
        InGameUIHandler::_instance->OnBtnClick("Btn_Begin");
        Run(5);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    bool LaunchEndlessChase() {
        return bench::LaunchEndlessChase([this](int frames) { Run(frames); });
    }

    // Members are constructed in this order, whatever the initializer list names, and destroyed in
    // reverse, so the engine exists before the systems and outlives them.
    engine::Engine engine;
    engine::InputSystem input;
    engine::PhysicsWorld physics;
    engine::Navigation navigation;
    engine::RenderSystem render;
};

void BulletCameraFrame(benchmark::State& state, bool gl) {
    bench::BenchDisplay display(state, gl, "sniper bench");
    if (!display.ok()) return;
    // Declared before the level so that it outlives it.
    bench::BenchPrefs prefs("primeval-sniper-bench");
    SniperLevel level(display.TakeBackend());
    // The launch runs while the arguments are evaluated, so its frames are not timed; a false
    // result ends in a skip with an error.
    bench::TimeChaseFrames(state, level, level.LaunchEndlessChase(), display);
}

void BM_SniperBulletCameraFrameNull(benchmark::State& state) { BulletCameraFrame(state, false); }
void BM_SniperBulletCameraFrameGL(benchmark::State& state) { BulletCameraFrame(state, true); }

}  // namespace

BENCHMARK(BM_SniperBulletCameraFrameNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SniperBulletCameraFrameGL)->Unit(benchmark::kMicrosecond);
