// The level objects of a level scene, built from the twenty level files: the GameManager with
// the player pose and objective display of every level, the LevelManager with one inactive level
// object per level (its LevelInfo, dinosaur placeholders, escape points, flight paths, protected
// objects and assault waves), the assault mover and the in-level pages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// What the environment of the scene gives the level objects.
struct LevelEnvironment {
    engine::GameObject* environment = nullptr;
    engine::GameObject* forest = nullptr;  // child 0 clear weather, child 1 rain
    engine::GameObject* desert = nullptr;
    engine::MaterialPtr skyForest, skyDesert, skyRain;
    glm::vec4 fogForest{0.55f, 0.62f, 0.58f, 1.0f};
    glm::vec4 fogDesert{0.86f, 0.74f, 0.55f, 1.0f};
    glm::vec4 fogRain{0.42f, 0.46f, 0.5f, 1.0f};
    std::function<float(float x, float z)> groundHeight;  // terrain height; null: 0
    std::string sceneName;  // the levels that play in this scene add their solid objects to...
    std::vector<engine::Collider*>* obstacles = nullptr;  // ...the nav mesh's blockers (may be null)
};

// Creates the level objects in the scene being built.
void BuildLevelObjects(const LevelEnvironment& environment);

// A test start: level scenes built from now on play `level` (1..20) whatever level is stored,
// with the gun type of that level; 0 turns it off.
void SetTestStartLevel(int level);
