// Blood for hits on dinosaurs. The burst is placed with its up axis along the hit normal and
// sprays along it; it removes itself once its drops have fallen. The projector is placed 7 units
// beside the hit point, looking at it: its mark lies 7 units ahead, on the hit point, facing back
// at the projector.
#include "assets/dinos/dino_blood.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "assets/dinos/dino_assets.h"
#include "engine/core/engine.h"
#include "engine/core/parallel.h"
#include "engine/physics/physics.h"
#include "engine/render/decal.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"

namespace content {

namespace {

constexpr float kBurstLife = 2.5f;          // seconds until a burst object is removed
constexpr float kProjectorDistance = 7.0f;  // from the projector to the hit point it looks at
constexpr float kSplatterLife = 30.0f;      // seconds a splatter on the ground stays

// A hash of a small integer to 0..1, for the splatter's fixed layout.
float Hash01(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xFFFFFFu) / 16777215.0f;
}

// A splash: a blotch with a ragged rim, a few runs out of it and droplets around, white with the
// shape in alpha (the material's colour tints it), soft at the edges.
std::vector<std::uint8_t> SplatterPixels(int size) {
    struct Spot {
        glm::vec2 at;
        float radius;
    };
    std::vector<Spot> spots;
    for (std::uint32_t i = 0; i < 4; ++i) {  // runs: shrinking spots along a line out of the rim
        const float a = 6.2832f * (static_cast<float>(i) + Hash01(i + 51u) * 0.7f) / 4.0f;
        for (int k = 0; k < 16; ++k) {
            const float d = 0.3f + 0.028f * static_cast<float>(k);
            spots.push_back({glm::vec2(std::cos(a), std::sin(a)) * d, 0.07f - 0.0038f * static_cast<float>(k)});
        }
    }
    for (std::uint32_t i = 0; i < 14; ++i) {  // droplets
        const float a = 6.2832f * Hash01(i + 71u), d = 0.5f + 0.42f * Hash01(i + 89u);
        spots.push_back({glm::vec2(std::cos(a), std::sin(a)) * d, 0.012f + 0.03f * Hash01(i + 97u)});
    }
    // The blotch's rim: its radius wanders with the angle at several frequencies.
    float phase[4];
    for (std::uint32_t i = 0; i < 4; ++i) phase[i] = 6.2832f * Hash01(i + 3u);
    auto rim = [&](float angle) {
        return 0.34f + 0.05f * std::sin(3.0f * angle + phase[0]) + 0.035f * std::sin(5.0f * angle + phase[1]) +
               0.025f * std::sin(11.0f * angle + phase[2]) + 0.015f * std::sin(23.0f * angle + phase[3]);
    };
    std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    const float pixel = 2.0f / static_cast<float>(size);
    // Painted during a level's first load, a row per job: 78 spots and the rim for every pixel.
    engine::ParallelFor(static_cast<size_t>(size), [&](size_t row) {
        const int y = static_cast<int>(row);
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1.0f, (static_cast<float>(y) + 0.5f) * pixel - 1.0f);
            const float r = glm::length(p);
            float inside = (rim(std::atan2(p.y, p.x)) - r) / pixel + 0.5f;  // pixels inside the nearest rim
            for (const Spot& s : spots) inside = std::max(inside, (s.radius - glm::length(p - s.at)) / pixel + 0.5f);
            const float alpha = std::clamp(inside, 0.0f, 1.0f);
            // Thicker blood darker toward the middle of the blotch.
            const float shade = 0.75f + 0.25f * std::clamp(r / 0.45f, 0.0f, 1.0f);
            std::uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            px[0] = px[1] = px[2] = static_cast<std::uint8_t>(255.0f * shade);
            px[3] = static_cast<std::uint8_t>(255.0f * alpha);
        }
    });
    return rgba;
}

const engine::MaterialPtr& StainMaterial() {
    static const engine::MaterialPtr stain = [] {
        auto m = engine::Material::Create("BloodStain", engine::ShaderKind::AlphaBlended, {0.42f, 0.02f, 0.02f, 0.92f});
        m->doubleSided = true;  // the mark faces the projector, which may stand on the far side of the body
        constexpr int kSize = 128;
        m->mainTexture = engine::Textures::Create(kSize, kSize, SplatterPixels(kSize), {engine::TextureFilter::Linear, engine::TextureWrap::Clamp, true});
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

engine::GameObject* SplatterBelow(glm::vec3 above, float size, float reach, const engine::GameObject* bleeding) {
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(above, {0.0f, -1.0f, 0.0f}, reach, engine::Physics::kDefaultRaycastLayers,
                                                                     engine::QueryTriggerInteraction::Ignore)) {
        const engine::GameObject* on = hit.gameObject();
        if (!on || (bleeding && on->transform()->IsChildOf(bleeding->transform()))) continue;
        engine::Decal* mark = engine::SpawnDecal(StainMaterial(), hit.point, hit.normal, nullptr, size, "BloodSplatter");
        mark->rotation = 360.0f * Hash01(static_cast<std::uint32_t>(std::abs(hit.point.x * 97.0f + hit.point.z * 13.0f)));
        engine::Destroy(mark->gameObject(), kSplatterLife);
        return mark->gameObject();
    }
    return nullptr;
}

void RegisterBloodTemplates() {
    engine::RegisterTemplate(kBloodBurstTemplate, BuildBloodBurst);
    engine::RegisterTemplate(kBloodProjectorTemplate, BuildBloodProjector);
}

}  // namespace content
