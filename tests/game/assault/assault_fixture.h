// An assault level on the flat test ground with the real assault rigs (rifle, hit scan, aim
// camera, player controller and HUD controls as the game attaches them) and stand-in dinosaurs,
// an InputSystem for keys and touches, and the UI laid out on a 1280 x 720 screen.
#pragma once

#include "assets/guns/rifle_rig.h"
#include "scenes/guns/rig_components.h"
#include "engine/anim/animator.h"
#include "engine/input/input_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/assault/assault_movement.h"
#include "game/assault/camera_controlles_assaults.h"
#include "game/assault/generic_shooter_assault.h"
#include "game/assault/playercontroller.h"
#include "game/assault/ray_cast_fire_assault.h"
#include "game/level_fixture.h"
#include "game/state/static_variables.h"

namespace testing_support {

class AssaultTest : public LevelTest {
protected:
    AssaultTest() {
        content::RegisterRifleTemplates(content::AttachRigComponents);
        engine::Screen::ReportSize(1280, 720);
        StaticVariables::mi_Selected_Assault = 1;
        StaticVariables::_iMovementTuto = 1;
    }

    // Enters the level, begins play and lets the rig settle at the hip.
    void Play(int level) {
        Enter(level);
        engine::UiSystem::Get().SetScreen({1280.0f, 720.0f});
        Begin();
        Seconds(0.5f);
    }

    GenericShooter_Assault* rifle() const { return GenericShooter_Assault::myScript; }
    RayCastFire_Assault* rays() const { return RayCastFire_Assault::myScript; }
    playercontroller* body() const { return playercontroller::_instance; }
    CameraControllesAssaults* look() const { return CameraControllesAssaults::myScript; }
    int animCount() const { return rifle()->AnimCount(); }

    // Screen pixels of a point on the 1080-high canvas.
    static glm::vec2 Pixel(glm::vec2 canvasPoint) { return canvasPoint * (720.0f / engine::Canvas::kReferenceHeight); }

    void Key(engine::KeyCode key, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
        e.key = key;
        input.Queue(e);
    }
    void Touch(engine::InputEvent::Type type, glm::vec2 pixels, long long finger = 0) {
        engine::InputEvent e;
        e.type = type;
        e.position = pixels;
        e.finger = finger;
        input.Queue(e);
    }

    // A stand-in dinosaur part tagged `tag` and named `name`, `distance` units straight ahead of
    // the shot ray, under a root with the behaviour component (full health).
    DinoBehaviourHandler* TargetAhead(const std::string& tag, const std::string& name = "Part", float distance = 10.0f) {
        engine::Transform* ray = rays()->transform();
        engine::GameObject* root = engine::GameObject::Create("Target");
        root->transform()->SetPosition(ray->position() + ray->forward() * distance);
        engine::GameObject* part = engine::GameObject::Create(name, root->transform());
        part->tag = tag;
        part->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        auto* dino = root->AddComponent<DinoBehaviourHandler>();
        dino->Is_FlyingDino = true;  // no agent to look for
        Frames(2);
        return dino;
    }

    engine::InputSystem input;
};

}  // namespace testing_support
