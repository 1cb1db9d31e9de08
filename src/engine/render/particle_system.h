// Particle emitters: looping weather and dust, and bursts (blood, muzzle flash, smoke).
//
// While playing, the system emits `rateOverTime` particles per second of game time and its
// `bursts` at their times within each `duration`; a looping system starts over after each
// duration, a one-shot one stops emitting after it. Rates and bursts are scaled by the quality
// level's particle density (when scaleWithQuality); Emit(n) makes exactly n. Particles live
// `startLifetime` seconds, fall with `gravityModifier` x 9.81, drift with `force`, and fade from
// startColor to endColor and grow from startSize to startSize x endSizeScale over their life.
//
// In Local space particles ride with the object; in World space they stay where they were
// emitted. The RenderSystem steps every live system once per frame, after LateUpdate, on the
// game clock. Each system has its own random sequence (from randomSeed), so effects never
// draw from the game's seeded generator.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

enum class ParticleSpace { Local, World };
enum class EmitterShape { Point, Sphere, Cone, Box };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each duration
    int count = 10;
};

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
};

class ParticleSystem final : public Component {
public:
    // [SECTION] settings
    float duration = 5.0f;  // seconds
    bool loop = true;
    bool playOnAwake = true;  // plays each time its object becomes active
    bool prewarm = false;     // a looping system starts as if it had run one duration already
    glm::vec2 startLifetime{2.0f, 2.0f};  // min, max seconds
    glm::vec2 startSpeed{2.0f, 2.0f};     // min, max units per second, along the shape's direction
    glm::vec2 startSize{0.3f, 0.3f};      // min, max units
    float endSizeScale = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;
    glm::vec3 force{0.0f};                // world units per second squared
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float shapeAngle = 25.0f;   // Cone: half-angle in degrees around +Z
    float shapeRadius = 0.5f;   // Cone, Sphere
    glm::vec3 boxSize{1.0f};    // Box: particles start inside and move along +Z (down with -Y rotation)
    float stretch = 0.0f;       // > 0 draws particles as streaks this many seconds of velocity long (rain)
    bool scaleWithQuality = true;
    std::uint32_t randomSeed = 0;  // 0: taken from creation order
    MaterialPtr material;          // AlphaBlended or Additive; null: soft white spots, alpha blended

    // [SECTION] control
    void Play();
    void Stop();   // stops emitting; live particles fade out
    void Clear();  // removes live particles
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || time_ < duration); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    glm::vec4 ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    // Advances by `dt` seconds of game time (the RenderSystem calls it each frame).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float RandomRange(glm::vec2 range);
    float Random01();
    void EmitOne();

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    std::uint32_t rng_ = 0;
};

}  // namespace engine
