#include "app/scenes.h"

#include "engine/core/engine.h"
#include "services/dont_destroy_on_load.h"

namespace {
// Build index 0: the services layer, kept for the whole run.
void BuildBoot() {
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<DontDestroyOnLoad>();
}
}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene({"Boot", 0, BuildBoot, {}});
}
