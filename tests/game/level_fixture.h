// A level scene on a flat test ground: the real level objects from the level files, with
// stand-in dinosaur and rifle templates (a tagged box with the behaviour component and an
// agent; a rig with the weapon five children down), so the level flow runs without the art.
#pragma once

#include <string>

#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/level/level_manager.h"
#include "support/fixtures.h"
#include "ui/level/in_game_ui_handler.h"

namespace testing_support {

class LevelTest : public EngineTest {
protected:
    LevelTest();
    ~LevelTest() override;

    // Loads the level's scene ("Forest_19" or "Snow_19") with `level` as the current level and
    // runs three frames: the objective page is up.
    void Enter(int level);
    // Presses "Btn_Begin" and runs a frame: play has begun.
    void Begin();
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Kills every dinosaur of the active list with head shots.
    void KillActive();
    // A finger pressed and lifted on the element's centre, as a player taps it (a frame each).
    void Tap(engine::GameObject* element);

    GameManager* gm() const { return GameManager::_instance; }
    LevelInfo* level() const { return LevelInfo::_instance; }
    InGameUIHandler* ui() const { return InGameUIHandler::_instance; }

    engine::PhysicsWorld physics_;
    engine::Navigation navigation_;
};

}  // namespace testing_support
