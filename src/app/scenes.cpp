#include "app/scenes.h"

#include "app/first_scene.h"
#include "scenes/dinos/dino_behaviour_attach.h"
#include "scenes/guns/rig_components.h"
#include "scenes/levels/falling_rocks.h"
#include "scenes/levels/level_scene.h"
#include "scenes/pages/front_scenes.h"
#include "scenes/pages/service_pages.h"
#include "assets/world/world.h"
#include "engine/core/engine.h"
#include "game/state/full_screen_controller.h"
#include "game/state/game_var.h"
#include "game/state/quality_settings_in_game.h"
#include "game/state/sound_manager_object.h"
#include "game/state/static_variables.h"
#include "services/dont_destroy_on_load.h"

namespace {
int startLevel = 0;
bool startOnAdsCheck = false;

LevelEnvironment ForestLevels(content::Forest19Environment& env) {
    LevelEnvironment level;
    level.environment = env.mg_Environment;
    level.forest = env.mg_Forest;
    level.desert = env.mg_Desrt;
    level.skyForest = env.mat_Forest;
    level.skyDesert = env.mat_Desert;
    level.skyRain = env.mat_Rainy;
    level.fogForest = env.clr_ForestFog;
    level.fogDesert = env.clr_DesertFog;
    level.fogRain = env.clr_RainFog;
    level.groundHeight = [terrain = env.ground.terrain](float x, float z) { return terrain->HeightAt(x, z); };
    level.sceneName = content::kForestSceneName;
    level.obstacles = &env.ground.obstacles;
    return level;
}

LevelEnvironment SnowLevels(content::Snow19Environment& env) {
    LevelEnvironment level;
    level.environment = env.mg_Environment;
    level.groundHeight = [terrain = env.ground.terrain](float x, float z) { return terrain->HeightAt(x, z); };
    level.sceneName = content::kSnowSceneName;
    level.obstacles = &env.ground.obstacles;
    return level;
}

// Build index 0: the services layer and the device and sound set-up, kept for the whole run.
void BuildBoot() {
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<DontDestroyOnLoad>();
    // The ad manager opens the menu (after the welcome gift on the first start); a test start
    // goes straight to its level, the gift left for the first real start.
    const bool testStart = startLevel > 0 || startOnAdsCheck;
    BuildServices(services, !testStart);
    engine::GameObject* device = engine::GameObject::Create("DeviceSettings");
    device->AddComponent<DontDestroyOnLoad>();
    device->AddComponent<QualitySettingsInGame>();
    device->AddComponent<FullScreenController>();
    device->AddComponent<GameVar>();
    CreateSoundManager();
    if (testStart) {
        auto* first = engine::GameObject::Create("FirstScene")->AddComponent<FirstSceneLoader>();
        first->level = startLevel;
        if (startOnAdsCheck) first->scene = kAdsCheckSceneName;
    }
}

// A scene name that stands for the menu opened on one of its roots: the scene sets the hand-over
// flags and loads "0_Menu" at once.
void RegisterMenuDoor(const char* name, int buildIndex, bool gunShop) {
    engine::SceneManager::RegisterScene({name, buildIndex, [gunShop] {
                                             StaticVariables::mb_ShowLevelsel = false;
                                             StaticVariables::mb_ShowUpgrade = gunShop;
                                             engine::SceneManager::LoadScene("0_Menu");
                                         },
                                         {}});
}
}  // namespace

void RegisterGameScenes(int level, bool adsCheck) {
    startLevel = level;
    startOnAdsCheck = adsCheck;
    SetTestStartLevel(level);
    engine::SceneManager::RegisterScene({"Boot", 0, BuildBoot, {}});
    engine::SceneManager::RegisterScene({"0_Menu", 1, BuildMenuScene, {}});
    engine::SceneManager::RegisterScene({"LoadingScene", 2, BuildLoadingScene, {}});
    // "Upgrade": the gun shop for the chosen level; "MenuSample", where the ad test page goes
    // back to: the main menu. The ad test page is a scene of its own for the developer
    // (--ads-check).
    RegisterMenuDoor("Upgrade", 5, true);
    RegisterMenuDoor("MenuSample", 6, false);
    engine::SceneManager::RegisterScene({kAdsCheckSceneName, 7, BuildAdsCheckPage, {}});
    content::RegisterRifleTemplates(content::AttachRigComponents, content::AttachShellComponents, content::AttachBulletComponents);
    content::RegisterDinoTemplates(content::AttachDinoBehaviour);
    content::RegisterWorldScenes({.forestIndex = 3,
                                  .snowIndex = 4,
                                  .extraForest =
                                      [](content::Forest19Environment& env) {
                                          BuildLevelObjects(ForestLevels(env));
                                          content::AddDesertFallingRocks(env);
                                      },
                                  .extraSnow =
                                      [](content::Snow19Environment& env) {
                                          BuildLevelObjects(SnowLevels(env));
                                          content::AddSnowFallingRocks(env);
                                      }});
}
