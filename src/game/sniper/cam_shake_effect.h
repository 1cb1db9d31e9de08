// Shakes a target object (the player's camera rig) with one of eight preset position shakes, at
// most once a second: a request within the second after a shake is dropped, not queued.
#pragma once

#include "engine/core/component.h"

class CamShakeEffect : public engine::Component {
public:
    static inline CamShakeEffect* myScript = nullptr;
    static constexpr float kLockSeconds = 1.0f;

    engine::GameObject* TargetPlayer = nullptr;
    bool Is_ReadyToShake = true;

    void Awake() override;
    void OnDestroy() override;

    // Preset 1..8; any other value shakes nothing but still takes the one-second lock.
    void CallEffect(int Count);
    void MakeReady();

    const engine::MethodTable& methods() const override;
};
