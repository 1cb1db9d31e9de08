#include "app/first_scene.h"

#include "engine/core/scene_manager.h"
#include "game/state/static_variables.h"

void FirstSceneLoader::Start() {
    const int first = level > 0 ? level : static_cast<int>(StaticVariables::mi_CurrentLevel);
    engine::SceneManager::LoadScene(StaticVariables::SceneOfLevel(first));
}
