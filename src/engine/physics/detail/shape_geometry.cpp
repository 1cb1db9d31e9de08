#include "engine/physics/detail/shape_geometry.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace engine::detail {

glm::mat4 ShapeFrame(const Transform& transform, glm::vec3 offset) {
    const glm::quat rotation = transform.rotation();
    return glm::translate(glm::mat4(1.0f), transform.position() + rotation * offset) * glm::mat4_cast(rotation);
}

void AppendBox(TriangleMesh& out, const glm::mat4& frame, glm::vec3 h) {
    TriangleMesh box;
    for (int i = 0; i < 8; ++i) box.vertices.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    // Counter-clockwise seen from outside: -X, +X, -Y, +Y, -Z, +Z.
    box.indices = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                   2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    out.Append(box, frame);
}

void AppendCapsule(TriangleMesh& out, const glm::mat4& frame, int axis, float radius, float halfCylinder) {
    constexpr int kSegments = 12;  // around the axis
    constexpr int kRings = 6;      // pole to pole; even, so the equator splits the two caps
    constexpr int kRow = kSegments + 1;
    TriangleMesh capsule;
    // Rows from the top pole down; the equator comes twice, once per cap, so the band between
    // those two rows is the cylinder.
    for (int row = 0; row <= kRings + 1; ++row) {
        const bool upper = row <= kRings / 2;
        const float polar = glm::pi<float>() * (upper ? row : row - 1) / kRings;
        const float shift = upper ? halfCylinder : -halfCylinder;
        for (int seg = 0; seg <= kSegments; ++seg) {
            const float around = glm::two_pi<float>() * seg / kSegments;
            glm::vec3 p(radius * std::sin(polar) * std::cos(around), radius * std::cos(polar) + shift,
                        radius * std::sin(polar) * std::sin(around));
            if (axis == 0) p = {p.y, -p.x, p.z};       // Y onto X
            else if (axis == 2) p = {p.x, -p.z, p.y};  // Y onto Z
            capsule.vertices.push_back(p);
        }
    }
    for (int row = 0; row <= kRings; ++row) {
        for (int seg = 0; seg < kSegments; ++seg) {
            const auto a = static_cast<std::uint32_t>(row * kRow + seg);
            const auto b = a + kRow;
            capsule.indices.insert(capsule.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    out.Append(capsule, frame);
}

}  // namespace engine::detail
