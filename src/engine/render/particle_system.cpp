/*
 * Emits, moves and expires particles on the CPU. Awake seeds the random sequence, OnEnable
 * registers the system and may start it, and Simulate does each step: it moves what lives, drops
 * the expired and, while playing, turns elapsed time into new particles through Emit. Play resets
 * the clock and the emission remainder that Simulate then advances.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/detail/registry.h"
#include "engine/render/quality_settings.h"

namespace engine {
namespace {
std::uint32_t g_seedCounter = 0x9E3779B9u;

float Density(bool scaled) { return scaled ? QualitySettings::current().particleDensity : 1.0f; }
}  // namespace

void ParticleSystem::Awake() {
    g_seedCounter = g_seedCounter * 1664525u + 1013904223u;
    rng_ = randomSeed ? randomSeed : g_seedCounter;
    // Xorshift turns zero into zero, so a zero state would give the same number on every draw.
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
    detail::Registry().particles.Add(this);
    if (playOnAwake) {
        Clear();
        // Play returns at once on a system that is already playing, so without this a re-enabled
        // object would not start over.
        playing_ = false;
        Play();
    }
}

void ParticleSystem::OnDisable() { detail::Registry().particles.Remove(this); }

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // Bursts at time 0 go out at once, so a burst plays in the frame it was started.
    for (const ParticleBurst& b : bursts) {
        // Scaling never loses a burst: a count of 1 at density 0.25 rounds to 0 and is raised to
        // 1.
        if (b.time <= 0.0f) Emit(std::max(1, static_cast<int>(std::lround(b.count * Density(scaleWithQuality)))));
    }
    if (prewarm && loop) {
        constexpr float kStep = 1.0f / 30.0f;
        for (float t = 0.0f; t < duration; t += kStep) Simulate(kStep);
    }
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;  // xorshift32
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1; all 32 bits could round up
    // to 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

float ParticleSystem::RandomRange(glm::vec2 range) { return range.x + (range.y - range.x) * Random01(); }

void ParticleSystem::EmitOne() {
    Particle p;
    glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
    switch (shape) {
    case EmitterShape::Point: break;
    case EmitterShape::Sphere: {
        float z = Random01() * 2.0f - 1.0f, a = Random01() * glm::two_pi<float>();
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
        // The cube root fills the ball evenly: the inner half of the radius holds an eighth of the
        // volume and gets an eighth of the draws.
        pos = dir * shapeRadius * std::cbrt(Random01());
        break;
    }
    case EmitterShape::Cone: {
        float a = Random01() * glm::two_pi<float>(), r = std::sqrt(Random01());
        float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
        glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
        pos = glm::vec3(disc * shapeRadius, 0.0f);
        // Directions fan out with the distance from the axis: the centre goes straight along +Z,
        // the rim at the full shapeAngle.
        dir = glm::normalize(glm::vec3(disc * spread, 1.0f));
        break;
    }
    case EmitterShape::Box:
        pos = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize;
        break;
    }
    p.velocity = dir * RandomRange(startSpeed);
    // ColorAt and SizeAt divide by the lifetime, so it must stay above zero.
    p.lifetime = std::max(RandomRange(startLifetime), 1e-3f);
    p.size = RandomRange(startSize);
    if (simulationSpace == ParticleSpace::World) {
        const glm::mat4& m = transform()->localToWorldMatrix();
        p.position = glm::vec3(m * glm::vec4(pos, 1.0f));
        p.velocity = transform()->rotation() * p.velocity;
    } else {
        p.position = pos;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    glm::vec3 accel = force + glm::vec3(0.0f, -9.81f * gravityModifier, 0.0f);
    // Local particles move in the object's frame, while force and gravity are world directions, so
    // they are turned back by the object's rotation.
    if (simulationSpace == ParticleSpace::Local) accel = glm::inverse(transform()->rotation()) * accel;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    float density = Density(scaleWithQuality);
    float before = time_;
    time_ += dt;
    float span = std::max(duration, 1e-3f);
    if (!loop && before >= span) return;
    emitDebt_ += rateOverTime * density * dt;
    // The fraction is carried to the next step: 10 per second at 1/60 s adds about 0.17, which
    // truncation alone would always turn into none.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    // Bursts whose time was crossed in (before, time_], wrapping each duration when looping.
    for (const ParticleBurst& b : bursts) {
        if (b.time <= 0.0f && before == 0.0f) continue;  // went out in Play
        float first = std::floor(before / span), last = std::floor(time_ / span);
        // A step may touch two cycles or more: with a span of 5, going from 4.9 to 5.1, a burst at
        // 0.05 is due at 5.05 in cycle 1.
        for (float cycle = first; cycle <= last; cycle += 1.0f) {
            if (!loop && cycle > 0.0f) break;
            float at = cycle * span + b.time;
            if (at > before && at <= time_) Emit(std::max(1, static_cast<int>(std::lround(b.count * density))));
        }
    }
    if (!loop && time_ >= span) playing_ = false;
}

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeAt(const Particle& p) const {
    return p.size * glm::mix(1.0f, endSizeScale, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace engine
