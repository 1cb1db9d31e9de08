#include "app/first_scene.h"

#include "engine/core/scene_manager.h"
#include "game/state/static_variables.h"

void FirstSceneLoader::Start() { engine::SceneManager::LoadScene(StaticVariables::SceneOfLevel(level)); }
