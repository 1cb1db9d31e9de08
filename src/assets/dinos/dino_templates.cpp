/*
 * Registers one template per species and builds dinosaurs from them. Each template's closure holds
 * an empty slot; the first instantiation fills it through MakeDinoAssets, and later ones reuse
 * those meshes, clips and materials. BuildDino then makes what belongs to a single dinosaur: bone
 * objects, skin, animator, hit parts and one way of moving. It ends by copying the parts to
 * lastBuilt, which all species share, and calling the hook.
 */
#include "assets/dinos/dino_templates.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/dinos/dino_assets.h"
#include "assets/dinos/dino_hide.h"
#include "engine/anim/animator.h"
#include "engine/anim/path_mover.h"
#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider_group.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_simplify.h"
#include "engine/render/renderer.h"

namespace content {

namespace {

using engine::GameObject;
using engine::MeshBuilder;
using engine::Transform;

// [SECTION] organ and weak-point meshes, sized for the species
engine::MeshPtr BrainMesh(float r) {
    const glm::vec4 pink(0.93f, 0.62f, 0.66f, 1.0f), fold(0.8f, 0.45f, 0.52f, 1.0f);
    return MeshBuilder("Brain")
        .Sphere({-0.45f * r, 0.05f * r, 0.1f * r}, 0.62f * r, pink, 10, 7)
        .Sphere({0.45f * r, 0.05f * r, 0.1f * r}, 0.62f * r, pink, 10, 7)
        .Sphere({0.0f, -0.3f * r, -0.55f * r}, 0.4f * r, fold, 8, 6)
        .Build();
}
engine::MeshPtr HeartMesh(float r) {
    const glm::vec4 red(0.82f, 0.08f, 0.1f, 1.0f), dark(0.55f, 0.05f, 0.08f, 1.0f);
    MeshBuilder b("Heart");
    b.Sphere({0, 0.15f * r, 0}, 0.8f * r, red, 10, 7);
    // The half turn about X negates y, so the height given as 0.2 r ends up at -0.2 r and the cone
    // points down. The identity set after it keeps the vessel upright.
    b.SetTransform(glm::mat4_cast(glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0))));
    b.Cone({0, 0.2f * r, 0}, 0.7f * r, 0.9f * r, red, 10);
    b.SetTransform(glm::mat4(1.0f));
    b.Cylinder({0.15f * r, 0.6f * r, 0}, 0.22f * r, 0.6f * r, dark, 8);
    return b.Build();
}
engine::MeshPtr LungsMesh(float r, float apart) {
    const glm::vec4 pink(0.95f, 0.52f, 0.58f, 1.0f);
    MeshBuilder b("Lungs");
    for (float x : {-apart, apart}) {
        // Scaling comes first and the shift second, so `apart` stays in full units while the
        // sphere narrows to 0.75 r.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, 0, 0}) * glm::scale(glm::mat4(1.0f), {0.75f, 1.0f, 1.2f});
        b.SetTransform(m).Sphere({0, 0, 0}, r, pink, 10, 7);
    }
    return b.Build();
}
engine::MeshPtr WeakPointMesh(float r) {
    return MeshBuilder("WeakPoint")
        .Sphere({0, 0, 0}, r, {1.0f, 0.32f, 0.08f, 1.0f}, 10, 7)
        .Sphere({0, 0.55f * r, 0}, 0.55f * r, {1.0f, 0.9f, 0.3f, 1.0f}, 8, 6)
        .Build();
}

// [SECTION] one dinosaur
// Stand-ins chosen by how big a dinosaur looks, not by distance alone: at d units (through a
// 60-degree view) one of size s is about s / d * 620 pixels long on a 720-pixel-high screen.
// Under 80 pixels (d > 8 s) it draws the light body (kLightDinoBody, about a quarter of the
// triangles); under 15 pixels, or beyond 150 units, the full body clustered at a 14th of its
// size (a few hundred triangles).
constexpr float kMidBodySizes = 8.0f;
constexpr float kFarBodySizes = 40.0f, kFarBodyDistance = 150.0f, kFarBodyCell = 1.0f / 14.0f;

// Twice the hip height stands in for the length of a tall, short species, so that it does not
// switch to a lighter body too early.
float BodySize(const DinoSpecies& s) { return std::max(s.length, 2.0f * s.hipHeight); }
DinoParts lastBuilt;

GameObject* BuildDino(const DinoAssets& a, const DinoBuiltHook& hook) {
    const DinoSpecies& s = *a.species;
    const DinoRig& rig = *a.rig;
    GameObject* root = GameObject::Create(s.name);
    // Made before the bones so that it is the root's first child.
    GameObject* body = GameObject::Create("Body", root->transform());

    std::vector<Transform*> bones(rig.bones.size());
    for (size_t i = 0; i < rig.bones.size(); ++i) {
        // A parent must come before its children in rig.bones, since its transform is looked up
        // here.
        int p = rig.bones[i].parent;
        GameObject* bone = GameObject::Create(rig.bones[i].name, p < 0 ? root->transform() : bones[static_cast<size_t>(p)]);
        bone->transform()->SetLocalPosition(rig.LocalRest(static_cast<int>(i)));
        bones[i] = bone->transform();
    }
    root->AddComponent<engine::Skeleton>()->AddHierarchy(bones[static_cast<size_t>(rig.hips)]);

    auto* skin = body->AddComponent<engine::SkinnedMeshRenderer>();
    skin->sharedMesh = a.body;
    const float mid = kMidBodySizes * BodySize(s);
    // The cap of 150 could fall below mid for big species, so the far level starts at 1.5 mid at
    // least. Size 2 gives 16 and 80, size 10 gives 80 and 150, size 15 gives 120 and 180.
    skin->levels = {{a.midBody, mid}, {a.farBody, std::max(std::min(kFarBodySizes * BodySize(s), kFarBodyDistance), 1.5f * mid)}};
    // The vertices' bone indices select from this list, so it keeps the order of rig.bones.
    skin->bones = bones;
    skin->material = a.normal;
    skin->boundsMargin = 0.3f * std::max(s.length, 2.0f * s.hipHeight);  // room for the death roll and the wings' beat

    DinoParts parts;
    parts.species = &s;
    parts.skin = skin;
    parts.normalMaterial = a.normal;
    parts.xrayMaterial = a.xray;
    parts.health = s.health;
    parts.walkSpeed = s.walkSpeed;
    parts.runSpeed = s.runSpeed;
    parts.attackReach = a.attackReach;
    parts.sound = s.sound;
    parts.flying = s.plan == DinoBodyPlan::Flier;
    parts.animator = root->AddComponent<engine::Animator>();
    parts.animator->SetController(a.anim.controller);
    // The bones' hit shapes move as one body: one broadphase entry per dinosaur, not one per bone.
    root->AddComponent<engine::ColliderGroup>();
    AddDinoHitParts(a, bones, parts);

    if (parts.flying) {
        parts.pathMover = root->AddComponent<engine::PathMover>();
        parts.pathMover->speed = s.walkSpeed;
        parts.pathMover->loop = engine::PathLoop::Loop;
        parts.pathMover->turnSpeed = 70.0f;
        parts.pathMover->easeTime = 1.0f;
    } else {
        parts.agent = root->AddComponent<engine::NavMeshAgent>();
        parts.agent->SetSpeed(s.walkSpeed);
        parts.agent->SetAcceleration(AgentAcceleration(s));
        // Longer bodies turn more slowly: length 3 gives 300, length 1.5 would give 600 and is
        // held to 360, length 20 would give 45 and is raised to 60.
        parts.agent->SetAngularSpeed(std::clamp(900.0f / s.length, 60.0f, 360.0f));
        parts.agent->SetRadius(std::max(0.15f, 1.1f * rig.torsoHalfWidth));
        parts.agent->SetHeight(s.hipHeight + rig.torsoHalfHeight);
        parts.agent->SetEnabled(false);
    }
    // Stored before the hook runs, so a hook that asks LastBuiltDinoParts gets this dinosaur.
    lastBuilt = parts;
    if (hook) hook(root, parts);
    return root;
}

}  // namespace

// Keeps a pointer to `s`, which must outlive the assets. The rig comes first because the bodies,
// clips and organ sizes are worked out from it.
std::shared_ptr<const DinoAssets> MakeDinoAssets(const DinoSpecies& s, bool biteEvents) {
    auto a = std::make_shared<DinoAssets>();
    a->species = &s;
    a->rig = std::make_shared<const DinoRig>(BuildDinoRig(s));
    DinoBodyMesh body = BuildDinoBody(*a->rig);
    a->body = body.mesh;
    a->midBody = BuildDinoBody(*a->rig, kLightDinoBody).mesh;
    a->farBody = engine::SimplifyMesh(*body.mesh, kFarBodyCell * BodySize(s));
    a->trunk = std::move(body.trunk);
    a->anim = BuildDinoAnimation(a->rig, biteEvents);
    const HideTextures& hide = HideTexturesFor(s.colors.hide);
    a->normal = engine::Material::Create(s.name + "_Skin", engine::ShaderKind::Lit, glm::vec4(glm::vec3(hide.brightness), 1.0f));
    a->normal->mainTexture = hide.detail;
    a->normal->normalMap = hide.normal;
    a->normal->specular = 0.9f;
    a->normal->shininess = 40.0f;
    a->xray = engine::Material::Create(s.name + "_XRay", engine::ShaderKind::XRay, {0.55f, 0.8f, 1.0f, 0.16f});
    a->xray->rimColor = {0.55f, 0.92f, 1.0f, 0.9f};
    a->xray->rimPower = 2.2f;
    const DinoRig& rig = *a->rig;
    const float th = rig.torsoHalfHeight;
    a->brain = BrainMesh(std::max(0.38f * std::min(rig.headHalfHeight, rig.headHalfWidth), 0.04f));
    a->heart = HeartMesh(0.24f * th);
    a->lungs = LungsMesh(0.3f * th, 0.38f * rig.torsoHalfWidth);
    a->weakPoint = WeakPointMesh(std::max(0.16f * th, 0.05f));
    a->organMaterial = engine::Material::Create(s.name + "_Organ", engine::ShaderKind::Unlit);
    a->weakPointMaterial = engine::Material::Create(s.name + "_WeakPoint", engine::ShaderKind::Unlit);
    a->attackReach = AttackReach(*a);
    return a;
}

// Refers to the shared record, so the next build changes what a kept reference shows.
const DinoParts& LastBuiltDinoParts() { return lastBuilt; }

void RegisterDinoTemplates(DinoBuiltHook onBuilt, bool biteEvents) {
    RegisterBloodTemplates();
    // onBuilt has to be tested here, because the next statement moves it away.
    biteEvents = biteEvents && static_cast<bool>(onBuilt);  // nothing would receive them
    auto hook = std::make_shared<const DinoBuiltHook>(std::move(onBuilt));
    for (const DinoSpecies& s : DinoSpeciesTable()) {
        // The outer pointer is a slot shared by all copies of the closure, so a copied template
        // still makes its assets once; the inner one is null until then.
        auto assets = std::make_shared<std::shared_ptr<const DinoAssets>>();
        // The species is captured by reference, so the table's entries must last as long as the
        // templates.
        engine::RegisterTemplate(s.name, [&s, assets, hook, biteEvents]() {
            if (!*assets) *assets = MakeDinoAssets(s, biteEvents);
            return BuildDino(**assets, *hook);
        });
    }
}

}  // namespace content
