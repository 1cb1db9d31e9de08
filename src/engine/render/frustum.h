// A view-projection's frustum as six planes, and the tests of a box and a sphere against it.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace engine {

using Planes = std::array<glm::vec4, 6>;

// The six planes of a view-projection's frustum, normals pointing inward.
inline Planes FrustumPlanes(const glm::mat4& m) {
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    Planes p = {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
    return p;
}

// False only when the box lies wholly outside one of the planes.
inline bool BoxInFrustum(const Planes& planes, const Bounds& b) {
    for (const glm::vec4& p : planes) {
        glm::vec3 n(p);
        float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w < -reach) return false;
    }
    return true;
}

// False only when the sphere lies wholly outside one of the planes.
inline bool SphereInFrustum(const Planes& planes, glm::vec3 center, float radius) {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace engine
