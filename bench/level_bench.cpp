// Whole level scenes, headless: loading a level scene with twenty dinosaurs placed, a frame of
// game logic in the busiest level after the alarm and in the busiest assault wave while it
// charges, and the cost as the number of roaming dinosaurs grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/scenes.h"
#include "assets/levels/level_defs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "game/assault/playercontroller.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/state/static_variables.h"
#include "ui/level/in_game_ui_handler.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The ground under (x, z), found by a ray from high above.
glm::vec3 Ground(float x, float z) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(glm::vec3(x, 500.0f, z), glm::vec3(0, -1, 0), hit, 1000.0f)) return hit.point;
    return glm::vec3(x, 0.0f, z);
}

// The program's systems, a fresh data folder (nav-mesh cache kept across iterations) and the
// game's scenes and templates.
struct Game {
    Game() {
        engine::Debug::SetEcho(false);
        // Every benchmark starts from the same draws, whichever ran before it in the process.
        engine::Random::InitState(1);
        dir = std::filesystem::temp_directory_path() / ("primeval-level-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::PlayerPrefs::Open(dir / "prefs.sqlite3");
        navigation.cacheDirectory = dir / "navmesh";
        RegisterGameScenes();
    }
    ~Game() {
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::Debug::SetEcho(true);
    }
    // Loads the level's scene and presses "Btn_Begin": play has begun, dinosaurs placed.
    void Play(int level) {
        StaticVariables::mi_CurrentLevel = level;
        StaticVariables::mi_Guntype = StaticVariables::Contains(StaticVariables::_iSniperLevels, level) ? 1 : 2;
        engine::SceneManager::LoadScene(StaticVariables::SceneOfLevel(level));
        for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
        InGameUIHandler::_instance->OnBtnClick("Btn_Begin");
        engine.Frame(kFrame);
    }

    std::filesystem::path dir;
    engine::Engine engine;
    engine::PhysicsWorld physics;
    engine::Navigation navigation;
    engine::RenderSystem render{engine::CreateNullBackend()};
};

// The level with the most dinosaurs alive at once (a sniper group, or an assault wave).
int BusiestLevel() {
    int best = 1;
    size_t most = 0;
    for (const content::LevelDef& def : content::Levels()) {
        size_t n = def.dinos.size();
        for (const content::WaveDef& w : def.waves) n = std::max(n, w.dinos.size());
        if (n > most) most = n, best = def.level;
    }
    return best;
}

struct Wave {
    int level = 0, index = 0;
    size_t dinosaurs = 0;
};

// The assault wave with the most dinosaurs (the earliest of equals).
Wave BusiestAssaultWave() {
    Wave best;
    for (const content::LevelDef& def : content::Levels()) {
        for (size_t w = 0; w < def.waves.size(); ++w) {
            if (def.waves[w].dinos.size() > best.dinosaurs) best = {def.level, static_cast<int>(w), def.waves[w].dinos.size()};
        }
    }
    return best;
}

void BM_LoadLevelSceneWithTwentyDinosaurs(benchmark::State& state) {
    Game game;
    game.Play(1);  // warms the nav-mesh cache and the species' meshes, as a second load has them
    for (auto _ : state) {
        game.Play(1);
        for (int i = 0; i < 20 - static_cast<int>(LevelInfo::_instance->ActiveDinos().size()); ++i) {
            engine::Instantiate("Raptor", Ground(10.0f * static_cast<float>(i) - 60.0f, 60.0f));
        }
        game.engine.Frame(kFrame);
    }
}
BENCHMARK(BM_LoadLevelSceneWithTwentyDinosaurs)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BusiestLevelFrame(benchmark::State& state) {
    Game game;
    const int level = BusiestLevel();
    game.Play(level);
    LevelInfo::_instance->Make_AllDinoAlert();
    for (int i = 0; i < 60; ++i) game.engine.Frame(kFrame);
    for (auto _ : state) game.engine.Frame(kFrame);
    state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(LevelInfo::_instance->ActiveDinos().size()) + " dinosaurs");
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

// Goal: 0.5 ms. The waves before it are shot down (the player is walked on to each next
// position); the player cannot die, so the wave keeps charging and biting while it is timed.
void BM_BusiestAssaultWaveFrame(benchmark::State& state) {
    Game game;
    const Wave wave = BusiestAssaultWave();
    game.Play(wave.level);
    for (int i = 0; i < 70; ++i) game.engine.Frame(kFrame);
    for (const char* holding : {"Btn_MContinue", "Btn_WarnContinue", "Btn_AssaultTuto"}) InGameUIHandler::_instance->OnBtnClick(holding);
    LevelInfo* info = LevelInfo::_instance;
    for (int guard = 0; info->_iWavenum < wave.index && guard < 60 * 120; ++guard) {
        std::vector<DinoBehaviourHandler*> alive = info->ActiveDinos();
        for (DinoBehaviourHandler* dino : alive) dino->Apply_Damage(101.0f, 0);
        game.engine.Frame(kFrame);
    }
    if (info->_iWavenum != wave.index) {
        state.SkipWithError("the busiest wave was never reached");
        return;
    }
    for (int i = 0; i < 60 * 20 && playercontroller::_instance; ++i) {
        playercontroller::_instance->_fCurrentHealth = 1e9f;
        game.engine.Frame(kFrame);
    }
    for (auto _ : state) game.engine.Frame(kFrame);
    int charging = 0;
    for (const DinoBehaviourHandler* dino : info->ActiveDinos()) charging += dino->m_DinoState == e_DinoState::Run || dino->m_DinoState == e_DinoState::Attack;
    state.counters["charging"] = charging;
    state.counters["inPlay"] = GameManager::InPlay();
    state.SetLabel("level " + std::to_string(wave.level) + " wave " + std::to_string(wave.index + 1) + ", " +
                   std::to_string(info->ActiveDinos().size()) + " dinosaurs");
}
BENCHMARK(BM_BusiestAssaultWaveFrame)->Unit(benchmark::kMicrosecond);

// Goal: 3 ms at 200, the cost per dinosaur flat. Roaming walkers of mixed species in the valley
// of Forest_19, on top of level 1.
void BM_RoamingDinosaursFrame(benchmark::State& state) {
    Game game;
    game.Play(1);
    const char* species[] = {"Raptor", "Parasaurolophus", "Triceratops", "Dilophosaurus", "Stegosaurus"};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at = Ground(-120.0f + 12.0f * static_cast<float>(i % 20), -20.0f + 12.0f * static_cast<float>(i / 20));
        if (engine::GameObject* go = engine::Instantiate(species[i % 5], at)) {
            auto* dino = go->GetComponent<DinoBehaviourHandler>();
            dino->m_DinoState = e_DinoState::Walk;
            dino->mb_CanMove = true;
            if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(true);  // as a placeholder does
        }
    }
    for (int i = 0; i < 60; ++i) game.engine.Frame(kFrame);
    for (auto _ : state) game.engine.Frame(kFrame);
    state.counters["dinosaurs"] = count;
    // The frame's time per roaming dinosaur (level 1's own frame included; /0 gives that alone).
    if (count > 0) {
        state.counters["perDinosaur"] =
            benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}
// A fixed number of frames: the herd's work changes as it roams (paths end, new goals are
// sought), so every run measures the same ten seconds of its game time.
BENCHMARK(BM_RoamingDinosaursFrame)->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
