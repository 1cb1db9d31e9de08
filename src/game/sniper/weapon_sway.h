// Tilts the weapon model against the camera's turning: a quick turn leans the weapon the other
// way, up to `maxrotate` degrees in the open view and a sixth of it in the scope view.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

class weaponSway : public engine::Component {
public:
    float maxrotate = 15.0f;  // degrees
    engine::Transform* myCamera = nullptr;  // replaced by the main camera's transform at start
    glm::vec3 originalLocalRot{0.0f};       // euler degrees before the first frame
    bool doaim = false;   // set by the rifle each frame: the scope view is up
    float speed = 2.0f;   // interpolation factor
    float smooth = 0.3f;  // interpolation factor
    float Ytilt = 0.0f, Xtilt = 0.0f;  // degrees
    float clamp = 15.0f;
    glm::vec3 prevRotation{0.0f};

    void Start() override;
    void LateUpdate() override;
};
