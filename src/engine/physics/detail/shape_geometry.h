// Triangles for the surfaces of primitive shapes, for navigation builds.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/triangle_mesh.h"

namespace engine {
class Transform;
}

namespace engine::detail {

// The transform's pose without scale, with the shape's offset: the frame primitive shapes are
// built in (their sizes carry the scale).
glm::mat4 ShapeFrame(const Transform& transform, glm::vec3 offset);

void AppendBox(TriangleMesh& out, const glm::mat4& frame, glm::vec3 halfExtents);
// A capsule along local `axis` (0 X, 1 Y, 2 Z); halfCylinder 0 gives a sphere.
void AppendCapsule(TriangleMesh& out, const glm::mat4& frame, int axis, float radius, float halfCylinder);

}  // namespace engine::detail
