
/*
 * Turns the parts supplied by a template into a working rifle. AttachSniperComponents has two
 * stages: the checks come first and only log, then, if the six required parts are there,
 * components are added and filled from `refs`. No component is added before that decision, so a
 * refused rig gets none of them. The rifle reaches the ray fire through `rayfirer`, and the ray
 * fire reaches back through genericShooter::myScript. The bullet and casing helpers are separate
 * and refuse only a null object.
 */
#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/sniper/bullet_control.h"
#include "game/sniper/cam_shake_effect.h"
#include "game/sniper/camera_controller.h"
#include "game/sniper/camera_smooth_follow.h"
#include "game/sniper/generic_shooter.h"
#include "game/sniper/raycastfire.h"
#include "game/sniper/shell.h"
#include "game/sniper/sniper_rig.h"
#include "game/sniper/weapon_sway.h"
#include "game/state/rifle_figures.h"
#include "assets/vocabulary.h"

namespace {
constexpr float kBulletCameraDepth = 10.0f;  // above the main and weapon cameras

// Takes const void* so that one check serves objects, transforms and cameras alike; the result
// feeds the `ok` flag in AttachSniperComponents.
bool Required(const void* part, const char* field, const engine::GameObject* rig) {
    if (part) return true;
    engine::Debug::LogError("AttachSniperComponents: '" + rig->name + "': " + field + " is missing");
    return false;
}

engine::Camera* MakeBulletCamera(engine::GameObject* rig) {
    engine::GameObject* go = engine::GameObject::Create("BulletCamera", rig->transform());
    auto* cam = go->AddComponent<engine::Camera>();
    cam->depth = kBulletCameraDepth;
    // Inverting the bit keeps every layer except the weapon's, so the follow view leaves out
    // whatever lies on that layer.
    cam->cullingMask = ~layers::Bit(layers::kWeapon);
    cam->nearClipPlane = 0.05f;
    return cam;
}
}  // namespace

void AttachSniperComponents(engine::GameObject* rig, const SniperRigRefs& refs) {
    if (!rig) {
        engine::Debug::LogError("AttachSniperComponents: no rig");
        return;
    }
    engine::Engine::AwakeHold hold;  // everything wakes together, filled in
    // A single & evaluates all six checks, so a rig lacking three parts logs three lines; && would
    // stop at the first.
    const bool ok = Required(refs.weapon, "weapon", rig) & Required(refs.aimPivot, "aimPivot", rig) &
                    Required(refs.mainCamera, "mainCamera", rig) & Required(refs.rayFirer, "rayFirer", rig) &
                    Required(refs.bulletPosition, "bulletPosition", rig) & Required(refs.player, "player", rig);
    // The empty list, the empty template name and the misplaced clip player below are logged but
    // do not clear `ok`: the rig is still attached.
    if (refs.bulletCameraPoses.empty()) engine::Debug::LogError("AttachSniperComponents: '" + rig->name + "': bulletCameraPoses is empty");
    if (refs.bulletTemplate.empty()) engine::Debug::LogError("AttachSniperComponents: '" + rig->name + "': bulletTemplate is empty");
    if (refs.clipPlayer && refs.weapon && refs.clipPlayer->gameObject() != refs.weapon) {
        engine::Debug::LogError("AttachSniperComponents: '" + rig->name + "': clipPlayer must sit on the weapon object");
    }
    if (!ok) return;

    // Rays per shot and spread are left at their defaults here because the rifle overwrites them
    // at its start; refs.inaccuracy therefore goes to the rifle.
    auto* rays = refs.rayFirer->gameObject()->AddComponent<raycastfire>();
    rays->impactnormal = refs.bulletHoleTemplate;
    rays->mf_DamgeVal = refs.figures.bodyDamage;

    auto* rifle = refs.weapon->AddComponent<genericShooter>();
    refs.weapon->AddComponent<weaponSway>();
    rifle->normalposition = refs.normalPosition;
    rifle->aimposition = refs.aimPosition;
    rifle->retractPos = refs.retractPosition;
    rifle->speed = refs.weaponSpeed;
    rifle->player = refs.player;
    rifle->weaponRoot = refs.weaponRoot;
    rifle->myAudioSource = refs.handlingAudio;
    rifle->fireAudioSource = refs.fireAudio;
    rifle->emptySound = refs.emptySound;
    rifle->fireSound = refs.fireSound;
    rifle->readySound = refs.readySound;
    rifle->reloadSound = refs.reloadSound;
    LoadRifleFigures(*rifle, refs.figures);
    rifle->inaccuracy = refs.inaccuracy;
    rifle->spreadNormal = refs.spreadNormal;
    rifle->spreadAim = refs.spreadAim;
    // Without a clip player the three names stay empty, although `refs` has default names for
    // them.
    if (refs.clipPlayer) {
        rifle->fireAnim = refs.fireClip;
        rifle->reloadAnim = refs.reloadClip;
        rifle->readyAnim = refs.readyClip;
    }
    rifle->shell = refs.shellTemplate;
    rifle->shellPos = refs.shellPosition;
    rifle->shellejectdelay = refs.shellEjectDelay;
    rifle->muzzle = refs.muzzle;
    rifle->clipShell = refs.clipModel;
    rifle->weaponcamera = refs.weaponCamera;
    rifle->rayfirer = refs.rayFirer;
    rifle->Is_ReadyShoot = true;  // ready for the first shot
    rifle->Hands = refs.hands;
    rifle->GunMesh = refs.gunMesh;
    rifle->Bullet = refs.bulletTemplate;
    rifle->BulletPosition = refs.bulletPosition;
    rifle->CameraPosition = refs.bulletCameraPoses;
    // Both targets default to 0, so they are seeded with the open view's fields of view for the
    // cameras to ease toward.
    rifle->nextField = rifle->normalFOV;
    rifle->weaponnextfield = rifle->weaponnormalFOV;

    auto* aim = refs.aimPivot->AddComponent<CameraController>();
    // The X limits hold yaw and the Y limits pitch, by default 75 degrees to either side and 25 up
    // or down.
    aim->_minXAngle = refs.minYaw;
    aim->_maxXAngle = refs.maxYaw;
    aim->_minYAngle = refs.minPitch;
    aim->_maxYAngle = refs.maxPitch;

    // A supplied camera keeps its own depth, mask and near plane; only one made here gets the
    // values in MakeBulletCamera. Both get the follow component and start disabled.
    engine::Camera* bulletCamera = refs.bulletCamera ? refs.bulletCamera : MakeBulletCamera(rig);
    bulletCamera->gameObject()->AddComponent<CameraSmoothFollow>();
    bulletCamera->SetEnabled(false);  // off until a slow bullet flies

    auto* shake = rig->AddComponent<CamShakeEffect>();
    shake->TargetPlayer = refs.shakeTarget;
}

// A null bullet ends the call, while a missing mesh is only logged and the component is still
// added.
void AttachBulletControl(engine::GameObject* bullet, const SniperBulletRefs& refs) {
    if (!bullet) {
        engine::Debug::LogError("AttachBulletControl: no bullet");
        return;
    }
    if (!refs.mesh) engine::Debug::LogError("AttachBulletControl: '" + bullet->name + "': mesh is missing");
    auto* control = bullet->AddComponent<BulletControl>();
    control->_bulletMesh = refs.mesh;
    control->mg_Particle = refs.trail;
    control->mg_BldParticle = refs.bloodBurst;
}

// A null `audio` or an empty `clinks` is accepted without a log line: shell::OnCollisionEnter
// tests for both, and the casing just stays silent.
void AttachShell(engine::GameObject* casing, engine::AudioSource* audio, std::vector<engine::AudioClipPtr> clinks) {
    if (!casing) {
        engine::Debug::LogError("AttachShell: no casing");
        return;
    }
    auto* component = casing->AddComponent<shell>();
    component->myAudioSource = audio;
    component->shellsounds = std::move(clinks);
}
