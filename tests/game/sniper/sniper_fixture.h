// A sniper level on the flat test ground with the stand-in rig and dinosaurs: level 3 begun, the
// rifle ready, and helpers to stand a dinosaur still in view and to aim the camera exactly.
#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "game/level_fixture.h"
#include "game/sniper/bullet_control.h"
#include "game/sniper/camera_controller.h"
#include "game/sniper/camera_smooth_follow.h"
#include "game/sniper/generic_shooter.h"
#include "game/sniper/raycastfire.h"
#include "game/sniper/sniper_standin.h"
#include "game/sniper/zoom_slider.h"
#include "engine/ui/slider.h"

namespace testing_support {

class SniperTest : public LevelTest {
protected:
    SniperTest() { sniper_standin::Register(); }

    // Enters and begins a sniper level; the rig is in place after a few frames.
    void Play(int levelNumber = 3) {
        Enter(levelNumber);
        Begin();
        Frames(3);
    }

    genericShooter* rifle() const { return genericShooter::myScript; }
    raycastfire* rays() const { return raycastfire::_instance; }
    CameraSmoothFollow* follow() const { return CameraSmoothFollow::_instance; }
    CameraController* aim() const { return CameraController::myScript; }
    engine::Transform* eye() const { return engine::Camera::main()->transform(); }
    engine::Slider* zoomSlider() const { return ui()->mg_Slider->GetComponent<engine::Slider>(); }

    // The level's dinosaur `index`, standing still side-on `ahead` units in front of the player.
    DinoBehaviourHandler* StandStill(int index, float ahead, float aside = 0.0f) {
        DinoBehaviourHandler* dino = level()->SniperInfo.mlist_Dinos.at(static_cast<size_t>(index));
        engine::Transform* root = gm()->mg_PlayerIns->transform();
        glm::vec3 at = root->position() + root->forward() * ahead + root->right() * aside;
        at.y = 0.0f;
        dino->m_Agent->Warp(at);
        dino->m_Agent->SetEnabled(false);
        dino->mb_CanMove = false;
        dino->transform()->SetRotation(root->rotation() * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        Frames(2);  // colliders follow at the next fixed step
        return dino;
    }

    engine::GameObject* PartOf(DinoBehaviourHandler* dino, const char* name) const {
        engine::Transform* t = dino->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }

    // Turns the aim camera so the crosshair rests exactly on `point` and runs a frame.
    void AimAt(glm::vec3 point) {
        engine::Transform* frame = aim()->transform()->parent();
        glm::vec3 to = glm::inverse(frame->rotation()) * glm::normalize(point - eye()->position());
        const float yaw = glm::degrees(std::atan2(to.x, to.z)), pitch = glm::degrees(std::asin(to.y));
        for (int i = 0; i < 2; ++i) {  // the idle sway moves a hair each frame: aim twice
            aim()->rotationX = aim()->FinalRotWithLerp.x = yaw - aim()->extraYVal;
            aim()->rotationY = aim()->FinalRotWithLerp.y = pitch + aim()->extraXVal;
            Frames(1);
        }
    }
    void AimAtSky() { AimAt(eye()->position() + glm::vec3(0, 20, 100)); }

    // One shot through the fire button: pressed for a frame, then released.
    void Shoot() {
        gm()->CheckFire(true);
        Frames(1);
        gm()->CheckFire(false);
    }
};

}  // namespace testing_support
