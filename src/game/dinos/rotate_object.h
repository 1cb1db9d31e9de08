// Spins its object in its own space about its up axis: an upright object turns about the
// vertical at `RoteationSpeed` degrees per second.
#pragma once

#include "engine/core/component.h"

class RotateObject : public engine::Component {
public:
    float RoteationSpeed = 90.0f;  // degrees per second

    void Update() override;
};
