// Puts the sniper's components on a rifle rig and its bullet and casing templates.
//
// A sniper rig ("SniperPlayer_<gun>") is built by its template; call AttachSniperComponents from
// that template's builder (inside its wake-up hold) with the rig's parts. It adds and fills:
//   genericShooter + weaponSway  on `weapon` (which must be the rig's child 0 five levels down,
//                                and carry the clip player)
//   raycastfire                  on `rayFirer`
//   CameraController             on `aimPivot`
//   CameraSmoothFollow           on `bulletCamera` (made under the rig root when null)
//   CamShakeEffect               on the rig root, shaking `shakeTarget`
// The bullet template calls AttachBulletControl, the casing template AttachShell.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assets/guns/gun_defs.h"
#include "engine/audio/audio_clip.h"

namespace engine {
class Animation;
class AudioSource;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

struct SniperRigRefs {
    // [SECTION] objects (null only where marked optional)
    engine::GameObject* weapon = nullptr;     // the weapon object; carries `clipPlayer`
    engine::Animation* clipPlayer = nullptr;  // on `weapon`: clips named below
    engine::Transform* player = nullptr;      // the object whose motion counts as the player's
    engine::Transform* weaponRoot = nullptr;  // optional: carries the arms' Animator ("twohanded")
    engine::GameObject* aimPivot = nullptr;   // turned by the drag; an ancestor of the main camera
    engine::Camera* mainCamera = nullptr;     // tagged "MainCamera"
    engine::Camera* weaponCamera = nullptr;   // draws the rifle and hands over the main view
    engine::Camera* bulletCamera = nullptr;   // optional: the follow camera; made when null
    engine::GameObject* shakeTarget = nullptr;  // optional: what CamShakeEffect shakes
    engine::Transform* rayFirer = nullptr;  // on the main camera's axis, looking where it looks
    engine::Transform* muzzle = nullptr;    // optional: particle systems flashed per shot
    engine::Transform* shellPosition = nullptr;  // optional: where casings appear
    engine::Transform* clipModel = nullptr;      // optional: hidden for the first half of a reload
    engine::Transform* bulletPosition = nullptr;  // the bullet starts here, under its parent
    std::vector<engine::Transform*> bulletCameraPoses;  // start poses of the follow camera [>= 1]
    engine::GameObject* hands = nullptr;               // optional: its renderer hides in the scope
    std::vector<engine::GameObject*> gunMesh;          // objects whose renderers hide in the scope
    engine::AudioSource* handlingAudio = nullptr;  // optional: ready, reload, empty
    engine::AudioSource* fireAudio = nullptr;      // optional
    engine::AudioClipPtr emptySound, fireSound, readySound, reloadSound;
    std::string fireClip = "Fire", reloadClip = "Reload", readyClip = "Ready";

    // [SECTION] templates by name
    std::string bulletTemplate;      // carries BulletControl (AttachBulletControl)
    std::string shellTemplate;       // optional: carries shell and a Rigidbody (AttachShell)
    std::string bulletHoleTemplate;  // optional: a decal lying in its XZ plane

    // [SECTION] the gun's figures
    // The scope's field of view is 45 - slider value x figures.zoomMultiplier.
    content::RifleFigures figures{.clip = 5, .reserve = 30, .delayForShoot = 1.5f, .zoomMultiplier = 2.0f, .bodyDamage = 50.0f};
    float inaccuracy = 0.001f;  // shot spread: up to this times the up and right axes is added to the aim
    float spreadNormal = 0.08f, spreadAim = 0.02f;
    glm::vec3 normalPosition{0.0f}, aimPosition{0.0f}, retractPosition{0.0f};  // weapon, local
    float weaponSpeed = 0.6f;  // units per second between hip and aim
    float shellEjectDelay = 0.35f;
    // Drag limits of the aim pivot, degrees about the rig's own axes.
    float minYaw = -75.0f, maxYaw = 75.0f, minPitch = -25.0f, maxPitch = 25.0f;
};

// Adds the sniper components to the rig. Faults in `refs` are error lines naming the field;
// whatever can still work is attached.
void AttachSniperComponents(engine::GameObject* rig, const SniperRigRefs& refs);

struct SniperBulletRefs {
    engine::Transform* mesh = nullptr;        // the spinning model
    engine::GameObject* trail = nullptr;      // optional: switched off on arrival
    engine::GameObject* bloodBurst = nullptr;  // optional: switched on on arrival
};
void AttachBulletControl(engine::GameObject* bullet, const SniperBulletRefs& refs);

void AttachShell(engine::GameObject* casing, engine::AudioSource* audio, std::vector<engine::AudioClipPtr> clinks);
