// The gun shop's studio behind the menu's canvas: a camera on a lit stand in a dark showroom,
// the turntable that turns the gun on show slowly, one holder per gun (its model made the first
// time it is shown: the rig's rifle without hands) and the sparkle of a gun change.
#include <cmath>
#include <string>

#include "assets/guns/gun_defs.h"
#include "assets/guns/rifle_design.h"
#include "assets/guns/rifle_model.h"
#include "scenes/pages/front_parts.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "ui/front/upgrade_manager.h"

using namespace engine;

namespace front {

namespace {
constexpr glm::vec3 kStandTop{0.0f, 0.85f, 0.0f};
// The middle of the gun on show, 0.37 above the top of the stand. The turntable, the sparkle and
// the shop's models all use this one point.
constexpr glm::vec3 kGunPlace{0.0f, 1.22f, 0.0f};
// A full turn takes 360 / 22, a little over 16 seconds.
constexpr float kDegreesPerSecond = 22.0f;
constexpr float kShownLength = 1.45f;  // every rifle is scaled to this length on the stand

// Turns its object about the vertical axis; the gun holders are its children and turn with it.
class Turntable : public Component {
public:
    void Update() override {
        // Scaling by the frame time keeps the speed the same at any frame rate, and wrapping at
        // 360 keeps the angle small, so float steps do not grow coarse in a shop left open for
        // long.
        angle_ = std::fmod(angle_ + kDegreesPerSecond * Time::deltaTime, 360.0f);
        transform()->SetEulerAngles({0.0f, angle_, 0.0f});
    }

private:
    float angle_ = 0.0f;
};

// Makes a mesh object under the studio with a lit material of its own, named like the object. `at`
// is a world position, not one relative to the studio.
MeshRenderer* Solid(const char* name, MeshPtr mesh, glm::vec3 at, bool shadows, GameObject* studio) {
    GameObject* go = GameObject::Create(name, studio->transform());
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = Material::Create(name, ShaderKind::Lit);
    r->castShadows = shadows;
    return r;
}

// Builds the room, camera and key light under one root, so that switching the root switches them
// together. The render settings are static and not part of that root: they stay in force when the
// studio is off.
GameObject* Studio() {
    GameObject* studio = GameObject::Create("Studio");
    RenderSettings::ambientLight = {0.34f, 0.37f, 0.42f};
    RenderSettings::fog = false;
    RenderSettings::skybox = nullptr;
    GameObject* key = GameObject::Create("KeyLight", studio->transform());
    key->transform()->SetEulerAngles({42.0f, -35.0f, 0.0f});
    auto* light = key->AddComponent<Light>();
    light->color = {1.0f, 0.95f, 0.86f};
    light->intensity = 1.15f;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.55f;

    GameObject* eye = GameObject::Create("ShopCamera", studio->transform());
    eye->transform()->SetPosition({0.0f, 1.95f, -3.1f});
    // From 1.95 up and 3.1 back, a tilt of 12 degrees drops the line of sight by about 0.66 at the
    // stand, to a height of 1.29, just above the gun's middle at 1.22.
    eye->transform()->SetEulerAngles({12.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 34.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 40.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.05f, 0.06f, 0.07f, 1.0f};
    eye->tag = "MainCamera";

    // The showroom: a floor fading into a wall lit from above, and the stand.
    auto shade = [](glm::vec3 p, glm::vec3) {
        // Brightest behind the stand, as if a spot lit the wall, darker to the sides and top.
        const float spot = glm::clamp(1.0f - glm::length(glm::vec2(p.x * 0.22f, (p.y - 0.5f) * 0.3f)), 0.0f, 1.0f);
        // Squaring makes the light fall off faster away from its centre: at a `spot` of 0.5 the
        // colour is only a quarter of the way to the bright one.
        return glm::vec4(glm::mix(glm::vec3(0.06f, 0.07f, 0.09f), glm::vec3(0.3f, 0.33f, 0.38f), spot * spot), 1.0f);
    };
    GameObject* wall = GameObject::Create("Wall", studio->transform());
    wall->transform()->SetPosition({0.0f, 2.0f, 5.0f});
    // The grid is built lying flat, so it is turned upright to stand as a wall behind the stand.
    wall->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* w = wall->AddComponent<MeshRenderer>();
    // The height function returns 0, which keeps the grid level; it is used for its cells, 0.5 on
    // a side, over which `shade` can vary the colour.
    w->mesh = MeshBuilder("Wall").HeightGrid({16.0f, 10.0f}, {32, 20}, [](float, float) { return 0.0f; }, shade).Build();
    w->material = Material::Create("Wall", ShaderKind::Lit);
    w->material->doubleSided = true;
    w->castShadows = false;
    Solid("Floor", MeshBuilder("Floor").Plane({0, 0, 0}, {16.0f, 12.0f}, {0.09f, 0.1f, 0.11f, 1.0f}).Build(), {0, 0, 0}, false, studio);
    MeshBuilder stand("Stand");
    // Stacked from the floor up: foot, column, gilt rim, dark top. The column ends at 0.79,
    // slightly inside the rim that starts at 0.78, so no gap shows. The last disc runs from 0.81
    // to 0.85, which is exactly `kStandTop.y`; changing that constant moves everything but the
    // foot.
    stand.Cylinder({0, 0, 0}, 0.7f, 0.06f, {0.14f, 0.15f, 0.17f, 1.0f}, 40)
        .Cylinder({0, 0.06f, 0}, 0.16f, kStandTop.y - 0.12f, {0.26f, 0.27f, 0.3f, 1.0f}, 24)
        .Cylinder({0, kStandTop.y - 0.07f, 0}, 0.62f, 0.03f, {0.7f, 0.52f, 0.2f, 1.0f}, 48)
        .Cylinder({0, kStandTop.y - 0.04f, 0}, 0.58f, 0.04f, {0.12f, 0.13f, 0.15f, 1.0f}, 48);
    Solid("Stand", stand.Build(), {0, 0, 0}, true, studio);
    return studio;
}

// Set up to stay silent until played: no start on awake, no loop and no steady rate, so each play
// gives one burst of 40 particles. It hangs on the studio, not on the turntable, and therefore
// does not turn with the gun.
ParticleSystem* ChangeSparkle(GameObject* studio) {
    GameObject* go = GameObject::Create("GunChangeEffect", studio->transform());
    go->transform()->SetPosition(kGunPlace);
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->loop = false;
    fx->playOnAwake = false;
    fx->duration = 0.6f;
    fx->rateOverTime = 0.0f;
    fx->bursts = {{0.0f, 40}};
    fx->shape = EmitterShape::Sphere;
    fx->shapeRadius = 0.5f;
    fx->startLifetime = {0.4f, 0.8f};
    fx->startSpeed = {0.4f, 1.4f};
    fx->startSize = {0.03f, 0.08f};
    fx->endSizeScale = 0.2f;
    fx->startColor = {1.0f, 0.86f, 0.45f, 1.0f};
    fx->endColor = {1.0f, 0.6f, 0.2f, 0.0f};
    fx->simulationSpace = ParticleSpace::World;
    return fx;
}

// Puts the rifle of gun `id` into `holder`, centred on the holder and scaled to the stand.
void BuildModel(int gunType, int id, GameObject* holder) {
    // Type 2 is the assault rifle; every other value falls to the sniper rifle.
    const content::GunType type = gunType == 2 ? content::GunType::Assault : content::GunType::Sniper;
    const content::RifleDesign& design = content::RifleDesignFor(type, id);
    GameObject* centre = GameObject::Create("Rifle", holder->transform());
    // A design 1.0 long is scaled by 1.45. The lower bound of 0.1 prevents a division by zero and
    // limits the scale to 14.5.
    const float scale = kShownLength / std::max(design.length(), 0.1f);
    centre->transform()->SetLocalScale(glm::vec3(scale));
    centre->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // broadside to the camera at rest
    GameObject* model = GameObject::Create("Model", centre->transform());
    // Moves the midpoint between rear and muzzle onto the turning axis. With a muzzle at 0.8 and a
    // rear at -0.4 the shift is -0.2, so the rifle spans -0.6 to 0.6. The shift is in the design's
    // own units, because the scale sits on the parent.
    model->transform()->SetLocalPosition({0.0f, 0.0f, -(design.muzzle.z + design.rear) * 0.5f});
    content::InstantiateRifle(design, content::Guns().Get(type, id), model->transform(), 0);
    // Has to follow the instantiation, which creates the renderers this loop visits.
    for (MeshRenderer* r : holder->GetComponentsInChildren<MeshRenderer>()) r->castShadows = true;
}
}  // namespace

// Fills the shop's fields, so `shop` must not be null. The holders are created empty and
// `BuildModel` is only stored here, not called.
void BuildGunStand(UpgradeManager* shop) {
    GameObject* studio = Studio();
    GameObject* table = GameObject::Create("Turntable", studio->transform());
    table->transform()->SetPosition(kGunPlace);
    table->AddComponent<Turntable>();
    GunModels& models = shop->models;
    models.place = kGunPlace;
    for (int type = 1; type <= 2; ++type) {
        // Ids count from 1 while the list counts from 0: in a list that starts empty, the holder
        // of gun 3 is at index 2.
        for (int id = 1; id <= content::GunCatalog::kPerType; ++id) {
            GameObject* holder = GameObject::Create((type == 1 ? "SniperGun_" : "AssaultGun_") + std::to_string(id), table->transform());
            holder->SetActive(false);
            models.OfType(type).push_back(holder);
        }
    }
    models.build = BuildModel;
    shop->GunChangeEffect = ChangeSparkle(studio);
    shop->mg_Studio = studio;
    // Takes the studio's camera and light out of play together with its models; `mg_Studio` is the
    // handle for switching it back on.
    studio->SetActive(false);
}

}  // namespace front
