/*
 * Builds the whole scene in code: light and sky first, then the terrain with its pines, rocks and
 * sauropod, the camp, and last the cameras with the probe that reads the input. GroundHeight is
 * the common reference, sampled both for the terrain mesh and for the height of what stands on it,
 * so a change there moves the ground and its objects together. The Sauropod returned by
 * BuildGround goes on to BuildCameras, which hands its parts to the probe; the ground must
 * therefore come before the cameras. One random generator serves the ground texture, the pines and
 * the rocks in that order, so a draw added early shifts all that follow.
 */
#include "app/test_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/test_scene_components.h"
#include "scenes/gallery/outdoor_light.h"
#include "assets/guns/rifle_design.h"
#include "assets/guns/rifle_effects.h"
#include "assets/guns/rifle_hands.h"
#include "assets/guns/rifle_model.h"
#include "assets/world/scene_noise.h"
#include "assets/world/scenery_meshes.h"
#include "assets/vocabulary.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/decal.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {
using content::SceneRandom;
using content::Smooth;

// A meadow around the origin, rolling ground, and hills that rise into the fog.
float GroundHeight(float x, float z) {
    // Two waves of 0.9 and 0.35 keep the roll within 1.25 units up or down.
    float roll = 0.9f * std::sin(x * 0.07f + 1.0f) * std::sin(z * 0.05f) + 0.35f * std::sin(x * 0.21f + z * 0.17f);
    // The bracket lies between 16 - 9 - 5 = 2 and 16 + 9 + 5 = 30, so the ridge varies along x but
    // is never turned into a pit.
    float hills = Smooth(35.0f, 200.0f, z) * (16.0f + 9.0f * std::sin(x * 0.027f) + 5.0f * std::sin(x * 0.061f + 2.0f));
    float sides = Smooth(55.0f, 190.0f, std::abs(x)) * 14.0f;
    return roll + hills + sides;
}

// Colours a terrain point from its position and slope: two grass tones in patches, dry streaks at
// no more than half strength, then rock over both.
glm::vec4 GroundColor(glm::vec3 p, glm::vec3 n) {
    float patch = 0.5f + 0.5f * std::sin(p.x * 0.13f) * std::sin(p.z * 0.11f + 0.7f);
    glm::vec3 grass = glm::mix(glm::vec3(0.36f, 0.58f, 0.21f), glm::vec3(0.55f, 0.66f, 0.26f), patch);
    glm::vec3 dry(0.55f, 0.50f, 0.30f), rock(0.42f, 0.38f, 0.33f);
    glm::vec3 c = glm::mix(grass, dry, Smooth(0.55f, 1.0f, std::sin(p.x * 0.05f + p.z * 0.03f)) * 0.5f);
    // The edges run from high to low, so the rock share grows as the normal leans over: 0.93 is a
    // slope of about 22 degrees, 0.80 one of about 37.
    c = glm::mix(c, rock, Smooth(0.93f, 0.80f, n.y));
    return glm::vec4(c, 1.0f);
}

// Position, angles and scale are relative to `parent`, or to the world without one. The renderer
// is returned so that callers can go on to its shadow flag, transform or game object.
MeshRenderer* AddMesh(const char* name, MeshPtr mesh, MaterialPtr material, glm::vec3 pos, glm::vec3 euler = glm::vec3(0.0f),
                      glm::vec3 scale = glm::vec3(1.0f), Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    return r;
}

// Body, tail and legs in one rigid mesh, feet at y = 0 and front towards +Z. The neck is left out
// because it bends and needs skinning.
MeshPtr SauropodMesh() {
    const glm::vec4 skin(0.45f, 0.43f, 0.36f, 1.0f), belly(0.62f, 0.58f, 0.47f, 1.0f);
    MeshBuilder b("Sauropod");
    auto part = [&](glm::vec3 at, glm::vec3 euler, glm::vec3 scale) {
        // Scale applies first, then the turn, then the move. The transform holds for the shapes
        // added after it until the next part() call.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(EulerToQuat(euler)) * glm::scale(glm::mat4(1.0f), scale);
        b.SetTransform(m);
    };
    part({0, 4.2f, 0}, {0, 0, 0}, {2.2f, 1.9f, 4.2f});
    b.Sphere({0, 0, 0}, 1.0f, skin, 14, 9);
    part({0, 3.7f, 0.2f}, {0, 0, 0}, {1.9f, 1.2f, 3.4f});
    b.Sphere({0, 0, 0}, 1.0f, belly, 12, 8);
    // Turning the upright cone by -100 degrees about X lays it backwards along -Z, 10 degrees
    // below level; over its length of 9 the tip sinks by about 1.6.
    part({0, 4.3f, -3.4f}, {-100, 0, 0}, {0.8f, 1.0f, 0.6f});
    b.Cone({0, 0, 0}, 1.0f, 9.0f, skin, 10);
    for (float x : {-1.2f, 1.2f})
        for (float z : {-2.3f, 2.3f}) {
            part({x, 0, z}, {0, 0, 0}, {1, 1, 1});
            // The legs reach y = 4.0, inside the body ellipsoid, so their upper ends are hidden.
            b.Cylinder({0, 0, 0}, 0.55f, 4.0f, skin, 8);
        }
    return b.Build();
}

// The parts the X-ray view has to reach later: two renderers whose material is swapped and the
// heart that is switched on. The pointers only refer to scene objects.
struct Sauropod {
    MeshRenderer* body = nullptr;
    SkinnedMeshRenderer* neck = nullptr;
    GameObject* heart = nullptr;
};

// The neck and head as one skinned mesh on a chain of four bones, each vertex weighted between
// the two bones nearest along the neck.
SkinnedMeshRenderer* AddSkinnedNeck(Transform* root, MaterialPtr material, glm::vec4 skin) {
    // Four bones make three spans, so twelve segments give four per span and the surface can bend
    // between the bones.
    constexpr int kBones = 4, kSegments = 12;
    constexpr float kLength = 7.5f;
    const glm::vec3 base(0, 5.0f, 3.2f);
    const glm::quat tilt = EulerToQuat({38, 0, 0});
    // The neck's direction in the body's space, 38 degrees forward from upright; its end lies near
    // y = 10.9, z = 7.8.
    const glm::vec3 axis = tilt * glm::vec3(0, 1, 0);
    MeshBuilder b("SauropodNeck");
    for (int k = 0; k < kSegments; ++k) {
        float t0 = static_cast<float>(k) / kSegments;
        b.SetTransform(glm::translate(glm::mat4(1.0f), base + axis * (kLength * t0)) * glm::mat4_cast(tilt) *
                       glm::scale(glm::mat4(1.0f), glm::vec3(glm::mix(0.62f, 0.36f, t0), 1.0f, glm::mix(0.62f, 0.36f, t0))));
        b.Cylinder({0, 0, 0}, 1.0f, kLength / kSegments, skin, 10);
    }
    // The head is moved but not tilted, so it stays level at the end of the sloping neck.
    b.SetTransform(glm::translate(glm::mat4(1.0f), base + axis * kLength + glm::vec3(0, 0.1f, 0.35f)) *
                   glm::scale(glm::mat4(1.0f), {0.5f, 0.45f, 0.95f}));
    b.Sphere({0, 0, 0}, 1.0f, skin, 10, 7);
    MeshPtr mesh = b.Build();

    GameObject* go = GameObject::Create("Neck", root);
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    std::vector<Transform*> bones;
    Transform* parent = root;
    for (int i = 0; i < kBones; ++i) {
        GameObject* bone = GameObject::Create("NeckBone" + std::to_string(i), parent);
        // The first bone sits at the neck's base and each next one 7.5 / 3 = 2.5 units along its
        // parent's Y, which puts the last at the neck's end.
        bone->transform()->SetLocalPosition(i == 0 ? base : glm::vec3(0, kLength / (kBones - 1), 0));
        // Only the first bone is tilted; the others inherit it, and a tilt on each would curl the
        // chain.
        if (i == 0) bone->transform()->SetLocalRotation(tilt);
        bones.push_back(bone->transform());
        parent = bone->transform();
    }
    // Takes a vertex from the neck's space into the bone's space at rest. The body's own placement
    // cancels out, but the bones must still be in their rest pose here.
    for (Transform* bone : bones) mesh->bindPoses.push_back(bone->worldToLocalMatrix() * go->transform()->localToWorldMatrix());
    for (const glm::vec3& v : mesh->vertices) {
        // Projects the vertex onto the neck and scales to 0..3. One at 4 units gives 4 / 7.5 * 3 =
        // 1.6, so bone 1 weighs 0.4 and bone 2 weighs 0.6; head vertices past the end are clamped
        // to 3.
        float along = std::clamp(glm::dot(v - base, axis) / kLength, 0.0f, 1.0f) * (kBones - 1);
        // At exactly 3 the lower bone is held at 2 and gets weight 0, leaving all to bone 3;
        // otherwise lo + 1 would point past the last bone.
        auto lo = static_cast<std::uint32_t>(std::min(static_cast<int>(along), kBones - 2));
        float w = along - static_cast<float>(lo);
        mesh->boneIndices.push_back({lo, lo + 1, 0, 0});
        mesh->boneWeights.push_back({1.0f - w, w, 0.0f, 0.0f});
    }
    // Bind poses and weights were written into the mesh after Build(), so it has to be marked as
    // changed.
    mesh->MarkModified();
    r->sharedMesh = mesh;
    r->bones = bones;
    r->material = std::move(material);
    go->AddComponent<BoneSway>()->bones = bones;
    return r;
}

// Body and neck share one material, which is why the body's alone is enough to restore both after
// the X-ray view.
Sauropod BuildSauropod(glm::vec3 at, float yaw) {
    const glm::vec4 skin(0.45f, 0.43f, 0.36f, 1.0f);
    auto hide = Material::Create("Sauropod", ShaderKind::Lit);
    Sauropod s;
    s.body = AddMesh("Sauropod", SauropodMesh(), hide, at, {0, yaw, 0});
    s.neck = AddSkinnedNeck(s.body->transform(), hide, skin);
    MeshPtr heart = MeshBuilder("Heart").Sphere({0, 0, 0}, 0.7f, {1, 1, 1, 1}, 10, 7).Build();
    s.heart = AddMesh("Heart", heart, Material::Create("Heart", ShaderKind::Unlit, {0.95f, 0.12f, 0.15f, 1}), {0, 4.3f, 1.4f},
                      {0, 0, 0}, glm::vec3(1.0f), s.body->transform())
                  ->gameObject();
    s.heart->SetActive(false);
    return s;
}

void BuildLightAndSky() {
    OutdoorLight look;
    look.skyName = "Sky_Meadow";
    look.ambient = {0.46f, 0.50f, 0.58f};
    // Close to the horizon colour below, so distant hills fade towards the sky instead of standing
    // out against it.
    look.fogColor = {0.74f, 0.78f, 0.80f, 1.0f};
    look.fogStart = 25.0f;
    look.fogEnd = 260.0f;
    look.sky.zenithColor = {0.20f, 0.40f, 0.74f};
    look.sky.horizonColor = {0.78f, 0.83f, 0.86f};
    look.sky.groundColor = {0.45f, 0.47f, 0.44f};
    look.sky.sunColor = {1.0f, 0.90f, 0.70f};
    look.sky.sunSize = 1.8f;
    look.sky.sunGlow = 0.45f;
    look.sunEuler = {22.0f, 213.0f, 0.0f};  // afternoon sun, in view at the top right
    look.sunColor = {1.0f, 0.93f, 0.80f};
    look.sunIntensity = 1.15f;
    look.shadowStrength = 0.8f;
    SetUpOutdoorLight(look);
}

Sauropod BuildGround(SceneRandom& rnd) {
    auto lit = Material::Create("Ground", ShaderKind::Lit);
    lit->mainTexture = content::GroundDetailTexture(rnd);
    lit->textureScale = glm::vec2(90.0f);
    MeshPtr ground = MeshBuilder("Terrain").HeightGrid({520, 520}, {180, 180}, GroundHeight, GroundColor).Build();
    AddMesh("Terrain", ground, lit, {0, 0, 0})->castShadows = false;

    auto foliage = Material::Create("Foliage", ShaderKind::Lit);
    MeshPtr pine = content::PineMesh();
    for (int i = 0; i < 90; ++i) {
        float x = rnd.Range(-120.0f, 120.0f), z = rnd.Range(-20.0f, 200.0f);
        // Moves a tree outwards past the clearing: x = 5 becomes 21 and x = -5 becomes -21. This
        // has to precede the height lookup below, which needs the final x.
        if (std::abs(x) < 14.0f && z < 40.0f) x += x < 0 ? -16.0f : 16.0f;  // keep the meadow open
        float s = rnd.Range(0.8f, 1.5f);
        // Sunk by 0.2 because the terrain mesh is flat between grid points some 2.9 units apart
        // and can lie below GroundHeight there.
        AddMesh("Pine", pine, foliage, {x, GroundHeight(x, z) - 0.2f, z}, {0, rnd.Range(0, 360), 0}, glm::vec3(s));
    }
    auto stone = Material::Create("Stone", ShaderKind::Lit, {0.58f, 0.56f, 0.52f, 1.0f});
    MeshPtr rock = MeshBuilder("Rock").Sphere({0, 0, 0}, 1.0f, glm::vec4(1.0f), 7, 5).Build();
    for (int i = 0; i < 24; ++i) {
        float x = rnd.Range(-40.0f, 40.0f), z = rnd.Range(-15.0f, 70.0f);
        glm::vec3 s(rnd.Range(0.5f, 1.8f), rnd.Range(0.4f, 1.1f), rnd.Range(0.5f, 1.6f));
        // The sphere's centre is put at ground level, so about half of each rock is buried.
        AddMesh("Rock", rock, stone, {x, GroundHeight(x, z), z}, {rnd.Range(-10, 10), rnd.Range(0, 360), 0}, s);
    }
    float dz = 62.0f, dx = -18.0f;
    return BuildSauropod({dx, GroundHeight(dx, dz) - 0.3f, dz}, 58.0f);
}

void BuildCamp() {
    const float x = 3.5f, z = -6.0f, y = GroundHeight(x, z);
    auto wood = Material::Create("Wood", ShaderKind::Lit, {0.62f, 0.45f, 0.28f, 1.0f});
    // The second box is a band 0.04 wider than the crate, so it stands 0.02 proud on each side and
    // its faces do not coincide with the crate's.
    MeshPtr crate = MeshBuilder("Crate")
                        .Box({0, 0.5f, 0}, {1, 1, 1}, {0.85f, 0.70f, 0.48f, 1})
                        .Box({0, 0.5f, 0}, {1.04f, 0.18f, 1.04f}, {0.55f, 0.40f, 0.25f, 1})
                        .Build();
    MeshRenderer* box = AddMesh("Crate", crate, wood, {x - 3.2f, GroundHeight(x - 3.2f, z + 1), z + 1}, {0, 20, 0}, glm::vec3(1.3f));
    // The 1.3 lifts this crate by the height of the lower one, a unit box at scale 1.3.
    AddMesh("Crate", crate, wood, {x - 3.0f, GroundHeight(x - 3.0f, z + 1) + 1.3f, z + 1.1f}, {0, 52, 0}, glm::vec3(0.8f));
    auto hole = Material::Create("BulletHole", ShaderKind::AlphaBlended, {0.06f, 0.04f, 0.03f, 0.95f});
    Transform* crateT = box->transform();
    // Points on the crate's local z = -0.5 face, the one towards the camera. The crate's transform
    // adds its turn and scale, and as parent it carries the decals along.
    for (glm::vec2 at : {glm::vec2(-0.2f, 0.6f), glm::vec2(0.15f, 0.35f), glm::vec2(0.25f, 0.7f)}) {
        glm::vec3 local(at.x, at.y, -0.5f);
        SpawnDecal(hole, crateT->TransformPoint(local), crateT->TransformDirection({0, 0, -1}), crateT, 0.16f, "BulletShot");
    }

    MeshPtr log = MeshBuilder("Log").Cylinder({0, 0, 0}, 0.16f, 1.4f, {0.40f, 0.28f, 0.18f, 1}, 8).Build();
    // Five headings 72 degrees apart close the circle; each log is tipped 72 degrees from upright,
    // so it rises 18 degrees off the ground.
    for (int i = 0; i < 5; ++i)
        AddMesh("Log", log, wood, {x, y + 0.12f, z}, {0, i * 72.0f, 72.0f}, glm::vec3(1.0f));

    GameObject* fire = GameObject::Create("Campfire");
    fire->transform()->SetPosition({x, y + 0.2f, z});
    fire->transform()->SetEulerAngles({-90, 0, 0});  // emitters' +Z points up
    auto* flames = fire->AddComponent<ParticleSystem>();
    flames->material = Material::Create("Flame", ShaderKind::Additive, {1, 1, 1, 1});
    flames->startLifetime = {0.45f, 0.9f};
    flames->startSpeed = {1.0f, 2.2f};
    flames->startSize = {0.55f, 0.9f};
    flames->endSizeScale = 0.15f;
    flames->startColor = {1.0f, 0.62f, 0.20f, 0.9f};
    flames->endColor = {0.9f, 0.15f, 0.02f, 0.0f};
    flames->shapeAngle = 12.0f;
    flames->shapeRadius = 0.35f;
    // At a mean life of about 0.68 s this keeps some 47 flames alive.
    flames->rateOverTime = 70.0f;
    flames->prewarm = true;

    GameObject* smokeGo = GameObject::Create("Smoke", fire->transform());
    // The parent is turned so that its Z points up, hence 0.9 on Z starts the smoke above the
    // flames.
    smokeGo->transform()->SetLocalPosition({0, 0, 0.9f});
    auto* smoke = smokeGo->AddComponent<ParticleSystem>();
    smoke->simulationSpace = ParticleSpace::World;
    smoke->startLifetime = {3.5f, 5.5f};
    smoke->startSpeed = {0.8f, 1.4f};
    smoke->startSize = {0.7f, 1.1f};
    // Puffs grow from 0.7..1.1 to 2.8..4.4 while their alpha falls to 0, so they thin out rather
    // than vanish at full size.
    smoke->endSizeScale = 4.0f;
    smoke->startColor = {0.55f, 0.55f, 0.55f, 0.55f};
    smoke->endColor = {0.75f, 0.76f, 0.78f, 0.0f};
    smoke->force = {0.35f, 0.0f, 0.15f};
    smoke->shapeAngle = 8.0f;
    smoke->rateOverTime = 14.0f;
    // Without this the column would take up to 5.5 s, the longest lifetime, to fill.
    smoke->prewarm = true;

    GameObject* embersGo = GameObject::Create("Embers", fire->transform());
    auto* embers = embersGo->AddComponent<ParticleSystem>();
    // The same material object as the flames: a change to it shows in both.
    embers->material = flames->material;
    embers->simulationSpace = ParticleSpace::World;
    embers->startLifetime = {1.0f, 2.2f};
    embers->startSpeed = {1.5f, 3.5f};
    embers->startSize = {0.06f, 0.12f};
    embers->startColor = {1.0f, 0.75f, 0.3f, 1.0f};
    embers->endColor = {1.0f, 0.3f, 0.05f, 0.0f};
    embers->shapeAngle = 25.0f;
    embers->force = {0.4f, 0.3f, 0.0f};
    embers->rateOverTime = 18.0f;
    embers->prewarm = true;
}

// The first sniper rifle with its hands in front of the weapon camera, on the weapon layer so
// the main camera never draws it.
engine::Transform* BuildWeapon(Transform* weaponCamera) {
    const content::RifleDesign& design = content::RifleDesignFor(content::GunType::Sniper, 1);
    GameObject* rifle = GameObject::Create("Rifle", weaponCamera);
    rifle->transform()->SetLocalPosition({0.13f, -0.1f, 0.62f});
    rifle->transform()->SetLocalEulerAngles({-2.0f, -2.5f, 0.0f});
    rifle->layer = layers::kWeapon;
    content::RifleModel model = content::InstantiateRifle(design, content::Guns().Get(content::GunType::Sniper, 1), rifle->transform(), layers::kWeapon);
    // The hands wear the glove material made with the rifle, so the rifle has to be instantiated
    // first.
    content::InstantiateHands(design, model.model->transform(), layers::kWeapon, model.materials[static_cast<size_t>(content::PartRole::Glove)]);
    engine::GameObject* muzzle = content::BuildMuzzleFlash(model.model->transform(), false, layers::kWeapon);
    // The flash is a child of the model, so the design's muzzle point is used as a local position.
    muzzle->transform()->SetLocalPosition(design.muzzle);
    return muzzle->transform();
}

// The weapon and scope cameras hang under the main camera, so turning that one turns the whole
// view, rifle included.
void BuildCameras(const Sauropod& dino) {
    GameObject* rig = GameObject::Create("ViewRig");
    rig->transform()->SetPosition({0.0f, GroundHeight(0, -22) + 2.6f, -22.0f});
    GameObject* camGo = GameObject::Create("Main Camera", rig->transform());
    camGo->tag = "MainCamera";
    // The probe writes this rotation anew in each Update with its own pitch of 7, so a change here
    // alone does not last.
    camGo->transform()->SetLocalEulerAngles({7.0f, 0.0f, 0.0f});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    cam->farClipPlane = 600.0f;
    cam->cullingMask = ~(1u << layers::kWeapon);

    GameObject* weaponGo = GameObject::Create("Weapon Camera", camGo->transform());
    auto* weapon = weaponGo->AddComponent<Camera>();
    weapon->depth = 1.0f;
    // Keeps the main camera's picture but drops its depth, so nearby scenery cannot cut into the
    // rifle.
    weapon->clearFlags = CameraClearFlags::Depth;
    weapon->cullingMask = 1u << layers::kWeapon;
    weapon->fieldOfView = 32.0f;
    weapon->nearClipPlane = 0.01f;
    weapon->farClipPlane = 10.0f;

    GameObject* scopeGo = GameObject::Create("Scope Camera", camGo->transform());
    auto* scope = scopeGo->AddComponent<Camera>();
    scope->depth = 2.0f;  // over both others while enabled
    scope->fieldOfView = 12.0f;
    scope->farClipPlane = 600.0f;
    // Leaves out the weapon layer too, or the rifle would show up in the scope's picture.
    scope->cullingMask = cam->cullingMask;
    scope->SetEnabled(false);

    auto marker = Material::Create("Marker", ShaderKind::Lit, {0.95f, 0.55f, 0.12f, 1.0f});
    MeshPtr post = MeshBuilder("MarkerPost").Cylinder({0, 0, 0}, 0.12f, 1.6f, {1, 1, 1, 1}).Sphere({0, 1.7f, 0}, 0.25f, {1, 1, 1, 1}).Build();
    MeshRenderer* markerR = AddMesh("Marker", post, marker, {-2.0f, GroundHeight(-2, -12), -12.0f});

    GameObject* probeGo = GameObject::Create("Probe");
    auto* probe = probeGo->AddComponent<TestSceneProbe>();
    probe->marker = markerR->transform();
    probe->view = camGo->transform();
    probe->muzzle = BuildWeapon(weaponGo->transform());
    probeGo->AddComponent<OverlayCrosshair>();
    // The index decides the key: effects 0, 1 and 2 answer to keys 1, 2 and 3.
    probe->effects[0] = camGo->AddComponent<ColorTintEffect>();
    probe->effects[1] = camGo->AddComponent<DamageTintEffect>();
    probe->effects[2] = camGo->AddComponent<ScreenBloodEffect>();
    for (ImageEffect* e : probe->effects) e->SetEnabled(false);
    probe->scope = scope;
    // The probe reads the first entry's material to tell whether the X-ray view is on.
    probe->xrayParts = {dino.body, dino.neck};
    probe->normalSkin = dino.body->material;
    probe->xraySkin = Material::Create("SauropodXRay", ShaderKind::XRay, {0.35f, 0.75f, 1.0f, 0.25f});
    probe->organ = dino.heart;
}
}  // namespace

void BuildTestScene() {
    SceneRandom rnd;
    BuildLightAndSky();
    Sauropod dino = BuildGround(rnd);
    BuildCamp();
    BuildCameras(dino);
}

void RegisterTestScene() { SceneManager::RegisterScene({kTestSceneName, -1, BuildTestScene, {}}); }
