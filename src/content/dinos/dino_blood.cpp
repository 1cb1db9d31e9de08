// Blood for hits on dinosaurs. The burst is placed with its up axis along the hit normal and
// sprays along it; it removes itself once its drops have fallen. The projector is placed 7 units
// beside the hit point, looking at it: its mark lies 7 units ahead, on the hit point, facing back
// at the projector.
#include "content/dinos/dino_blood.h"

#include <glm/gtc/quaternion.hpp>

#include "content/dinos/dino_assets.h"
#include "engine/core/engine.h"
#include "engine/render/decal.h"
#include "engine/render/particle_system.h"

namespace content {

namespace {

constexpr float kBurstLife = 2.5f;          // seconds until a burst object is removed
constexpr float kProjectorDistance = 7.0f;  // from the projector to the hit point it looks at

const engine::MaterialPtr& StainMaterial() {
    static const engine::MaterialPtr stain = [] {
        auto m = engine::Material::Create("BloodStain", engine::ShaderKind::AlphaBlended, {0.42f, 0.02f, 0.02f, 0.9f});
        m->doubleSided = true;  // the mark faces the projector, which may stand on the far side of the body
        return m;
    }();
    return stain;
}

engine::GameObject* BuildBloodBurst() {
    engine::GameObject* root = engine::GameObject::Create(kBloodBurstTemplate);
    engine::GameObject* spray = AddBloodSpray(root->transform());
    spray->GetComponent<engine::ParticleSystem>()->playOnAwake = true;
    engine::Destroy(root, kBurstLife);
    return root;
}

engine::GameObject* BuildBloodProjector() {
    engine::GameObject* root = engine::GameObject::Create(kBloodProjectorTemplate);
    engine::GameObject* mark = engine::GameObject::Create("BloodMark", root->transform());
    mark->transform()->SetLocalPosition({0.0f, 0.0f, kProjectorDistance});
    mark->transform()->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));  // up toward the projector
    auto* d = mark->AddComponent<engine::Decal>();
    d->material = StainMaterial();
    d->size = 0.9f;
    return root;
}

}  // namespace

engine::GameObject* AddBloodSpray(engine::Transform* parent) {
    static const engine::MaterialPtr drops = engine::Material::Create("BloodDrops", engine::ShaderKind::AlphaBlended);
    engine::GameObject* spray = engine::GameObject::Create("BloodSpray", parent);
    spray->transform()->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));  // +Z (the cone) along up
    auto* p = spray->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 0.4f;
    p->rateOverTime = 0.0f;
    p->bursts = {{0.0f, 36}, {0.08f, 14}};
    p->startLifetime = {0.45f, 0.9f};
    p->startSpeed = {1.5f, 4.5f};
    p->startSize = {0.06f, 0.18f};
    p->endSizeScale = 1.8f;
    p->startColor = {0.55f, 0.02f, 0.02f, 1.0f};
    p->endColor = {0.32f, 0.0f, 0.0f, 0.0f};
    p->gravityModifier = 1.0f;
    p->simulationSpace = engine::ParticleSpace::World;
    p->shape = engine::EmitterShape::Cone;
    p->shapeAngle = 35.0f;
    p->shapeRadius = 0.05f;
    p->material = drops;
    return spray;
}

engine::GameObject* AddBloodStain(engine::Transform* parent, float size) {
    engine::GameObject* stain = engine::GameObject::Create("BloodStain", parent);
    auto* d = stain->AddComponent<engine::Decal>();
    d->material = StainMaterial();
    d->size = size;
    return stain;
}

void RegisterBloodTemplates() {
    engine::RegisterTemplate(kBloodBurstTemplate, BuildBloodBurst);
    engine::RegisterTemplate(kBloodProjectorTemplate, BuildBloodProjector);
}

}  // namespace content
