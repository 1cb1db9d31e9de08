#include "content/guns/rig_components.h"

#include "content/sounds/sound_bank.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "game/assault/assault_rig.h"
#include "game/state/camera_rendering_script.h"
#include "game/state/static_variables.h"

namespace content {

namespace {
// The mountains of the outdoor scenes stand up to 1400 units away.
constexpr float kLevelFarPlane = 2000.0f;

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
    r.inaccuracy = gun.inaccuracy;
    r.normalPosition = p.normalPosition;
    r.aimPosition = p.aimPosition;
    r.retractPosition = p.retractPosition;
    r.weaponSpeed = p.speed;
    r.shellEjectDelay = p.shellEjectDelay;
    r.normalFOV = p.normalFOV;
    r.weaponNormalFOV = p.weaponNormalFOV;
    r.weaponAimFOV = p.weaponAimFOV;
    r.minPitch = -35.0f;  // down to the feet of a raptor at the player's side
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
    if (parts.type == GunType::Assault) AttachAssaultComponents(root, AssaultRefs(parts));
}

}  // namespace content
