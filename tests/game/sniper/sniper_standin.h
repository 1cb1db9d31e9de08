// Stand-in content for sniper tests and benchmarks, until the real dinosaurs and rifles arrive:
// box dinosaurs with the collider layout the hit resolution expects (a body and a head tagged
// with the species prefix, an organ of each kind, four weak points), and a sniper rig wired
// through AttachSniperComponents like the real rigs (weapon five children down, main and weapon
// cameras, a ray firer on the camera's axis, two follow-camera poses, fire, reload and ready
// clips), with its bullet, casing and bullet-hole templates.
//
// Header only, so the benchmarks can use it too.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "assets/levels/level_defs.h"
#include "engine/anim/animation.h"
#include "engine/anim/clip.h"
#include "engine/anim/path_mover.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/decal.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/sniper/sniper_rig.h"
#include "assets/vocabulary.h"

namespace sniper_standin {

// The tag prefix of a species' colliders.
inline std::string TagPrefix(const std::string& species) {
    // Scanned from the top for an exact match on the species name. Allosaurus maps to itself, so
    // its tags carry the full name, as in Allosaurus_Head, while a TRex head is tagged Rex_Head.
    static const std::pair<const char*, const char*> kPrefixes[] = {
        {"Ankylosaurus", "Anky"}, {"Brachiosaurus", "Brach"}, {"Compsognathus", "Comp"}, {"Dilophosaurus", "Dilo"},
        {"TRex", "Rex"},          {"Raptor", "Rap"},         {"Parasaurolophus", "Para"}, {"Triceratops", "Tric"},
        {"Dimetrodon", "Dime"},   {"Oviraptor", "Ovi"},      {"Spinosaurus", "Spino"},    {"Stegosaurus", "Steg"},
        {"Pteranodon", "PTera"},  {"Allosaurus", "Allosaurus"}};
    for (const auto& [name, prefix] : kPrefixes) {
        if (species == name) return prefix;
    }
    // A species the table lacks becomes its own prefix, so its parts still get distinct tags.
    return species;
}

// Body size of a species in scene units (width, height, length); the head is a cube of a third
// of the height, in front of the body's top.
inline glm::vec3 BodySize(const std::string& species) {
    if (species == "Compsognathus") return {0.5f, 0.6f, 1.2f};
    if (species == "Raptor" || species == "Oviraptor" || species == "Dilophosaurus" || species == "Dimetrodon") return {0.9f, 1.4f, 2.6f};
    if (species == "TRex" || species == "Spinosaurus" || species == "Brachiosaurus" || species == "Allosaurus") return {2.2f, 3.6f, 7.0f};
    if (species == "Pteranodon") return {3.0f, 0.6f, 1.6f};
    // Ankylosaurus, Parasaurolophus, Triceratops and Stegosaurus end up here, as does a name the
    // checks above don't know.
    return {1.8f, 2.4f, 5.0f};
}

// Running speed, scene units per second: the big ones lumber, the small hunters sprint.
inline float RunSpeed(const std::string& species) {
    const glm::vec3 body = BodySize(species);
    // Only the body's length decides: a TRex at 7.0 runs at 7, a Triceratops at 5.0 at 6, a Raptor
    // at 2.6 at 8. Changing a length in BodySize can therefore change the speed too.
    return body.z >= 7.0f ? 7.0f : body.z >= 5.0f ? 6.0f : 8.0f;
}

inline engine::MaterialPtr Lit() {
    static engine::MaterialPtr material = engine::Material::Create("StandIn", engine::ShaderKind::Lit);
    return material;
}

inline engine::GameObject* Part(const std::string& name, engine::Transform* parent, glm::vec3 local, const std::string& tag = "Untagged") {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    go->tag = tag;
    return go;
}

// Adds only what is drawn. A part that must also be hit needs its own collider, and the two sizes
// have to be kept equal by the caller.
inline void Show(engine::GameObject* go, glm::vec3 size, glm::vec4 color) {
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::MeshBuilder(go->name).Box({0, 0, 0}, size, color).Build();
    r->material = Lit();
}

// What the real templates' attack animations do: a dinosaur that has been biting for a second
// scratches the screen and fails the level (DinoBehaviourHandler::SetTime).
class StandInBite : public engine::Component {
public:
    static constexpr float kBiteSeconds = 1.0f;
    void Update() override {
        auto* dino = GetComponent<DinoBehaviourHandler>();
        // The time counts only while the dinosaur is alive and in the attack state; one frame
        // outside it sets the count back to zero, so a bite broken off at 0.9 s starts over. A
        // missing handler also gives zero, which is why the pointer is valid whenever the limit
        // below is reached.
        biting_ = dino && dino->m_DinoState == e_DinoState::Attack && dino->mf_HealthVal > 0.0f ? biting_ + engine::Time::deltaTime : 0.0f;
        if (biting_ >= kBiteSeconds && !bitten_) {
            // Set once and never cleared, so SetTime runs a single time per dinosaur even though
            // the attack goes on.
            bitten_ = true;
            dino->SetTime();
        }
    }

private:
    float biting_ = 0.0f;
    bool bitten_ = false;
};

inline engine::GameObject* Dino(const std::string& species) {
    const std::string prefix = TagPrefix(species);
    const glm::vec3 body = BodySize(species);
    const float headSize = body.y / 3.0f;
    const bool flier = species == "Pteranodon";
    engine::GameObject* root = engine::GameObject::Create(species);
    engine::Transform* t = root->transform();
    // Height of the body's centre above the root. A Raptor, 1.4 high, gets 0.7 + 0.4 = 1.1, which
    // leaves 0.4 of clearance below the body. A flier is centred on its root, as its root travels
    // through the air.
    const float lift = flier ? 0.0f : body.y * 0.5f + 0.4f;

    engine::GameObject* mesh = Part("Mesh", t, {0, lift, 0});
    Show(mesh, body, {0.45f, 0.42f, 0.30f, 1});
    // The flier's body carries the bare prefix, PTera, where the others get a suffix, as in
    // Rap_Body. Code that matches tags has to handle both forms.
    engine::GameObject* bodyPart = Part("Body", t, {0, lift, 0}, prefix + (flier ? "" : "_Body"));
    bodyPart->AddComponent<engine::BoxCollider>()->SetSize(body);
    // Centred level with the body's top and pushed forward by half of both lengths, so the head's
    // back touches the plane of the body's front. For a Raptor the head is about 0.47 wide and
    // sits at height 1.8, 1.53 ahead of the root.
    const glm::vec3 headAt{0, lift + body.y * 0.5f, body.z * 0.5f + headSize * 0.5f};
    engine::GameObject* head = Part("Head", t, headAt, prefix + "_Head");
    head->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(headSize));
    Show(head, glm::vec3(headSize), {0.50f, 0.45f, 0.32f, 1});

    auto* dino = root->AddComponent<DinoBehaviourHandler>();
    dino->Is_FlyingDino = flier;
    // Makes a tagged, coloured box with a collider to match and leaves it inactive. The handler
    // holds the returned pointer, so the organ can be switched on later without a search by name.
    auto organ = [&](const std::string& name, const std::string& tag, glm::vec3 at, glm::vec3 size) {
        engine::GameObject* go = Part(name, t, at, prefix + tag);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        Show(go, size, {0.85f, 0.1f, 0.1f, 1});
        go->SetActive(false);
        return go;
    };
    // Shares the head's centre at 80% of its size, so it lies wholly inside the head. Its object
    // name includes the prefix, as in Rap_Brain, unlike the plain Heart and Lungs.
    dino->mg_Brain = organ(prefix + "_Brain", "_Brain", headAt, glm::vec3(headSize * 0.8f));
    dino->mg_Heart = organ("Heart", "_Heart", {0, lift, body.z * 0.25f}, glm::vec3(body.x * 0.55f));
    dino->mg_Lungs = organ("Lungs", "_Lungs", {0, lift + body.y * 0.1f, 0}, {body.x * 0.6f, body.y * 0.4f, body.z * 0.25f});
    for (int i = 0; i < 4; ++i) {  // four, so breaking them all (30 each) kills
        const float side = i % 2 == 1 ? -1.0f : 1.0f;
        // Odd indices go to the -x side and even ones to +x. The integer division i / 2 yields 0,
        // 0, 1, 1, so the first pair sits behind the middle and the second ahead of it. On a
        // Raptor that is 0.45 to either side and 0.52 back or forward.
        engine::GameObject* wk = Part("WK_" + std::to_string(i + 1), t, {side * body.x * 0.5f, lift + body.y * 0.2f, (i / 2 - 0.5f) * body.z * 0.4f});
        // The radius is half the edge of the cube drawn below, 0.2 against 0.4 of the body height,
        // so the sphere just fits inside what the player sees.
        wk->AddComponent<engine::SphereCollider>()->SetRadius(body.y * 0.2f);
        Show(wk, glm::vec3(body.y * 0.4f), {1.0f, 0.8f, 0.1f, 1});
        wk->SetActive(false);
        dino->mg_Wkpts.push_back(wk);
    }
    // Both names must match templates that Register adds.
    dino->BloodPart = "StandIn_Blood";
    dino->obj_HitBloodProjector = "StandIn_BloodDecal";
    // A flier gets a path mover and no nav agent, so code that steers through the agent can't be
    // used on it.
    if (flier) root->AddComponent<engine::PathMover>()->speed = 8.0f;
    else root->AddComponent<engine::NavMeshAgent>();
    dino->mf_RunSpeed = RunSpeed(species);
    root->AddComponent<StandInBite>();
    return root;
}

// [SECTION] the rig

inline engine::ClipPtr Clip(const char* name, float length, engine::Keyframes kick) {
    // The track moves the object called Model, a direct child of the weapon that holds the clip
    // player. Renaming that part in Rig would leave the clips without a target.
    return engine::ClipBuilder(name, length, false).Move("Model", std::move(kick)).Build();
}

inline engine::GameObject* Rig(const std::string& name) {
    // Keeps the components from waking until this function returns. They are added long before
    // AttachSniperComponents hands over the references, and would otherwise wake in a half-built
    // rig.
    engine::Engine::AwakeHold hold;
    engine::GameObject* root = engine::GameObject::Create(name);
    // The eye, both cameras and the weapon hang below this pivot at eye height, so turning it
    // turns the view and the gun together. It serves as both the aim pivot and the shake target.
    engine::GameObject* pivot = Part("Controller", root->transform(), {0, 1.7f, 0});
    engine::GameObject* eye = Part("MainCamera", pivot->transform(), {0, 0, 0}, "MainCamera");
    auto* main = eye->AddComponent<engine::Camera>();
    main->fieldOfView = 65.0f;
    // The two cameras split the scene: this one leaves out the weapon layer and the other draws
    // nothing else. The weapon camera has the higher depth and clears only the depth buffer, so
    // the gun is painted over the finished scene and walls can't cut into it.
    main->cullingMask = ~layers::Bit(layers::kWeapon);
    main->nearClipPlane = 0.1f;
    engine::GameObject* weaponEye = Part("WeaponCamera", eye->transform(), {0, 0, 0});
    auto* weaponCamera = weaponEye->AddComponent<engine::Camera>();
    weaponCamera->depth = 1.0f;
    weaponCamera->clearFlags = engine::CameraClearFlags::Depth;
    weaponCamera->cullingMask = layers::Bit(layers::kWeapon);
    weaponCamera->fieldOfView = 32.0f;
    weaponCamera->nearClipPlane = 0.05f;
    // Adds the level that puts Weapon fifth below the root: Controller, MainCamera, WeaponCamera,
    // Holder, Weapon.
    engine::GameObject* holder = Part("Holder", weaponEye->transform(), {0, 0, 0});
    engine::GameObject* weapon = Part("Weapon", holder->transform(), {0.25f, -0.25f, 0.5f});
    engine::GameObject* model = Part("Model", weapon->transform(), {0, 0, 0});
    // The layer is set on each visible part of the gun and hands in turn. A part left out would be
    // drawn by the main camera instead, at its wider field of view.
    model->layer = layers::kWeapon;
    Show(model, {0.06f, 0.08f, 0.9f}, {0.15f, 0.15f, 0.16f, 1});
    engine::GameObject* scope = Part("Scope", model->transform(), {0, 0.08f, 0.05f});
    scope->layer = layers::kWeapon;
    Show(scope, {0.05f, 0.05f, 0.35f}, {0.05f, 0.05f, 0.05f, 1});
    engine::GameObject* clipModel = Part("Clip", model->transform(), {0, -0.08f, 0.0f});
    clipModel->layer = layers::kWeapon;
    Show(clipModel, {0.04f, 0.1f, 0.08f}, {0.1f, 0.1f, 0.1f, 1});
    engine::GameObject* hands = Part("Hands", weapon->transform(), {0, -0.05f, -0.1f});
    hands->layer = layers::kWeapon;
    Show(hands, {0.12f, 0.06f, 0.12f}, {0.8f, 0.6f, 0.45f, 1});
    // Just beyond the barrel, whose half length is 0.45. With no loop, no start on waking and a
    // zero rate, the flash emits nothing by itself.
    engine::GameObject* muzzle = Part("Muzzle", model->transform(), {0, 0, 0.47f});
    auto* flash = muzzle->AddComponent<engine::ParticleSystem>();
    flash->loop = false;
    flash->playOnAwake = false;
    flash->rateOverTime = 0.0f;
    engine::GameObject* bulletStart = Part("BulletPosition", model->transform(), {0, 0, 0.5f});
    engine::GameObject* shellPos = Part("ShellPosition", model->transform(), {0.04f, 0.03f, 0.05f});
    engine::GameObject* rayFirer = Part("RayFirer", eye->transform(), {0, 0, 0});
    engine::GameObject* poseLeft = Part("BulletCameraPose_L", eye->transform(), {-0.6f, 0.25f, 0.2f});
    engine::GameObject* poseRight = Part("BulletCameraPose_R", eye->transform(), {0.9f, 0.2f, 0.3f});
    // Needs the parents in place, because it works with world positions. The bullet starts at
    // (0.25, -0.25, 1.0) from the eye, so both poses look at the point (0.25, -0.25, 4.0), a
    // little way along the shot.
    for (engine::GameObject* pose : {poseLeft, poseRight}) pose->transform()->LookAt(bulletStart->transform()->position() + eye->transform()->forward() * 3.0f);

    auto* clips = weapon->AddComponent<engine::Animation>();
    clips->AddClip(Clip("Fire", 0.4f, {{0, {0, 0, 0}}, {0.15f, {0, 0.01f, -0.08f}}, {1, {0, 0, 0}}}));
    clips->AddClip(Clip("Reload", 2.0f, {{0, {0, 0, 0}}, {0.3f, {0, -0.15f, 0}}, {0.7f, {0, -0.15f, 0}}, {1, {0, 0, 0}}}));
    // Starts low and rises to zero. All three clips end at Model's built position, so none leaves
    // the gun displaced.
    clips->AddClip(Clip("Ready", 0.5f, {{0, {0, -0.2f, 0}}, {1, {0, 0, 0}}}));

    SniperRigRefs refs;
    refs.weapon = weapon;
    refs.clipPlayer = clips;
    refs.player = root->transform();
    refs.aimPivot = pivot;
    refs.mainCamera = main;
    refs.weaponCamera = weaponCamera;
    refs.shakeTarget = pivot;
    refs.rayFirer = rayFirer->transform();
    refs.muzzle = muzzle->transform();
    refs.shellPosition = shellPos->transform();
    refs.clipModel = clipModel->transform();
    refs.bulletPosition = bulletStart->transform();
    refs.bulletCameraPoses = {poseLeft->transform(), poseRight->transform()};
    refs.hands = hands;
    refs.gunMesh = {model, scope, clipModel};
    refs.bulletTemplate = "StandIn_Bullet";
    refs.shellTemplate = "StandIn_Shell";
    refs.bulletHoleTemplate = "StandIn_BulletHole";
    // Equal to the local position Weapon is built with above; change both together, or the gun
    // will not start at its normal place.
    refs.normalPosition = {0.25f, -0.25f, 0.5f};
    refs.aimPosition = {0.0f, -0.12f, 0.35f};
    refs.retractPosition = {0.25f, -0.6f, 0.3f};
    // Comes last because the references are plain pointers to parts that must already exist.
    AttachSniperComponents(root, refs);
    return root;
}

inline engine::GameObject* Bullet() {
    engine::GameObject* root = engine::GameObject::Create("Bullet");
    engine::GameObject* mesh = Part("BulletMesh", root->transform(), {0, 0, 0});
    Show(mesh, {0.03f, 0.03f, 0.12f}, {0.8f, 0.65f, 0.25f, 1});
    // A thin grey wake left in the air, and a red spray on arrival.
    engine::GameObject* trail = Part("Trail", root->transform(), {0, 0, -0.1f});
    auto* wake = trail->AddComponent<engine::ParticleSystem>();
    // In world space the particles stay where they were emitted while the bullet flies on; in
    // local space the wake would travel along with it.
    wake->simulationSpace = engine::ParticleSpace::World;
    wake->rateOverTime = 90.0f;
    wake->startLifetime = {0.4f, 0.7f};
    wake->startSpeed = {0.05f, 0.2f};
    wake->startSize = {0.015f, 0.03f};
    wake->endSizeScale = 3.0f;
    wake->startColor = {0.85f, 0.85f, 0.82f, 0.5f};
    // The same colour with zero alpha, so the wake fades out without changing tint.
    wake->endColor = {0.85f, 0.85f, 0.82f, 0.0f};
    engine::GameObject* blood = Part("Blood", root->transform(), {0, 0, 0});
    auto* spray = blood->AddComponent<engine::ParticleSystem>();
    spray->loop = false;
    spray->duration = 0.3f;
    // With a zero rate and no loop, the whole spray is the single burst of 60 at time zero.
    spray->rateOverTime = 0.0f;
    spray->bursts = {{0.0f, 60}};
    spray->shape = engine::EmitterShape::Sphere;
    spray->shapeRadius = 0.15f;
    spray->startSpeed = {1.5f, 4.0f};
    spray->startLifetime = {0.4f, 0.9f};
    spray->startSize = {0.06f, 0.16f};
    spray->gravityModifier = 0.6f;
    spray->startColor = {0.55f, 0.02f, 0.02f, 1.0f};
    spray->endColor = {0.35f, 0.0f, 0.0f, 0.0f};
    AttachBulletControl(root, {mesh->transform(), trail, blood});
    return root;
}

// Has a collider and a light rigid body but no renderer, so it falls and bounces unseen.
inline engine::GameObject* Casing() {
    engine::GameObject* root = engine::GameObject::Create("Casing");
    root->AddComponent<engine::CapsuleCollider>();
    root->AddComponent<engine::Rigidbody>()->SetMass(0.02f);
    AttachShell(root, nullptr, {});
    return root;
}

// Registers the stand-ins over any templates of the same names.
inline void Register() {
    for (const std::string& species : content::DinoSpeciesNames()) {
        // The lambda takes a copy of the name, since it runs long after the loop variable is gone.
        engine::RegisterTemplate(species, [species] { return Dino(species); });
    }
    // The fifteen names all build the same rig, differing only in the root's name, so tests can't
    // tell the rifles apart by their looks or layout.
    for (int gun = 1; gun <= 15; ++gun) {
        const std::string name = "SniperPlayer_" + std::to_string(gun);
        engine::RegisterTemplate(name, [name] { return Rig(name); });
    }
    engine::RegisterTemplate("StandIn_Bullet", [] { return Bullet(); });
    engine::RegisterTemplate("StandIn_Shell", [] { return Casing(); });
    engine::RegisterTemplate("StandIn_BulletHole", [] {
        engine::GameObject* go = engine::GameObject::Create("Hole");
        go->AddComponent<engine::Decal>()->size = 0.1f;
        return go;
    });
    // Empty objects: they let the blood effects be created by name, but draw nothing.
    engine::RegisterTemplate("StandIn_Blood", [] { return engine::GameObject::Create("Blood"); });
    engine::RegisterTemplate("StandIn_BloodDecal", [] { return engine::GameObject::Create("BloodDecal"); });
}

}  // namespace sniper_standin
