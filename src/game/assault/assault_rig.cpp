
/*
 * Builds a working player out of a bare rig by adding components and copying the refs into their
 * fields. Problems are logged first, then each part is attached on its own condition, so a missing
 * camera does not stop the rifle. Components are added before their fields are filled, which is
 * why their Start must not run until these functions have returned. The rifle is wired last and
 * receives the ray firer, through which it later passes on its spread.
 */
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "game/assault/assault_rig.h"
#include "game/assault/camera_controlles_assaults.h"
#include "game/assault/generic_shooter_assault.h"
#include "game/assault/playercontroller.h"
#include "game/assault/ray_cast_fire_assault.h"
#include "game/sniper/weapon_sway.h"
#include "game/state/rifle_figures.h"

namespace {
// A null rig is printed as '?', so this can report the rig itself as missing, for example
// "AttachAssaultComponents: '?': rig is missing".
void Missing(const engine::GameObject* rig, const char* what, const std::string& field) {
    engine::Debug::LogError(std::string(what) + ": '" + (rig ? rig->name : std::string("?")) + "': " + field + " is missing");
}

engine::AudioSource* Source(engine::GameObject* on) {
    // Each call adds a new source. The rifle calls this twice so that stopping or replacing the
    // reload sound does not cut off a shot.
    auto* source = on->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}
}  // namespace

void AttachPlayerBody(engine::GameObject* rig, const PlayerBodyRefs& refs) {
    if (!rig || !refs.player) {
        Missing(rig, "AttachPlayerBody", "player");
        return;
    }
    // Logged only: the body is still attached, and a missing camera is treated the same way.
    if (!refs.player->GetComponent<engine::CharacterController>()) Missing(rig, "AttachPlayerBody", "player's CharacterController");
    if (!refs.camera) Missing(rig, "AttachPlayerBody", "camera");
    auto* body = refs.player->AddComponent<playercontroller>();
    body->mycamera = refs.camera;
    body->weaponRoot = refs.weaponRoot;
    body->myAudioSource = Source(refs.player);
    body->footSounds = refs.footSounds;
    body->mg_Particles = {refs.weather[0], refs.weather[1]};
}

void AttachAssaultComponents(engine::GameObject* rig, const AssaultRigRefs& refs) {
    const char* kWhat = "AttachAssaultComponents";
    if (!rig) {
        Missing(rig, kWhat, "rig");
        return;
    }
    if (!refs.weapon) Missing(rig, kWhat, "weapon");
    // The animator ref is checked but not handed over: the rifle's Awake takes the Animator from
    // its own object, so one placed elsewhere would leave AnimCount() at 0. Without a weapon only
    // the weapon error is logged.
    if (refs.weapon && (!refs.weaponAnimator || refs.weaponAnimator->gameObject() != refs.weapon)) Missing(rig, kWhat, "weaponAnimator on the weapon");
    if (!refs.player) Missing(rig, kWhat, "player");
    if (!refs.mainCamera) Missing(rig, kWhat, "mainCamera");
    if (!refs.rayFirer) Missing(rig, kWhat, "rayFirer");

    if (refs.rayFirer) {
        // Spread and projectile count are not set here; the rifle's onstart() copies them over.
        auto* rays = refs.rayFirer->gameObject()->AddComponent<RayCastFire_Assault>();
        rays->impactnormal = refs.bulletHoleTemplate;
        rays->mf_DamgeVal = refs.figures.bodyDamage;
    }
    if (refs.mainCamera) {
        auto* look = refs.mainCamera->gameObject()->AddComponent<CameraControllesAssaults>();
        look->_minYAngle = refs.minPitch;
        look->_maxYAngle = refs.maxPitch;
    }
    if (!refs.weapon) return;
    auto* rifle = refs.weapon->AddComponent<GenericShooter_Assault>();
    refs.weapon->AddComponent<weaponSway>();
    rifle->normalposition = refs.normalPosition;
    rifle->aimposition = refs.aimPosition;
    rifle->retractPos = refs.retractPosition;
    rifle->normalFOV = refs.normalFOV;
    rifle->weaponnormalFOV = refs.weaponNormalFOV;
    rifle->weaponaimFOV = refs.weaponAimFOV;
    // The first update eases toward these before it picks them: from 0 the first frame was
    // drawn at a field of view of one degree.
    rifle->nextField = rifle->normalFOV;
    rifle->weaponnextfield = rifle->weaponnormalFOV;
    rifle->speed = refs.weaponSpeed;
    rifle->player = refs.player;
    rifle->weaponRoot = refs.weaponRoot;
    rifle->myAudioSource = Source(refs.weapon);
    rifle->fireAudioSource = Source(refs.weapon);
    rifle->emptySound = refs.emptySound;
    rifle->fireSound = refs.fireSound;
    rifle->readySound = refs.readySound;
    rifle->reloadSound = refs.reloadSound;
    LoadRifleFigures(*rifle, refs.figures);
    rifle->inaccuracy = refs.inaccuracy;
    rifle->spreadNormal = refs.inaccuracy;
    // Aiming halves the spread: 0.1 from the hip becomes 0.05. The rifle's Update picks one of the
    // two each frame.
    rifle->spreadAim = refs.inaccuracy * 0.5f;
    rifle->shell = refs.shellTemplate;
    rifle->shellPos = refs.shellPosition;
    rifle->shellejectdelay = refs.shellEjectDelay;
    rifle->muzzle = refs.muzzle;
    rifle->clipShell = refs.clipModel;
    rifle->weaponcamera = refs.weaponCamera;
    rifle->rayfirer = refs.rayFirer;
    // Fire held through Is_Fire waits for this flag, and in the rifle only OnShoot, scheduled by a
    // shot, raises it. It has to start true for the first such shot.
    rifle->Is_ReadyShoot = true;
    rifle->GunMesh = refs.gunMesh;
}
