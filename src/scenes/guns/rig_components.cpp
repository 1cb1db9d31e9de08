#include "scenes/guns/rig_components.h"

#include "assets/guns/rifle_effects.h"
#include "assets/sounds/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/assault/assault_rig.h"
#include "game/sniper/sniper_rig.h"
#include "game/state/camera_rendering_script.h"
#include "game/state/static_variables.h"

namespace content {

namespace {
// The mountains of the outdoor scenes stand up to 1400 units away.
constexpr float kLevelFarPlane = 2000.0f;
// The shot ray takes one spread for the whole level; the scope's own spread over the valley's
// distances (up to 450 units) would scatter a shot over several bodies, so rays use an eightieth.
constexpr float kRaySpreadOfScope = 1.0f / 80.0f;
// The assault guns' spread (0.035..0.1) taken whole would scatter a burst over 3 units at the
// waves' 30 units; a quarter keeps a steady burst on a raptor's body.
constexpr float kAssaultRaySpread = 0.25f;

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
    refs.bulletHoleTemplate = kBulletHoleTemplate;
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

// Footsteps on the ground of the level being played: snow in the snow scene, sand in the desert.
std::vector<engine::AudioClipPtr> FootstepsHere() {
    if (engine::SceneManager::GetActiveScene().name == "Snow_19") return SoundBank::Variants("footstep_snow");
    if (StaticVariables::Contains(StaticVariables::_iDesertLevels, StaticVariables::mi_CurrentLevel)) return SoundBank::Variants("footstep_sand");
    return SoundBank::Variants("footstep_grass");
}

AssaultRigRefs AssaultRefs(const RifleParts& p) {
    AssaultRigRefs r;
    r.weapon = p.weapon;
    r.weaponAnimator = p.weaponAnimator;
    r.player = p.player ? p.player->transform() : nullptr;
    r.weaponRoot = p.weaponRoot ? p.weaponRoot->transform() : nullptr;
    r.mainCamera = p.mainCamera;
    r.weaponCamera = p.weaponCamera;
    r.rayFirer = p.rayfirer;
    r.muzzle = p.muzzle;
    r.shellPosition = p.shellPos;
    r.clipModel = p.clipShell;
    r.gunMesh = p.gunMesh;
    if (p.hands) r.gunMesh.push_back(p.hands);  // the hands hide with the rifle in the zoom view
    r.emptySound = SoundBank::Get("empty_click");
    r.fireSound = SoundBank::Get("assault_shot");
    r.readySound = SoundBank::Get("gun_ready");
    r.reloadSound = SoundBank::Get("assault_reload");
    r.shellTemplate = p.shellTemplate;
    r.bulletHoleTemplate = kBulletHoleTemplate;
    const GunDef& gun = *p.gun;
    r.clip = gun.clip;
    r.reserve = gun.reserve;
    r.delayForShoot = gun.delayForShoot;
    r.zoomMultiplier = gun.zoomMultiplier;
    r.bodyDamage = gun.bodyDamage;
    r.projectileCount = gun.projectileCount;
    r.inaccuracy = gun.inaccuracy * kAssaultRaySpread;
    r.normalPosition = p.normalPosition;
    r.aimPosition = p.aimPosition;
    r.retractPosition = p.retractPosition;
    r.weaponSpeed = p.speed;
    r.shellEjectDelay = p.shellEjectDelay;
    r.normalFOV = p.normalFOV;
    r.weaponNormalFOV = p.weaponNormalFOV;
    r.weaponAimFOV = p.weaponAimFOV;
    r.minPitch = -55.0f;  // down to a compsognathus at the player's feet
    r.maxPitch = 25.0f;
    return r;
}
}  // namespace

void AttachRigComponents(engine::GameObject* root, const RifleParts& parts) {
    if (parts.mainCamera) {
        parts.mainCamera->farClipPlane = kLevelFarPlane;
        parts.mainCamera->gameObject()->AddComponent<CameraRenderingScript>();
    }
    AttachPlayerBody(root, {.player = parts.player,
                            .camera = parts.mainCamera ? parts.mainCamera->transform() : nullptr,
                            .weaponRoot = parts.weaponRoot ? parts.weaponRoot->transform() : nullptr,
                            .weather = parts.weather,
                            .footSounds = FootstepsHere()});
    if (parts.type == GunType::Sniper) AttachSniper(root, parts);
    if (parts.type == GunType::Assault) AttachAssaultComponents(root, AssaultRefs(parts));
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
