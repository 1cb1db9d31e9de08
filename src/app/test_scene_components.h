// Components of the test scene (test_scene.h).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"

// Drives the test scene from the input and records what happened.
class TestSceneProbe : public engine::Component {
public:
    engine::Transform* marker = nullptr;     // moved by the Horizontal / Vertical axes, 4 units/s
    engine::Transform* view = nullptr;       // turned by touch drags
    engine::ParticleSystem* muzzle = nullptr;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    std::string State() const;

private:
    int shots_ = 0;
    int rolls_ = 0;
    int touches_ = 0;
    int pauses_ = 0;
    float yaw_ = 0.0f;
};

// Draws a crosshair at the centre of the screen on the 2D overlay.
class OverlayCrosshair : public engine::Component {
public:
    void LateUpdate() override;
};
