// Components of the test scene (test_scene.h).
#pragma once

#include <string>

#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

// Drives the test scene from the input and records what happened. Keys 1-5 switch the colour
// tint, the damage tint, screen blood, the X-ray view of the sauropod and the scope camera.
class TestSceneProbe : public engine::Component {
public:
    engine::Transform* marker = nullptr;     // moved by the Horizontal / Vertical axes, 4 units/s
    engine::Transform* view = nullptr;       // turned by touch drags
    engine::Transform* muzzle = nullptr;     // each particle system on it and below emits one per shot
    engine::ImageEffect* effects[3] = {};    // tint, damage, blood; all off at start
    engine::Camera* scope = nullptr;
    std::vector<engine::Renderer*> xrayParts;  // take xraySkin while the X-ray view is on
    engine::MaterialPtr normalSkin, xraySkin;
    engine::GameObject* organ = nullptr;     // inside the body, shown with the X-ray view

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

// Sways a chain of bones (a neck) a few degrees about their rest poses.
class BoneSway : public engine::Component {
public:
    std::vector<engine::Transform*> bones;
    void Start() override;
    void Update() override;

private:
    std::vector<glm::quat> rest_;
};

// Draws a crosshair at the centre of the screen on the 2D overlay.
class OverlayCrosshair : public engine::Component {
public:
    void LateUpdate() override;
};
