// Motion simulated in fixed physics steps (50 a second) shown at the frame rate: a frame is drawn
// between two steps, so a moving object is shown at the point between its last two step poses
// that the frame's time has reached. Without it a bullet chased at 60 frames a second would
// stand still every sixth frame.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/time.h"

// How far this frame's time lies past the last fixed step, as a fraction of a step: 0..1.
inline float FixedStepBlend() {
    const float step = engine::Time::fixedDeltaTime;
    if (step <= 0.0f) return 1.0f;
    return std::clamp((engine::Time::time - engine::Time::fixedTime) / step, 0.0f, 1.0f);
}

// A point simulated in fixed steps: Step() in the fixed step, Shown() for the frame.
struct SteppedPoint {
    glm::vec3 previous{0.0f};
    glm::vec3 current{0.0f};

    void Reset(glm::vec3 at) { previous = current = at; }
    void Step(glm::vec3 to) {
        previous = current;
        current = to;
    }
    // Moves both poses (an outside displacement, such as a parent carrying the object).
    void Shift(glm::vec3 by) {
        previous += by;
        current += by;
    }
    glm::vec3 Shown() const { return glm::mix(previous, current, FixedStepBlend()); }
};
