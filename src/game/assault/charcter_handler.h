// A trigger drain for a protected character: while a biting dinosaur (a collider on layer 10 whose
// dinosaur is in state Attack) stays in this object's trigger during play, the character's health
// bar empties (about ten seconds of biting empty a full bar), blood shows on the screen and
// sprays from the character every second; at 0 the character plays its death ("Animval" 100 on
// its own Animator), the biting dinosaur stands still, and the level fails 1.5 s later.
//
// The drain keeps its own value and acts on the bar alone; the player's health is not touched.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
class Image;
}  // namespace engine

class CharcterHandler : public engine::Component {
public:
    float mf_Healthval = 1.0f;
    engine::Image* im_HealthBar = nullptr;    // fill amount 0..1
    std::string lostReason;                    // the level-failed screen's reason at his death
    engine::GameObject* mg_BloodProj = nullptr;  // blood on the screen
    engine::GameObject* mg_BloodPart = nullptr;  // carries the blood spray's particle system
    engine::Ref<engine::Collider> _col;        // the last collider that bit
    bool _isdone = false;                      // the blood routine was started

    static constexpr float kDeathToFail = 1.5f;  // seconds

    void Update() override;
    void OnTriggerStay(engine::Collider* other) override;

private:
    engine::Routine BloodEffect(float delay);
};
