// The player rigs: object templates "SniperPlayer_1" .. "SniperPlayer_15" and "AssaultPlayer_1"
// .. "AssaultPlayer_15", one per gun of data/guns.json.
//
// Layout (child 0 at every step down to the weapon, so rig->child 0 x5 is the weapon):
//
//   SniperPlayer_N / AssaultPlayer_N     the rig, placed at the level's start pose
//     Player                             CharacterController (layer 2); the player controller goes here
//       Main Camera                      tag "MainCamera", everything but the weapon layer, depth 0
//         Weapon Camera                  the weapon layer only, depth 1, clears depth only
//           WeaponRoot                   Animator: "twohanded", "speed", "grounded", "jump"
//             Weapon                     clip player (sniper) or Animator "AnimCount" (assault)
//               Model                    the rifle's parts, Hands with Arm_R/L, Muzzle, ShellPos
//         Rayfirer                       on the camera's axis: the shot ray's origin and direction
//         BulletPosition                 sniper: where the slow bullet starts
//         BulletCameraPoses              sniper: the bullet camera's candidate start poses
//       PlayerBody                       trigger capsule (layer 2) for the bite drains
//       Snow, Rain                       the player's weather, inactive
//
// The game's components are added by the hook passed to RegisterRifleTemplates, which gets the
// built rig and its RifleParts before anything wakes.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "assets/guns/gun_defs.h"
#include "assets/guns/rifle_effects.h"
#include "engine/core/game_object.h"

namespace engine {
class Animation;
class Animator;
class Camera;
class CharacterController;
class CapsuleCollider;
class ImageEffect;
}  // namespace engine

namespace content {

// Every object of a rig that the game's components refer to, and the rig's figures. Pointers
// are valid while the rig lives; positions are the weapon's local positions (under WeaponRoot).
struct RifleParts {
    GunType type = GunType::Sniper;
    const GunDef* gun = nullptr;  // names, clip, reserve, delay, spreads, zoom, damage

    // [SECTION] the body
    engine::GameObject* root = nullptr;
    engine::GameObject* player = nullptr;            // root child 0
    engine::CharacterController* controller = nullptr;
    engine::CapsuleCollider* bodyTrigger = nullptr;  // on "PlayerBody"
    std::array<engine::GameObject*, 2> weather{};    // [0] snow, [1] rain

    // [SECTION] cameras
    engine::Camera* mainCamera = nullptr;            // player child 0
    engine::Camera* weaponCamera = nullptr;          // main camera child 0
    engine::ImageEffect* deathTint = nullptr;        // on the main camera, disabled

    // [SECTION] the weapon
    engine::GameObject* weaponRoot = nullptr;        // weapon camera child 0
    engine::Animator* armsAnimator = nullptr;        // on weaponRoot
    engine::GameObject* weapon = nullptr;            // weaponRoot child 0: carries the shooter
    engine::Animation* clipPlayer = nullptr;         // sniper, on weapon
    engine::Animator* weaponAnimator = nullptr;      // assault, on weapon ("AnimCount")
    engine::GameObject* model = nullptr;             // weapon child 0
    std::vector<engine::GameObject*> gunMesh;        // the rifle's parts (each has a renderer)
    engine::GameObject* hands = nullptr;             // skinned renderer
    engine::Transform* muzzle = nullptr;             // its and its children's particle systems flash
    engine::Transform* shellPos = nullptr;           // casing start pose: +X out to the right, +Y up
    std::string shellTemplate;
    engine::Transform* clipShell = nullptr;          // the magazine
    engine::Transform* rayfirer = nullptr;           // shot rays start here along its +Z

    // [SECTION] sniper only
    std::string bulletTemplate;
    engine::Transform* bulletPosition = nullptr;
    std::vector<engine::Transform*> cameraPositions; // [0] left of the line of fire, then right

    // [SECTION] clip names (sniper) and figures
    std::string fireAnim, reloadAnim, readyAnim;
    float fireAnimSpeed = 1.1f;
    glm::vec3 normalPosition{0.0f}, aimPosition{0.0f}, retractPosition{0.0f};
    float speed = 1.0f;                // weapon travel toward its positions, units per second
    float normalFOV = 65.0f, aimFOV = 45.0f;
    float weaponNormalFOV = 32.0f, weaponAimFOV = 20.0f;
    float shellEjectDelay = 0.0f;      // seconds after the shot
};

using RigHook = std::function<void(engine::GameObject* root, const RifleParts& parts)>;
using ShellHook = std::function<void(engine::GameObject* shell)>;
using BulletHook = std::function<void(engine::GameObject* bullet, const BulletParts& parts)>;

// "SniperPlayer_" / "AssaultPlayer_" followed by the gun id.
std::string RigTemplateName(GunType type, int id);

// Registers the thirty rig templates, the casing templates and the bullet template. Each hook
// (any may be empty) is called on every object built from its templates, before it wakes.
void RegisterRifleTemplates(RigHook onRig, ShellHook onShell = {}, BulletHook onBullet = {});

// Builds one rig at the origin (what the templates do); `onRig` as above.
engine::GameObject* BuildRifleRig(GunType type, int id, const RigHook& onRig = {}, RifleParts* parts = nullptr);

}  // namespace content
