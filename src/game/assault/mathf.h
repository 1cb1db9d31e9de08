// The easing steps the assault components take each frame or fixed step.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace mathf {

// From `a` toward `b` by the share `t`, taken within [0, 1] (a factor of several times the
// frame time never overshoots).
inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// From `from` toward `to` by at most `maxStep` (scene units); lands exactly on `to`.
inline glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

}  // namespace mathf
