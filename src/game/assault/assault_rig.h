// Puts the game's components on a player rig.
//
// AttachPlayerBody (both rig kinds) adds playercontroller on `player`, which must carry the
// CharacterController and be the rig's first child (where the dinosaurs' bites and the position
// mover find it). AttachAssaultComponents adds, on an assault rig:
//   GenericShooter_Assault     on `weapon` (the rig's child 0 five levels down), with its Animator
//                              ("AnimCount") and two audio sources of its own
//   weaponSway                 on `weapon` too (the rifle sets its doaim)
//   RayCastFire_Assault        on `rayFirer`
//   CameraControllesAssaults   on the main camera's object (the first child of `player`)
// Call them from the rig template's builder, inside its wake-up hold. Faults in the refs are
// error lines naming the rig and the field; whatever can still work is attached.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assets/guns/gun_defs.h"
#include "engine/audio/audio_clip.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

struct PlayerBodyRefs {
    engine::GameObject* player = nullptr;      // carries the CharacterController
    engine::Transform* camera = nullptr;       // its yaw orients the movement
    engine::Transform* weaponRoot = nullptr;   // optional: the arms' Animator
    std::array<engine::GameObject*, 2> weather{};  // [0] snow, [1] rain, inactive
    std::vector<engine::AudioClipPtr> footSounds;
};

void AttachPlayerBody(engine::GameObject* rig, const PlayerBodyRefs& refs);

struct AssaultRigRefs {
    // [SECTION] objects (null only where marked optional)
    engine::GameObject* weapon = nullptr;          // carries `weaponAnimator`
    engine::Animator* weaponAnimator = nullptr;    // "AnimCount"
    engine::Transform* player = nullptr;           // carries playercontroller
    engine::Transform* weaponRoot = nullptr;       // optional: the arms' Animator ("twohanded")
    engine::Camera* mainCamera = nullptr;          // tagged "MainCamera", the first child of `player`
    engine::Camera* weaponCamera = nullptr;        // optional: draws the rifle over the view
    engine::Transform* rayFirer = nullptr;         // on the main camera's axis, looking where it looks
    engine::Transform* muzzle = nullptr;           // optional: particle systems flashed per shot
    engine::Transform* shellPosition = nullptr;    // optional: where casings appear
    engine::Transform* clipModel = nullptr;        // optional: hidden while the clip is out
    std::vector<engine::GameObject*> gunMesh;      // objects whose renderers hide in the zoom view
    engine::AudioClipPtr emptySound, fireSound, readySound, reloadSound;

    // [SECTION] templates by name
    std::string shellTemplate;       // optional: a casing with a Rigidbody
    std::string bulletHoleTemplate;  // optional: a decal in its XZ plane

    // [SECTION] the gun's figures
    // A reserve above 0 reloads without end; the zoomed field of view is
    // 45 - 10 x figures.zoomMultiplier (+5).
    content::RifleFigures figures{.clip = 20, .reserve = 200, .delayForShoot = 0.3f, .zoomMultiplier = 1.0f, .bodyDamage = 20.0f};
    float inaccuracy = 0.1f;     // shot spread: up to this times the up and right axes is added
    glm::vec3 normalPosition{0.0f}, aimPosition{0.0f}, retractPosition{0.0f};  // weapon, local
    float weaponSpeed = 1.0f;    // units per second toward the hip (twice toward the aim)
    float shellEjectDelay = 0.02f;
    float normalFOV = 65.0f, weaponNormalFOV = 32.0f, weaponAimFOV = 20.0f;
    float minPitch = -30.0f, maxPitch = 30.0f;  // the camera's vertical bounds, degrees
};

void AttachAssaultComponents(engine::GameObject* rig, const AssaultRigRefs& refs);
