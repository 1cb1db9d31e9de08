// The slow bullet of a head or organ shot: it eases out of the barrel, flies to the shot's hit
// point, and on arrival applies the head or organ damage, bursts blood, fades the screen, widens
// the follow camera's view, makes the rifle ready, and 1.5 s later gives the view back and goes.
//
// The flight is simulated in fixed steps (its pose there is what the follow camera chases) and
// shown between them at the frame rate.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/sniper/fixed_step_blend.h"

namespace engine {
class Collider;
}

class BulletControl : public engine::Component {
public:
    static constexpr float kArrivalDistance = 1.0f;  // scene units
    static constexpr float kSpinRate = 1000.0f;      // degrees per second of the bullet model
    static constexpr float kViewBackDelay = 1.5f;    // seconds from the hit to the view back
    static constexpr float kLinger = 0.1f;           // seconds from the view back to the bullet gone
    static constexpr float kFadeDelay = 0.8f;
    static constexpr float kTrailPerUnit = 1.2f;   // trail puffs per scene unit flown
    static constexpr float kSplatterSize = 1.8f;   // the blood left on the ground under a hit dinosaur
    static constexpr float kSplatterReach = 12.0f; // how far below the hit the ground is looked for

    glm::vec3 _posToMove{0.0f};  // the shot ray's hit point
    bool isMoveBullet = false;
    float _speed = 50.0f;  // target speed, units per second; the rifle sets 3, then 60
    float _OriginalMovementSpeed = 0.0f;  // current speed, eased toward _speed
    engine::Transform* _bulletMesh = nullptr;    // the spinning model
    engine::GameObject* mg_Particle = nullptr;   // trail, off on arrival
    bool onHit = false;
    engine::GameObject* mg_BldParticle = nullptr;  // blood burst, on on arrival

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void OnHitWithAI(engine::Collider* _col);
    void OnHitTarget(engine::Collider* _obj);
    void DestroyAfterDelay();

    // Where the flight simulation has the bullet, and where this frame shows it.
    glm::vec3 SimulatedPosition() const { return flight_.current; }
    glm::vec3 ShownPosition() const { return flight_.Shown(); }

    const engine::MethodTable& methods() const override;

private:
    void TakeOutsideMotion();

    SteppedPoint flight_;
    glm::vec3 shown_{0.0f};  // the position last written to the transform
    bool flying_ = false;    // flight_ holds the bullet's pose
};
