// Puts a sniper level into its bullet camera for as long as a benchmark runs: aims the rifle at
// the first dinosaur's head collider (tagged "<species>_Head"), fires, waits out the creep, then sends the bullet on far past its mark so the
// follow camera keeps chasing it.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_display.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/sniper/bullet_control.h"
#include "game/sniper/camera_controller.h"
#include "game/sniper/camera_smooth_follow.h"
#include "game/sniper/generic_shooter.h"

namespace bench {

// `run(n)` steps n frames. False when the shot launched no chasing bullet.
inline bool LaunchEndlessChase(const std::function<void(int)>& run) {
    DinoBehaviourHandler* dino = LevelInfo::_instance->SniperInfo.mlist_Dinos.front();
    engine::Transform* head = nullptr;
    for (engine::Collider* c : dino->gameObject()->GetComponentsInChildren<engine::Collider>()) {
        const std::string& tag = c->gameObject()->tag;
        if (!head && tag.size() > 5 && tag.compare(tag.size() - 5, 5, "_Head") == 0) head = c->transform();
    }
    CameraController* aim = CameraController::myScript;
    if (!head || !aim) return false;
    engine::Transform* eye = engine::Camera::main()->transform();
    if (dino->m_Agent) dino->m_Agent->SetEnabled(false);
    run(2);
    glm::vec3 to = glm::inverse(aim->transform()->parent()->rotation()) * glm::normalize(head->position() - eye->position());
    aim->rotationX = aim->FinalRotWithLerp.x = glm::degrees(std::atan2(to.x, to.z));
    aim->rotationY = aim->FinalRotWithLerp.y = glm::degrees(std::asin(to.y));
    run(2);
    // As a player would, fire once the rifle can: the controller settling onto the post counts
    // as moving for a frame now and then, and a rifle on the move does not fire.
    genericShooter* rifle = genericShooter::myScript;
    for (int wait = 0; wait < 60 && !(rifle->canfire && rifle->Is_ReadyShoot); ++wait) run(1);
    GameManager::_instance->CheckFire(true);
    run(1);
    GameManager::_instance->CheckFire(false);
    run(60);  // past the creep: the camera chases
    engine::GameObject* bullet = genericShooter::myScript->obj_BullettoFollow.get();
    if (!bullet || CameraSmoothFollow::_instance->mMode != CameraSmoothFollow::eCameraMode::CP3) return false;
    auto* control = bullet->GetComponent<BulletControl>();
    control->_posToMove = bullet->transform()->position() + bullet->transform()->forward() * 1e6f;
    return true;
}

}  // namespace bench

namespace bench {

// Times `level`'s frames while its bullet is chased, presenting each on `display`, and reports
// the cameras drawn and the objects alive.
template <class Level>
void TimeChaseFrames(benchmark::State& state, Level& level, bool launched, const BenchDisplay& display) {
    if (!launched) {
        state.SkipWithError("the head shot did not launch a bullet");
        return;
    }
    for (auto _ : state) {
        level.engine.Frame(1.0f / 60.0f);
        display.Present();
    }
    state.counters["cameras"] = static_cast<double>(level.render.lastFrame().cameras.size());
    state.counters["objects"] = static_cast<double>(level.engine.objectCount());
}

}  // namespace bench
