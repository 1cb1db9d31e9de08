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

namespace {

constexpr int kSegments = 8;  // around the axis: enough for a nav mesh of 0.4-unit cells
constexpr int kRings = 4;     // pole to pole; even, so the equator splits the two caps
constexpr int kRow = kSegments + 1;

// A unit sphere's points and the capsule's triangles, the same for every capsule. Rows run
// from the top pole down; the equator comes twice, once per cap, so the band between those two
// rows is the cylinder.
struct UnitCapsule {
    glm::vec3 points[(kRings + 2) * kRow];
    bool upper[(kRings + 2) * kRow];
    std::uint32_t indices[(kRings + 1) * kSegments * 6];

    UnitCapsule() {
        for (int row = 0; row <= kRings + 1; ++row) {
            const bool up = row <= kRings / 2;
            const float polar = glm::pi<float>() * static_cast<float>(up ? row : row - 1) / kRings;
            for (int seg = 0; seg <= kSegments; ++seg) {
                const float around = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
                points[row * kRow + seg] = {std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
                upper[row * kRow + seg] = up;
            }
        }
        std::uint32_t* out = indices;
        for (int row = 0; row <= kRings; ++row) {
            for (int seg = 0; seg < kSegments; ++seg) {
                const auto a = static_cast<std::uint32_t>(row * kRow + seg);
                const auto b = a + kRow;
                for (std::uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) *out++ = i;
            }
        }
    }
};

}  // namespace

// A level's nav-mesh input is thousands of trunk capsules: each is made on the stack and
// appended whole, not pushed a vertex at a time.
void AppendCapsule(TriangleMesh& out, const glm::mat4& frame, int axis, float radius, float halfCylinder) {
    static const UnitCapsule unit;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    glm::vec3 vertices[std::size(unit.points)];
    for (size_t i = 0; i < std::size(unit.points); ++i) {
        glm::vec3 p = radius * unit.points[i];
        p.y += unit.upper[i] ? halfCylinder : -halfCylinder;
        if (axis == 0) p = {p.y, -p.x, p.z};       // Y onto X
        else if (axis == 2) p = {p.x, -p.z, p.y};  // Y onto Z
        vertices[i] = glm::vec3(frame * glm::vec4(p, 1.0f));
    }
    std::uint32_t indices[std::size(unit.indices)];
    for (size_t i = 0; i < std::size(unit.indices); ++i) indices[i] = base + unit.indices[i];
    out.vertices.insert(out.vertices.end(), std::begin(vertices), std::end(vertices));
    out.indices.insert(out.indices.end(), std::begin(indices), std::end(indices));
}

}  // namespace engine::detail
