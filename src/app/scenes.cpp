#include "app/scenes.h"

#include "app/first_scene.h"
#include "content/levels/level_scene.h"
#include "engine/core/engine.h"
#include "game/state/full_screen_controller.h"
#include "game/state/game_var.h"
#include "game/state/quality_settings_in_game.h"
#include "game/state/sound_manager_object.h"
#include "services/dont_destroy_on_load.h"

namespace {
int startLevel = 0;

// Build index 0: the services layer and the device and sound set-up, kept for the whole run.
void BuildBoot() {
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<DontDestroyOnLoad>();
    engine::GameObject* device = engine::GameObject::Create("DeviceSettings");
    device->AddComponent<DontDestroyOnLoad>();
    device->AddComponent<QualitySettingsInGame>();
    device->AddComponent<FullScreenController>();
    device->AddComponent<GameVar>();
    CreateSoundManager();
    engine::GameObject::Create("FirstScene")->AddComponent<FirstSceneLoader>()->level = startLevel;
}
}  // namespace

void RegisterGameScenes(int level) {
    startLevel = level;
    SetTestStartLevel(level);
    engine::SceneManager::RegisterScene({"Boot", 0, BuildBoot, {}});
}
