// The coordinator of a level scene: the level's state, the environment look and music at the
// start, the objective, the player rig when play begins, the level tutorials, and the few
// operations through which other components end or resume play.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"

class LevelInfo;
class Virtualjoystick;

enum class e_GameState { None = 0, Objective = 1, GamePlay = 2, Pause = 3, LC = 4, LF = 5, Revive = 6, Resume = 7 };

class GameManager : public engine::Component {
public:
    e_GameState m_GameState = e_GameState::None;
    static inline GameManager* _instance = nullptr;

    engine::GameObject* mg_Environment = nullptr;
    engine::GameObject* mg_Forest = nullptr;  // child 0 clear weather, child 1 rain
    engine::GameObject* mg_Desrt = nullptr;
    std::vector<engine::Transform*> mt_LevelPos;            // index level - 1
    std::vector<engine::GameObject*> mlist_LevelObjectives;  // index level - 1
    int mi_SelectedGun = 1;
    bool Is_Assault = false;
    engine::GameObject* mg_BtnReload = nullptr;
    engine::GameObject* mg_BtnXRay = nullptr;
    LevelInfo* scr_LevelInfo = nullptr;
    engine::GameObject* mg_MiniMap = nullptr;
    engine::GameObject* mg_PlayerIns = nullptr;
    engine::GameObject* mg_Shooter = nullptr;
    Virtualjoystick* scr_Joystick = nullptr;
    bool mb_XRayOn = false;
    bool _isSniperLevel = false;
    engine::MaterialPtr mat_Forest, mat_Desert, mat_Rainy;
    glm::vec4 clr_ForestFog{0.55f, 0.62f, 0.58f, 1.0f};
    glm::vec4 clr_DesertFog{0.86f, 0.74f, 0.55f, 1.0f};
    glm::vec4 clr_RainFog{0.42f, 0.46f, 0.5f, 1.0f};
    engine::GameObject* mg_CanvasInGame = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show_Objective();
    void Check_Envi();
    void Disable_Objective();
    void Set_InitialProperties();
    void Check_MovementInfo();
    void Call_LF();
    void Call_Resume();
    void Call_GamePlay();
    // The fire button's pressed state: hides the first-shot tutorial, then reaches the rifle.
    void CheckFire(bool Fire);

    // A level scene is being played (dinosaurs act and take damage only then).
    static bool InPlay() { return _instance && _instance->m_GameState == e_GameState::GamePlay; }

    const engine::MethodTable& methods() const override;
};
