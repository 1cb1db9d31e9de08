/*
 * Start() makes a single choice: a named scene beats a level number, and with neither it loads the
 * menu.
 */
#include "app/first_scene.h"

#include "engine/core/scene_manager.h"
#include "game/state/static_variables.h"

void FirstSceneLoader::Start() {
    if (!scene.empty()) engine::SceneManager::LoadScene(scene);
    else if (level > 0) engine::SceneManager::LoadScene(StaticVariables::SceneOfLevel(level));
    else engine::SceneManager::LoadScene("0_Menu");
}
