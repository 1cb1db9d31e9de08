/*
 * Assembles a player's rig as a tree of objects and notes its objects and figures in a RifleParts.
 * BuildRifleRig runs SetFigures first because the weapon is placed from those figures, then builds
 * the body, the weapon and the shot objects, the later steps hanging their objects on the cameras
 * made earlier. Sniper and assault rigs share this path and part ways in how the weapon is
 * animated and in the sniper's bullet objects. RegisterRifleTemplates wraps the same call in one
 * template per gun.
 */
#include "assets/guns/rifle_rig.h"

#include "assets/guns/rifle_anims.h"
#include "assets/guns/rifle_design.h"
#include "assets/guns/rifle_hands.h"
#include "assets/guns/rifle_model.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "assets/vocabulary.h"

namespace content {

namespace {

using engine::GameObject;

constexpr float kEyeHeight = player_rig::kEyeHeight;

GameObject* Node(const char* name, engine::Transform* parent, int layer, glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = layer;
    go->transform()->SetLocalPosition(position);
    return go;
}

void BuildBody(RifleParts& p) {
    p.player = Node("Player", p.root->transform(), layers::kIgnoreRaycast);
    p.controller = p.player->AddComponent<engine::CharacterController>();
    p.controller->SetRadius(0.35f);
    p.controller->SetHeight(1.8f);
    p.controller->SetCenter({0.0f, 0.9f, 0.0f});

    // Created before PlayerBody, since the layout counts on the camera being the player's first
    // child.
    GameObject* camGo = Node("Main Camera", p.player->transform(), layers::kDefault, {0.0f, kEyeHeight, 0.0f});
    camGo->tag = "MainCamera";
    p.mainCamera = camGo->AddComponent<engine::Camera>();
    p.mainCamera->fieldOfView = p.normalFOV;
    p.mainCamera->nearClipPlane = 0.1f;
    p.mainCamera->farClipPlane = 1000.0f;
    p.mainCamera->cullingMask = ~layers::Bit(layers::kWeapon);
    auto* tint = camGo->AddComponent<engine::DamageTintEffect>();
    tint->SetEnabled(false);
    p.deathTint = tint;

    GameObject* body = Node("PlayerBody", p.player->transform(), layers::kIgnoreRaycast);
    p.bodyTrigger = body->AddComponent<engine::CapsuleCollider>();
    // Wider than the controller's capsule, 0.5 against 0.35, so the trigger reaches 15 cm further
    // out to the sides.
    p.bodyTrigger->SetRadius(0.5f);
    p.bodyTrigger->SetHeight(1.9f);
    p.bodyTrigger->SetCenter({0.0f, 0.95f, 0.0f});
    p.bodyTrigger->SetIsTrigger(true);
    p.weather = BuildWeather(p.player->transform());
}

void BuildWeapon(RifleParts& p, const RifleDesign& design) {
    const bool sniper = p.type == GunType::Sniper;
    GameObject* weaponCamGo = Node("Weapon Camera", p.mainCamera->transform(), layers::kWeapon);
    p.weaponCamera = weaponCamGo->AddComponent<engine::Camera>();
    p.weaponCamera->fieldOfView = p.weaponNormalFOV;
    p.weaponCamera->nearClipPlane = 0.01f;
    p.weaponCamera->farClipPlane = 5.0f;
    p.weaponCamera->depth = 1.0f;
    // A depth of 1 puts this camera after the main one. Clearing depth alone keeps the world's
    // image and stops nearby walls from cutting into the gun.
    p.weaponCamera->clearFlags = engine::CameraClearFlags::Depth;
    p.weaponCamera->cullingMask = layers::Bit(layers::kWeapon);

    p.weaponRoot = Node("WeaponRoot", weaponCamGo->transform(), layers::kWeapon);
    p.weaponRoot->AddComponent<engine::Skeleton>()->AddBone(p.weaponRoot->transform());
    p.armsAnimator = p.weaponRoot->AddComponent<engine::Animator>();
    p.armsAnimator->SetController(ArmsController());

    p.weapon = Node("Weapon", p.weaponRoot->transform(), layers::kWeapon, p.normalPosition);
    p.weapon->transform()->SetLocalEulerAngles({-2.0f, -2.5f, 0.0f});  // the muzzle a little up and toward the centre
    RifleModel rifle = InstantiateRifle(design, *p.gun, p.weapon->transform(), layers::kWeapon);
    p.model = rifle.model;
    p.gunMesh = rifle.parts;
    // InstantiateRifle sets magazine only for a part named "Magazine", so the design must have
    // one.
    p.clipShell = rifle.magazine->transform();
    RifleHands hands = InstantiateHands(design, rifle.model->transform(), layers::kWeapon,
                                        rifle.materials[static_cast<size_t>(PartRole::Glove)]);
    p.hands = hands.hands;
    p.muzzle = BuildMuzzleFlash(rifle.model->transform(), p.gun->model.suppressor, layers::kWeapon)->transform();
    p.muzzle->SetLocalPosition(design.muzzle);
    p.shellPos = Node("ShellPos", rifle.model->transform(), layers::kWeapon, design.ejectionPort + glm::vec3(0.01f, 0.0f, 0.0f))->transform();

    // Only one of clipPlayer and weaponAnimator is set and the other stays null, so code that uses
    // them has to go by the gun type.
    if (sniper) {
        p.clipPlayer = p.weapon->AddComponent<engine::Animation>();
        for (const engine::ClipPtr& clip : SniperClips(design, *p.gun)) p.clipPlayer->AddClip(clip);
    } else {
        p.weaponAnimator = p.weapon->AddComponent<engine::Animator>();
        p.weaponAnimator->SetController(AssaultWeaponController(design, *p.gun));
    }
}

// The shot ray's origin, and for snipers the slow bullet's start and the bullet camera's poses.
void BuildShotObjects(RifleParts& p) {
    engine::Transform* cam = p.mainCamera->transform();
    // It has no offset or turn from the camera, so a ray from here runs through the centre of the
    // view.
    p.rayfirer = Node("Rayfirer", cam, layers::kDefault)->transform();
    // An assault rig keeps a null bulletPosition and an empty cameraPositions.
    if (p.type != GunType::Sniper) return;
    p.bulletPosition = Node("BulletPosition", cam, layers::kDefault, {0.0f, -0.04f, 0.6f})->transform();
    GameObject* poses = Node("BulletCameraPoses", cam, layers::kDefault);
    const glm::vec3 at[] = {{-0.35f, 0.08f, 0.2f}, {0.35f, 0.06f, 0.25f}, {0.28f, -0.12f, -0.1f}};
    // A world-space point 0.6 + 1.2 = 1.8 in front of the eye and 0.04 below it. The poses are
    // under the camera, so their aim at a point past the bullet's start holds when the rig is
    // moved later.
    const glm::vec3 lookAt = p.bulletPosition->position() + cam->forward() * 1.2f;
    for (size_t i = 0; i < std::size(at); ++i) {
        GameObject* pose = Node(("CameraPosition_" + std::to_string(i)).c_str(), poses->transform(), layers::kDefault, at[i]);
        pose->transform()->LookAt(lookAt);
        p.cameraPositions.push_back(pose->transform());
    }
}

void SetFigures(RifleParts& p, const RifleDesign& design) {
    const bool sniper = p.type == GunType::Sniper;
    p.normalPosition = sniper ? glm::vec3(0.13f, -0.1f, 0.62f) : glm::vec3(0.125f, -0.1f, 0.52f);
    // Lowering the gun by the height of its sights puts the sight line on the camera's axis:
    // sights 0.06 above the gun's origin give y = -0.06 here.
    p.aimPosition = {0.0f, -design.sightHeight, 0.3f};
    // To the right, down and back from the resting place; for a sniper this comes to (0.16, -0.22,
    // 0.47).
    p.retractPosition = p.normalPosition + glm::vec3(0.03f, -0.12f, -0.15f);
    p.speed = 1.0f;
    p.shellTemplate = sniper ? kSniperShellTemplate : kAssaultShellTemplate;
    // With the default fireAnimSpeed of 1.1 a bolt action waits 0.55 * 0.9 / 1.1 = 0.45 s before
    // it ejects; a faster clip shortens the wait to match.
    if (sniper) {
        p.bulletTemplate = kSniperBulletTemplate;
        p.fireAnim = kFireClip;
        p.reloadAnim = kReloadClip;
        p.readyAnim = kReadyClip;
        // A bolt throws its casing as it is drawn back, a little past half the fire clip.
        p.shellEjectDelay = design.boltAction ? 0.55f * 0.9f / p.fireAnimSpeed : 0.03f;
    } else {
        p.shellEjectDelay = 0.02f;
    }
}

}  // namespace

std::string RigTemplateName(GunType type, int id) {
    return (type == GunType::Sniper ? "SniperPlayer_" : "AssaultPlayer_") + std::to_string(id);
}

GameObject* BuildRifleRig(GunType type, int id, const RigHook& onRig, RifleParts* out) {
    // Declared first so that it lasts for the whole build: the hook can add its components before
    // anything wakes.
    engine::Engine::AwakeHold hold;
    RifleParts p;
    p.type = type;
    p.gun = &Guns().Get(type, id);
    const RifleDesign& design = RifleDesignFor(type, id);
    SetFigures(p, design);
    p.root = GameObject::Create(RigTemplateName(type, p.gun->id));
    BuildBody(p);
    BuildWeapon(p, design);
    BuildShotObjects(p);
    // Calling an empty std::function throws, hence the test.
    if (onRig) onRig(p.root, p);
    if (out) *out = p;
    return p.root;
}

void RegisterRifleTemplates(RigHook onRig, ShellHook onShell, BulletHook onBullet) {
    for (GunType type : {GunType::Sniper, GunType::Assault}) {
        for (int id = 1; id <= GunCatalog::kPerType; ++id) {
            // type, id and the hook are captured by value because the function runs after this
            // loop has ended. onRig is copied into each template, while the other two hooks are
            // passed on once and can be moved.
            engine::RegisterTemplate(RigTemplateName(type, id), [type, id, onRig] { return BuildRifleRig(type, id, onRig); });
        }
    }
    RegisterShellTemplates(std::move(onShell));
    RegisterBulletTemplate(std::move(onBullet));
    RegisterBulletHoleTemplate();
}

}  // namespace content
