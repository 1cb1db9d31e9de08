#include "content/guns/rig_components.h"

#include "content/guns/rifle_effects.h"
#include "content/sounds/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/sniper/sniper_rig.h"
#include "game/state/camera_rendering_script.h"

namespace content {

namespace {
// The mountains of the outdoor scenes stand up to 1400 units away.
constexpr float kLevelFarPlane = 2000.0f;
// The shot ray takes one spread for the whole level; the scope's own spread over the valley's
// distances (up to 450 units) would scatter a shot over several bodies, so rays use a twentieth.
constexpr float kRaySpreadOfScope = 1.0f / 80.0f;

engine::AudioSource* AddSource(engine::GameObject* on) {
    auto* source = on->AddComponent<engine::AudioSource>();
    source->spatialBlend = 0.0f;  // the player's own gun: heard as is
    return source;
}

void AttachSniper(engine::GameObject* root, const RifleParts& parts) {
    const GunDef& gun = *parts.gun;
    SniperRigRefs refs;
    refs.weapon = parts.weapon;
    refs.clipPlayer = parts.clipPlayer;
    refs.player = parts.player->transform();
    refs.weaponRoot = parts.weaponRoot->transform();
    refs.aimPivot = parts.player;
    refs.mainCamera = parts.mainCamera;
    refs.weaponCamera = parts.weaponCamera;
    refs.rayFirer = parts.rayfirer;
    refs.muzzle = parts.muzzle;
    refs.shellPosition = parts.shellPos;
    refs.clipModel = parts.clipShell;
    refs.bulletPosition = parts.bulletPosition;
    refs.bulletCameraPoses = parts.cameraPositions;
    refs.hands = parts.hands;
    refs.gunMesh = parts.gunMesh;
    refs.handlingAudio = AddSource(parts.weapon);
    refs.fireAudio = AddSource(parts.weapon);
    refs.emptySound = SoundBank::Get("empty_click");
    refs.fireSound = SoundBank::Get("sniper_shot");
    refs.readySound = SoundBank::Get("gun_ready");
    refs.reloadSound = SoundBank::Get("sniper_reload");
    refs.fireClip = parts.fireAnim;
    refs.reloadClip = parts.reloadAnim;
    refs.readyClip = parts.readyAnim;
    refs.bulletTemplate = parts.bulletTemplate;
    refs.shellTemplate = parts.shellTemplate;
    refs.clip = gun.clip;
    refs.reserve = gun.reserve;
    refs.delayForShoot = gun.delayForShoot;
    refs.zoomMultiplier = gun.zoomMultiplier;
    refs.bodyDamage = gun.bodyDamage;
    refs.projectileCount = gun.projectileCount;
    refs.inaccuracy = gun.spreadAim * kRaySpreadOfScope;
    refs.spreadNormal = gun.spreadNormal;
    refs.spreadAim = gun.spreadAim;
    refs.normalPosition = parts.normalPosition;
    refs.aimPosition = parts.aimPosition;
    refs.retractPosition = parts.retractPosition;
    refs.weaponSpeed = parts.speed;
    refs.shellEjectDelay = parts.shellEjectDelay;
    AttachSniperComponents(root, refs);
}
}  // namespace

void AttachRigComponents(engine::GameObject* root, const RifleParts& parts) {
    if (parts.mainCamera) {
        parts.mainCamera->farClipPlane = kLevelFarPlane;
        parts.mainCamera->gameObject()->AddComponent<CameraRenderingScript>();
    }
    if (parts.type == GunType::Sniper) AttachSniper(root, parts);
}

void AttachBulletComponents(engine::GameObject* bullet, const BulletParts& parts) {
    // The bullet flies straight to the shot's hit point and resolves there; its trigger would
    // resolve the hit against the first collider it brushes on the way (grass, a rock, another
    // dinosaur) and lose the kill.
    for (engine::Collider* c : bullet->GetComponents<engine::Collider>()) c->SetEnabled(false);
    AttachBulletControl(bullet, {parts.bulletMesh ? parts.bulletMesh->transform() : nullptr, parts.trail, parts.blood});
}

void AttachShellComponents(engine::GameObject* casing) {
    auto* audio = casing->AddComponent<engine::AudioSource>();
    audio->spatialBlend = 1.0f;
    AttachShell(casing, audio, SoundBank::Variants("shell_clink"));
}

}  // namespace content
