/*
 * Builds rain, snowfall and ground haze as camera-following particle systems. Emitter makes the
 * object and the settings they share, then each Add function sets its own look and returns the
 * system to the caller. The particle caps are sized against rate times longest lifetime.
 */
#include "assets/world/weather.h"

#include "assets/world/environment_mood.h"
#include "engine/render/material.h"

namespace content {
namespace {

// The box is given before the turn: its x and y spread over the ground and its z becomes the
// vertical thickness.
engine::ParticleSystem* Emitter(engine::Transform* parent, const char* name, float height, glm::vec3 box) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});  // the box emits along +Z: down
    go->AddComponent<FollowMainCamera>()->height = height;
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->shape = engine::EmitterShape::Box;
    ps->boxSize = box;
    // Particles already released stay in the world when the emitter moves with the camera; in
    // local space they would be dragged along with the player.
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->prewarm = true;
    return ps;
}

}  // namespace

engine::ParticleSystem* AddRain(engine::Transform* parent) {
    auto* rain = Emitter(parent, "Rain", 22.0f, {70.0f, 70.0f, 4.0f});
    rain->material = engine::Material::Create("RainDrop", engine::ShaderKind::AlphaBlended, {0.75f, 0.80f, 0.88f, 1.0f});
    rain->startLifetime = {1.1f, 1.4f};
    // The slowest, shortest-lived drop still falls 22 x 1.1 = 24.2 units, more than the emitter's
    // height of 22.
    rain->startSpeed = {22.0f, 26.0f};
    rain->startSize = {0.035f, 0.05f};
    rain->startColor = {0.78f, 0.82f, 0.90f, 0.55f};
    rain->endColor = {0.78f, 0.82f, 0.90f, 0.35f};
    rain->force = {1.5f, 0.0f, 0.8f};
    rain->stretch = 0.035f;
    rain->rateOverTime = 2600.0f;
    // 2600 a second living at most 1.4 s is 3640 drops, so the cap does not thin the rain.
    rain->maxParticles = 4000;
    rain->duration = 2.0f;
    return rain;
}

engine::ParticleSystem* AddSnowfall(engine::Transform* parent) {
    auto* snow = Emitter(parent, "Snowfall", 16.0f, {90.0f, 90.0f, 6.0f});
    snow->startLifetime = {7.0f, 9.0f};
    snow->startSpeed = {1.6f, 2.6f};
    snow->startSize = {0.10f, 0.18f};
    snow->startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    snow->endColor = {1.0f, 1.0f, 1.0f, 0.6f};
    snow->force = {0.35f, 0.0f, 0.2f};
    snow->rateOverTime = 700.0f;
    // Room for 700 x 9 = 6300 flakes at the longest lifetime.
    snow->maxParticles = 6500;
    snow->duration = 9.0f;
    return snow;
}

engine::ParticleSystem* AddGroundHaze(engine::Transform* parent, const char* name, glm::vec4 color, float rate) {
    auto* haze = Emitter(parent, name, -1.0f, {110.0f, 110.0f, 3.0f});
    haze->startLifetime = {8.0f, 12.0f};
    haze->startSpeed = {0.05f, 0.2f};
    haze->startSize = {9.0f, 15.0f};
    haze->endSizeScale = 1.5f;
    haze->startColor = color;
    // Same colour with zero alpha, so a puff fades out without changing tint.
    haze->endColor = glm::vec4(glm::vec3(color), 0.0f);
    haze->force = {0.25f, 0.0f, 0.1f};
    haze->rateOverTime = rate;
    // Rates up to about 33 a second fit (33 x 12 = 396); above that the cap can limit the haze.
    haze->maxParticles = 400;
    haze->duration = 12.0f;
    return haze;
}

}  // namespace content
