// Walks the assault player rig from one wave position to the next: turns it along the target's
// orientation and glides it there at a speed that builds up to 4 units per second, then reports
// `mb_Reached`, flashes the screen and slides the play area back in.
#pragma once

#include "engine/core/component.h"

class AssaultMovement : public engine::Component {
public:
    static inline AssaultMovement* _instance = nullptr;
    engine::Transform* mt_MovetoPos = nullptr;    // target position and orientation
    engine::GameObject* mg_CurrentPlayer = nullptr;  // the player rig
    bool mb_Reached = true;
    float _dist = 0.0f;
    float _speed = 0.0f;  // units per second; kept between glides
    engine::GameObject* _cam = nullptr;  // the first child of the rig's first child

    void Awake() override;
    void OnDestroy() override;

    void MovetoNextWavePos();
    void Take_Rotation();
    void MovetoPos();
    void Retry();

    const engine::MethodTable& methods() const override;
};
