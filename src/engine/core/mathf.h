// The small easing and angle steps components take each frame or fixed step.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine::mathf {

// From `a` toward `b` by the share `t`, taken within [0, 1] (a factor of several times the
// frame time never overshoots).
inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// From `from` toward `to` by at most `maxStep` (scene units); lands exactly on `to`.
inline glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length < 1e-6f) return to;
    return from + d / length * maxStep;
}

// The signed difference of two euler angles in degrees, in (-180, 180]: a turn through 0/360 is
// a small turn, not a jolt of the whole circle.
inline float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace engine::mathf
