/*
 * Builds the short-lived things around a rifle shot, and the snow and rain. The muzzle flash and
 * the weather are created at once under a parent the caller passes, and are returned for the
 * caller to fire or switch on. Casings, the slow bullet and bullet holes are instead registered
 * under template names as factories that assemble a complete object when run. The shell and bullet
 * factories end by passing the object to the caller's callback, so game components can be added
 * without this code knowing them. Registration has to come before anything is spawned by those
 * names.
 */
#include "assets/guns/rifle_effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/guns/part_builder.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/decal.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "assets/vocabulary.h"

namespace content {

namespace {

using engine::GameObject;
using engine::ParticleSystem;

constexpr float kBulletHoleLifetime = 60.0f;  // seconds of game time

// A stopped one-shot system for Emit: no rate, no bursts, not playing on wake.
ParticleSystem* OneShot(GameObject* go, engine::MaterialPtr material) {
    // Callers set shape, speed, size and colour afterwards; whatever they leave out keeps the
    // particle system's own default. Quality scaling is off because a shot emits a single
    // particle, which cannot be thinned out.
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->material = std::move(material);
    ps->loop = false;
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    ps->duration = 0.5f;
    ps->scaleWithQuality = false;
    return ps;
}

GameObject* Child(const char* name, engine::Transform* parent, int layer) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = layer;
    return go;
}

// A six-pointed star with a white-hot core fading to orange: the muzzle flash's sprite.
engine::TextureHandle FlashStar() {
    // Drawn on the first call and shared by every muzzle flash after that.
    static const engine::TextureHandle texture = [] {
        constexpr int kSize = 64;
        std::vector<std::uint8_t> rgba(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Maps pixel centres to -1..1, so the star is centred between the middle pixels: x
                // = 0 gives -0.984 and x = 63 gives 0.984.
                glm::vec2 p = (glm::vec2(x, y) + 0.5f) / static_cast<float>(kSize) * 2.0f - 1.0f;
                float r = glm::length(p), angle = std::atan2(p.y, p.x);
                // The core falls off fast: 1 at the centre, about 0.32 at a quarter of the radius
                // and 0.01 at half.
                float core = std::exp(-r * r * 18.0f);
                // The absolute cosine of three times the angle peaks six times in a turn, and the
                // power of 28 narrows the peaks to spikes. The max matters in the corners, where r
                // passes 1: a negative base with a fractional power would give NaN.
                float spikes = std::pow(std::abs(std::cos(3.0f * angle + 0.3f)), 28.0f) * std::pow(std::max(0.0f, 1.0f - r), 1.6f);
                float a = std::clamp(core + 0.9f * spikes, 0.0f, 1.0f);
                glm::vec3 c = glm::mix(glm::vec3(1.0f, 0.55f, 0.18f), glm::vec3(1.0f, 0.97f, 0.85f), std::clamp(core * 1.4f, 0.0f, 1.0f));
                std::uint8_t* px = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
                for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(255.0f * c[k]);
                px[3] = static_cast<std::uint8_t>(255.0f * a);
            }
        // Clamped at the borders, so filtering does not pull in pixels from the opposite edge.
        return engine::Textures::Create(kSize, kSize, rgba, {engine::TextureFilter::Linear, engine::TextureWrap::Clamp, true});
    }();
    return texture;
}

engine::MeshPtr Casing(float radius, float length) {
    const glm::vec4 brass(0.86f, 0.64f, 0.28f, 1.0f);
    const float r = radius, L = length;
    // Pairs of z and radius from the base forward: rim, extraction groove, straight wall, shoulder
    // and neck. The last two step in at the mouth and back 2 mm to the axis, which closes the mesh
    // yet looks like an open end. The groove has fixed sizes, so the length must be well over 7 mm
    // for the wall to start after it.
    const glm::vec2 rings[] = {{0, 0},          {0, r},          {0.002f, r * 0.82f}, {0.004f, r * 0.82f}, {0.005f, r},
                               {L * 0.68f, r},  {L * 0.78f, r * 0.72f}, {L, r * 0.7f}, {L, r * 0.5f}, {L - 0.002f, 0}};
    return PartBuilder("Casing").Lathe(rings, 10, brass).Sheen(0.8f).Build();
}

void BuildShell(const char* name, float radius, float length, const std::function<void(GameObject*)>& onShell) {
    // Captures by value because the factory outlives this call. For name only the pointer is
    // copied, so it must refer to text that lives on, as the header's constants do.
    engine::RegisterTemplate(name, [=] {
        GameObject* root = GameObject::Create(name);
        root->layer = layers::kIgnoreRaycast;
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(1.0f);
        body->SetDrag(0.4f);
        body->SetAngularDrag(1.5f);
        auto* capsule = root->AddComponent<engine::CapsuleCollider>();
        capsule->SetDirection(engine::CapsuleCollider::ZAxis);
        capsule->SetRadius(radius);
        capsule->SetHeight(length);
        // The case is lathed from z = 0 forward, so the capsule is moved half a length to cover
        // it: 36 mm for the 72 mm sniper case.
        capsule->SetCenter({0, 0, length * 0.5f});
        GameObject* mesh = Child("Case", root->transform(), layers::kWeapon);
        auto* r = mesh->AddComponent<engine::MeshRenderer>();
        r->mesh = Casing(radius, length);
        r->material = engine::Material::Create("Brass", engine::ShaderKind::Lit);
        r->castShadows = false;
        // Calling an empty std::function throws, hence the test. It comes last so the callback
        // sees the finished casing.
        if (onShell) onShell(root);
        return root;
    });
}

}  // namespace

GameObject* BuildMuzzleFlash(engine::Transform* parent, bool suppressed, int layer) {
    // Scales the core's size and the plume's speed and size, while sparks and smoke are the same
    // for both kinds. A suppressed plume leaves at 1 to 1.6 instead of 2.5 to 4.
    const float size = suppressed ? 0.4f : 1.0f;
    // Plume and sparks share this untextured material. The core needs one of its own, since the
    // star texture would otherwise show on them too.
    auto fire = engine::Material::Create("MuzzleFlash", engine::ShaderKind::Additive);
    auto star = engine::Material::Create("MuzzleFlashStar", engine::ShaderKind::Additive);
    star->mainTexture = FlashStar();
    GameObject* muzzle = Child("Muzzle", parent, layer);

    // The core sits on the muzzle object itself. It has no speed and a point emitter, so it stays
    // at the muzzle for its 40 to 60 ms.
    ParticleSystem* core = OneShot(muzzle, star);
    core->shape = engine::EmitterShape::Point;
    core->startLifetime = {0.04f, 0.06f};
    core->startSpeed = {0.0f, 0.0f};
    core->startSize = glm::vec2(0.1f, 0.14f) * size;
    core->endSizeScale = 1.4f;
    core->startColor = {1.0f, 0.86f, 0.52f, suppressed ? 0.5f : 1.0f};
    core->endColor = {1.0f, 0.42f, 0.10f, 0.0f};

    // A narrow 6 degree cone. At full size a particle gets at most 4 x 0.07 = 0.28 ahead before it
    // fades out.
    ParticleSystem* plume = OneShot(Child("Plume", muzzle->transform(), layer), fire);
    plume->shapeAngle = 6.0f;
    plume->shapeRadius = 0.004f;
    plume->startLifetime = {0.05f, 0.07f};
    plume->startSpeed = glm::vec2(2.5f, 4.0f) * size;
    plume->startSize = glm::vec2(0.05f, 0.08f) * size;
    plume->stretch = 0.03f;
    plume->startColor = {1.0f, 0.78f, 0.40f, suppressed ? 0.35f : 0.9f};
    plume->endColor = {1.0f, 0.30f, 0.05f, 0.0f};

    ParticleSystem* sparks = OneShot(Child("Sparks", muzzle->transform(), layer), fire);
    sparks->shapeAngle = 28.0f;
    sparks->shapeRadius = 0.005f;
    sparks->startLifetime = {0.1f, 0.2f};
    sparks->startSpeed = {3.0f, 7.0f};
    sparks->startSize = {0.008f, 0.016f};
    sparks->stretch = 0.015f;
    sparks->gravityModifier = 0.3f;
    // In world space, sparks already thrown keep their own path when the barrel swings; the smoke
    // does the same.
    sparks->simulationSpace = engine::ParticleSpace::World;
    sparks->startColor = {1.0f, 0.8f, 0.45f, 1.0f};
    sparks->endColor = {1.0f, 0.4f, 0.1f, 0.0f};

    ParticleSystem* smoke = OneShot(Child("Smoke", muzzle->transform(), layer), engine::Material::Create("MuzzleSmoke", engine::ShaderKind::AlphaBlended));
    smoke->shapeAngle = 15.0f;
    smoke->shapeRadius = 0.01f;
    smoke->startLifetime = {0.8f, 1.4f};
    smoke->startSpeed = {0.2f, 0.5f};
    smoke->startSize = {0.04f, 0.06f};
    // Puffs swell from 4 to 6 cm up to 20 to 30 cm while fading to nothing, and the upward force
    // makes them drift up.
    smoke->endSizeScale = 5.0f;
    smoke->force = {0.0f, 0.25f, 0.0f};
    smoke->simulationSpace = engine::ParticleSpace::World;
    smoke->startColor = {0.72f, 0.72f, 0.72f, 0.32f};
    smoke->endColor = {0.8f, 0.8f, 0.82f, 0.0f};
    return muzzle;
}

void RegisterShellTemplates(std::function<void(GameObject*)> onShell) {
    // Both templates get a copy of the same callback, which can tell them apart only by the object
    // it is given.
    BuildShell(kSniperShellTemplate, 0.0068f, 0.072f, onShell);
    BuildShell(kAssaultShellTemplate, 0.0052f, 0.045f, onShell);
}

void RegisterBulletTemplate(std::function<void(GameObject*, const BulletParts&)> onBullet) {
    engine::RegisterTemplate(kSniperBulletTemplate, [onBullet = std::move(onBullet)] {
        // A fresh set for each bullet. The callback gets a reference to this local, so it must
        // copy whatever it wants to keep.
        BulletParts parts;
        parts.root = GameObject::Create(kSniperBulletTemplate);
        parts.root->layer = layers::kIgnoreRaycast;
        // Tapers from 7 mm at the bullet to 2 mm at 0.3 behind it. The vertices are white, so the
        // tint comes from the material alone.
        const glm::vec2 streak[] = {{-0.3f, 0}, {-0.3f, 0.002f}, {0.0f, 0.007f}, {0.0f, 0}};
        auto* tracer = parts.root->AddComponent<engine::MeshRenderer>();
        tracer->mesh = PartBuilder("BulletTracer").Lathe(streak, 8, glm::vec4(1.0f)).Build();
        tracer->material = engine::Material::Create("BulletTracer", engine::ShaderKind::Additive, {1.0f, 0.78f, 0.5f, 0.35f});
        tracer->castShadows = false;
        auto* sphere = parts.root->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.08f);
        // A trigger on a kinematic body reports what it touches without pushing it, and the bullet
        // is moved by code instead of forces.
        sphere->SetIsTrigger(true);
        parts.root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

        // The bullet model spins about its own up axis: that axis lies along the flight (the
        // root's forward), and the slug, lathed along its z, stands on it, so the spin is a
        // rifled bullet's roll and its sheen turns with it.
        parts.bulletMesh = Child("BulletMesh", parts.root->transform(), layers::kIgnoreRaycast);
        parts.bulletMesh->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        GameObject* slugObject = Child("Slug", parts.bulletMesh->transform(), layers::kIgnoreRaycast);
        // This undoes the parent's turn: the slug's z goes to the parent's y, which lies along the
        // root's forward. Change the two angles together, or the slug flies sideways.
        slugObject->transform()->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        const glm::vec2 slug[] = {{-0.03f, 0}, {-0.03f, 0.0052f}, {-0.026f, 0.0058f}, {0.004f, 0.0058f}, {0.018f, 0.0042f}, {0.03f, 0.0008f}, {0.03f, 0}};
        auto* r = slugObject->AddComponent<engine::MeshRenderer>();
        r->mesh = PartBuilder("Bullet").Lathe(slug, 12, {0.82f, 0.48f, 0.26f, 1.0f}).Sheen(0.9f).Build();
        r->material = engine::Material::Create("BulletCopper", engine::ShaderKind::Lit);

        parts.trail = Child("Trail", parts.root->transform(), layers::kIgnoreRaycast);
        auto* trail = parts.trail->AddComponent<ParticleSystem>();
        trail->material = engine::Material::Create("BulletTrail", engine::ShaderKind::AlphaBlended);
        // World space leaves the puffs hanging along the path. At 70 a second and at most 0.6 s of
        // life, about 42 exist at once.
        trail->simulationSpace = engine::ParticleSpace::World;
        trail->shape = engine::EmitterShape::Point;
        trail->rateOverTime = 70.0f;
        // Thin and short-lived: the bullet camera watches it from a hand's breadth at a 15 degree
        // view, where a puff a few centimetres across fills half the picture.
        trail->startLifetime = {0.35f, 0.6f};
        trail->startSpeed = {0.0f, 0.05f};
        trail->startSize = {0.006f, 0.012f};
        trail->endSizeScale = 2.0f;
        trail->startColor = {0.86f, 0.86f, 0.88f, 0.25f};
        trail->endColor = {0.9f, 0.9f, 0.92f, 0.0f};

        // Droplets: small soft spots drawn as streaks along their flight, thrown out and falling.
        parts.blood = Child("Blood", parts.root->transform(), layers::kIgnoreRaycast);
        auto* blood = parts.blood->AddComponent<ParticleSystem>();
        blood->loop = false;
        blood->duration = 1.0f;
        blood->rateOverTime = 0.0f;
        // A hundred droplets in two bursts, the second 60 ms after the first.
        blood->bursts = {{0.0f, 70}, {0.06f, 30}};
        blood->shape = engine::EmitterShape::Sphere;
        blood->shapeRadius = 0.05f;
        blood->startLifetime = {0.35f, 0.9f};
        blood->startSpeed = {1.5f, 6.0f};
        blood->startSize = {0.012f, 0.035f};
        blood->stretch = 0.03f;
        blood->gravityModifier = 1.0f;
        blood->simulationSpace = engine::ParticleSpace::World;
        blood->startColor = {0.45f, 0.02f, 0.02f, 1.0f};
        blood->endColor = {0.3f, 0.0f, 0.0f, 0.0f};
        // Switched off before the callback runs, so the blood stays unseen until the bullet's own
        // code activates it.
        parts.blood->SetActive(false);
        if (onBullet) onBullet(parts.root, parts);
        return parts.root;
    });
}

void RegisterBulletHoleTemplate() {
    // Made once here and captured, so all holes share one material instead of creating one each.
    engine::MaterialPtr hole = engine::Material::Create("BulletHole", engine::ShaderKind::AlphaBlended, {0.05f, 0.035f, 0.03f, 0.92f});
    engine::RegisterTemplate(kBulletHoleTemplate, [hole] {
        GameObject* go = GameObject::Create(kBulletHoleTemplate);
        auto* decal = go->AddComponent<engine::Decal>();
        decal->material = hole;
        decal->size = 0.14f;
        // The timer is set as the hole is built, so whoever spawns it need not keep track of it.
        engine::Destroy(go, kBulletHoleLifetime);
        return go;
    });
}

std::array<GameObject*, 2> BuildWeather(engine::Transform* player) {
    auto make = [&](const char* name, float height, float rate, glm::vec2 speed, glm::vec2 size, glm::vec4 color, float stretch) {
        GameObject* go = GameObject::Create(name, player);
        go->transform()->SetLocalPosition({0.0f, height, 0.0f});
        go->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the box emits along +Z: downward
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->shape = engine::EmitterShape::Box;
        ps->boxSize = {28.0f, 28.0f, 1.0f};
        // The emitter follows the player, but flakes and drops already falling do not move along
        // with them.
        ps->simulationSpace = engine::ParticleSpace::World;
        ps->rateOverTime = rate;
        // Enough for both: snow peaks near 450 x 9.9 = 4455 particles and rain near 3200 x 0.94 =
        // 3017. Raise it along with rate, height or lifetime.
        ps->maxParticles = 6000;
        ps->startSpeed = speed;
        ps->startSize = size;
        // Lifetimes run from the fastest to the slowest fall over the height, plus ten percent;
        // rain gets 12 / 18 x 1.1 = 0.73 s to 12 / 14 x 1.1 = 0.94 s. Both speeds must be above
        // zero.
        ps->startLifetime = {height / speed.y * 1.1f, height / speed.x * 1.1f};
        ps->startColor = color;
        ps->endColor = glm::vec4(glm::vec3(color), color.a * 0.6f);
        ps->stretch = stretch;
        // Starts with the air already full; snow would otherwise need several seconds to come
        // down.
        ps->prewarm = true;
        go->SetActive(false);
        return go;
    };
    return {make("Snow", 9.0f, 450.0f, {1.0f, 1.6f}, {0.04f, 0.08f}, {1.0f, 1.0f, 1.0f, 0.9f}, 0.0f),
            make("Rain", 12.0f, 3200.0f, {14.0f, 18.0f}, {0.016f, 0.022f}, {0.74f, 0.8f, 0.9f, 0.55f}, 0.04f)};
}

}  // namespace content
