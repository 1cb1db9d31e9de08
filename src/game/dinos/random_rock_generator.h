// A rock that falls again and again: kinematic at its start point until `fallTime` seconds have
// passed, then dynamic for 6 s, then put back kinematic at a new random spot (whole numbers, x in
// [-50, 50) and z in [-230, -100) of its parent's space, at its start height) to fall again 25 s
// later: every 31 s after the first fall.
//
// The spots come from the rock's own generator, seeded by `seed`, so the scenery never shifts
// the game's random sequence.
#pragma once

#include <random>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Rigidbody;
}

class RandomRockGenerator : public engine::Component {
public:
    glm::vec3 initPos{0.0f};
    float rockInitMass = 1.0f;
    int fallTime = 0;  // seconds before the first fall
    unsigned seed = 1;

    static constexpr float kFallSeconds = 6.0f;
    static constexpr int kWaitSeconds = 25;

    void Start() override;
    engine::Routine RockFall(int time);
    void ResetPosition();

    const engine::MethodTable& methods() const override;

private:
    engine::Rigidbody* body_ = nullptr;
    std::mt19937 random_;
};
