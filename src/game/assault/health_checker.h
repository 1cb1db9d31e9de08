// A trigger drain for a protected object: while a biting dinosaur (a collider on layer 10 whose
// dinosaur is in state Attack) stays in this object's trigger during play, the health bar it
// watches empties slowly, and the level fails once the bar is at 0.05 or below.
//
// The drain keeps its own value and acts on the bar alone; the player's health is not touched.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Collider;
class Image;
}  // namespace engine

class HealthChecker : public engine::Component {
public:
    float mf_Healthval = 1.0f;
    engine::Image* im_HealthBar = nullptr;  // fill amount 0..1
    std::string lostReason;                 // the level-failed screen's reason when the bar runs out

    static constexpr float kFailAt = 0.05f;  // fill amount

    void OnTriggerStay(engine::Collider* other) override;
};

// Whether `other` bites: play is on, it is on the biting layer, and the dinosaur above it attacks.
bool IsBiting(const engine::Collider* other);
