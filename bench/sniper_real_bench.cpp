// A sniper level's frame while the bullet camera chases a slow bullet, on the game's own content:
// level 3 in the snow valley with its real dinosaurs (animated, with their colliders), the first
// rifle's rig, the HUD in the window and the sound bank, as `primeval --level 3` runs it. Drawn
// by the null backend as headless runs do, and by OpenGL (llvmpipe under Xvfb).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/scenes.h"
#include "assets/sounds/sound_bank.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_host.h"
#include "game/level/game_manager.h"
#include "sniper_chase.h"
#include "ui/level/in_game_ui_handler.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 3;
constexpr int kMaxLoadingFrames = 600;

struct RealSniperLevel {
    explicit RealSniperLevel(std::unique_ptr<engine::RenderBackend> backend) : render(std::move(backend)) {
        // The valley's nav mesh is built once and then read from here.
        navigation.cacheDirectory = std::filesystem::temp_directory_path() / "primeval-bench-navmesh";
        SoundBank::LoadAll();
        RegisterGameScenes(kLevel);
        engine::SceneManager::LoadScene(0);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    // Up to the objective page, then BEGIN.
    bool Begin() {
        for (int i = 0; i < kMaxLoadingFrames; ++i) {
            Run(1);
            GameManager* gm = GameManager::_instance;
            InGameUIHandler* ui = InGameUIHandler::_instance;
            if (gm && ui && gm->m_GameState == e_GameState::Objective && IsShowing(ui->mg_Objective)) {
                ui->OnBtnClick("Btn_Begin");
                Run(120);  // the fade in
                return true;
            }
        }
        return false;
    }

    engine::Engine engine;
    engine::PhysicsWorld physics;
    engine::Navigation navigation;
    engine::InputSystem input;
    engine::RenderSystem render;
    engine::AudioSystem audio{engine::AudioOutput::Null};
    engine::UiHost ui;
};

void RealBulletCameraFrame(benchmark::State& state, bool gl) {
    bench::BenchDisplay display(state, gl, "sniper bench");
    if (!display.ok()) return;
    engine::Random::InitState(1);
    bench::BenchPrefs prefs("primeval-sniper-real-bench");
    RealSniperLevel level(display.TakeBackend());
    if (!level.Begin()) {
        state.SkipWithError("level 3 never showed its objective page");
        return;
    }
    bench::TimeChaseFrames(state, level, bench::LaunchEndlessChase([&level](int frames) { level.Run(frames); }), display);
}

void BM_SniperBulletCameraFrameRealNull(benchmark::State& state) { RealBulletCameraFrame(state, false); }
void BM_SniperBulletCameraFrameRealGL(benchmark::State& state) { RealBulletCameraFrame(state, true); }

}  // namespace

BENCHMARK(BM_SniperBulletCameraFrameRealNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SniperBulletCameraFrameRealGL)->Unit(benchmark::kMicrosecond);
