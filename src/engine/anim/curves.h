// The building blocks of procedural clips: keyframed curves (eased by the tweens' curves), sine oscillators,
// and the damping used by animator float parameters.
//
// A curve gives a 3-vector for a normalized clip time u in [0, 1]: euler angles in degrees
// (applied Z, then X, then Y, like Transform) for a rotation track, scene units for a position
// track. Values are offsets from the bone's rest pose.
#pragma once

#include <functional>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/ease.h"

namespace engine {

// One key of a keyframed curve. `ease` shapes the segment that ends at this key.
struct Key {
    float time;  // normalized clip time [Limit: 0..1]
    glm::vec3 value;
    Ease ease = Ease::InOutSine;
};

// offset + amplitude * sin(2 pi (cycles * u + phase)). Whole `cycles` loop seamlessly; phase in
// cycles (0.5 is half a period: the other leg).
struct Oscillator {
    glm::vec3 amplitude{0.0f};
    float phase = 0.0f;
    float cycles = 1.0f;
    glm::vec3 offset{0.0f};
};

// Keys in time order; before the first key the first value holds, after the last the last.
using Keyframes = std::vector<Key>;
// Any function of normalized time, for what the other shapes cannot say.
using CurveFunction = std::function<glm::vec3(float u)>;
// A rotation track's turn as a function of normalized time, applied as it stands (no round trip
// through euler angles). As a curve of values it reads as those angles.
using RotationFunction = std::function<glm::quat(float u)>;

using Curve = std::variant<Oscillator, Keyframes, CurveFunction, RotationFunction>;

glm::vec3 Evaluate(const Curve& curve, float u);
// The curve with its values multiplied by weight (a weaker copy for an additive layer).
Curve ScaleCurve(const Curve& curve, float weight);

// Critically damped approach of `current` to `target` within about `smoothTime` seconds over a
// step of `deltaTime` seconds; `velocity` carries between calls. Never overshoots; a step of 0
// changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine
