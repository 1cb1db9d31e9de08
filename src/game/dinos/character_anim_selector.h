// Drives a background person's animation (civilians, campers) from a set of flags: setting
// `_changeState` pushes all of them to the controller's bool parameters in the next frame;
// flags changed without it do nothing.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Animator;
}

class CharacterAnimSelector : public engine::Component {
public:
    bool run = false, walk = false, dead = false, idle = false, dancing = false, sitting = false, crouch = false,
         climbingRope = false, shoot = false, withGun = false, psycoRun = false, slowRun = false, sitOnRoad = false,
         yelling = false, talkingOnPhone = false, girlTalking = false, tellingSecret = false, hanging = false;
    bool _changeState = false;
    engine::Animator* _animator = nullptr;

    void Start() override;
    void Update() override;
    void ChangeState();
};
