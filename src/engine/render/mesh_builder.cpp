/*
 * Appends primitives to a single mesh, baking the current transform into each vertex as it is
 * added. The shapes go through Vertex, which returns the new vertex's index, and Triangle, which
 * settles the winding from the corner normals, so a shape must give outward normals but may list
 * corners in either order. Build runs MarkModified and returns the builder's own mesh, not a copy:
 * primitives added later would change what the caller holds.
 */
#include "engine/render/mesh_builder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

MeshBuilder::MeshBuilder(std::string name) : mesh_(std::make_shared<Mesh>(std::move(name))) {}

MeshBuilder& MeshBuilder::SetTransform(const glm::mat4& m) {
    transform_ = m;
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: with scale
    // (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before Vertex normalizes it. The matrix
    // must be invertible, so no axis may be scaled to zero.
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
    return *this;
}

std::uint32_t MeshBuilder::Vertex(glm::vec3 p, glm::vec3 n, glm::vec4 color, glm::vec2 uv) {
    mesh_->vertices.push_back(glm::vec3(transform_ * glm::vec4(p, 1.0f)));
    mesh_->normals.push_back(glm::normalize(normalMatrix_ * n));
    mesh_->colors.push_back(color);
    mesh_->uv.push_back(uv);
    return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh_->vertices;
    const auto& n = mesh_->normals;
    glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    // A face pointing against the sum of its corner normals gets two corners swapped. Positions
    // and normals are both transformed by now, so a mirroring transform also comes out facing
    // outward.
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
}

MeshBuilder& MeshBuilder::Box(glm::vec3 center, glm::vec3 size, glm::vec4 color) {
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            // u and w are the half-edges along the other two axes: for axis 1 (Y), u runs along Z
            // and w along X. Each face has four vertices of its own, because corners shared
            // between faces could not hold three different normals.
            glm::vec3 u(0.0f), w(0.0f);
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            w[(axis + 2) % 3] = h[(axis + 2) % 3];
            glm::vec3 c = center + n * h[axis];
            std::uint32_t a = Vertex(c - u - w, n, color, {0, 0}), b = Vertex(c + u - w, n, color, {1, 0});
            std::uint32_t d = Vertex(c + u + w, n, color, {1, 1}), e = Vertex(c - u + w, n, color, {0, 1});
            Triangle(a, b, d);
            Triangle(a, d, e);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(glm::vec3 center, float radius, glm::vec4 color, int segments, int rings) {
    std::uint32_t first = static_cast<std::uint32_t>(mesh_->vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's positions with a texture u of 1 instead of 0, so
        // the texture wraps cleanly. The default 16 segments and 10 rings give 17 x 11 = 187
        // vertices.
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            Vertex(center + n * radius, n, color, {static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    auto at = [&](int r, int s) { return first + static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // At a pole a whole row of vertices sits on one point, so one half of each quad there
            // has no area. The first ring skips this half and the last ring skips the other.
            if (r > 0) Triangle(at(r, s), at(r + 1, s), at(r, s + 1));
            if (r < rings - 1) Triangle(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(glm::vec3 base, float radius, float height, glm::vec4 color, int segments) {
    std::uint32_t first = static_cast<std::uint32_t>(mesh_->vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float t = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        glm::vec3 n(std::cos(t), 0.0f, std::sin(t));
        Vertex(base + n * radius, n, color);
        Vertex(base + n * radius + glm::vec3(0, height, 0), n, color);
    }
    for (int s = 0; s < segments; ++s) {
        // Side vertices come in bottom and top pairs: a and a + 1 are one column, a + 2 and a + 3
        // the next.
        std::uint32_t a = first + 2 * s;
        Triangle(a, a + 2, a + 1);
        Triangle(a + 1, a + 2, a + 3);
    }
    // The caps repeat the rim with vertices of their own, since their normals point along Y. The
    // sign of the normal comes from y > 0, which relies on a positive height.
    for (float y : {0.0f, height}) {
        glm::vec3 n(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        std::uint32_t c = Vertex(base + glm::vec3(0, y, 0), n, color);
        std::uint32_t ring = static_cast<std::uint32_t>(mesh_->vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float t = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            Vertex(base + glm::vec3(std::cos(t) * radius, y, std::sin(t) * radius), n, color);
        }
        for (int s = 0; s < segments; ++s) Triangle(c, ring + s, ring + s + 1);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cone(glm::vec3 base, float radius, float height, glm::vec4 color, int segments, bool capped) {
    // The Y part of the outward normal. With radius 1 and height 2 the side runs (-1, 2) from rim
    // to tip, and the normal (1, 0.5) is perpendicular to it: -1 + 1 = 0. The height must not be
    // zero.
    float slope = radius / height;
    for (int s = 0; s < segments; ++s) {  // one flat face per segment: a faceted, low-poly look
        float t0 = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        float t1 = glm::two_pi<float>() * static_cast<float>(s + 1) / static_cast<float>(segments);
        float tm = (t0 + t1) * 0.5f;
        glm::vec3 n = glm::normalize(glm::vec3(std::cos(tm), slope, std::sin(tm)));
        std::uint32_t a = Vertex(base + glm::vec3(std::cos(t0), 0, std::sin(t0)) * radius, n, color);
        std::uint32_t b = Vertex(base + glm::vec3(std::cos(t1), 0, std::sin(t1)) * radius, n, color);
        std::uint32_t tip = Vertex(base + glm::vec3(0, height, 0), n, color);
        Triangle(a, b, tip);
    }
    if (!capped) return *this;
    std::uint32_t c = Vertex(base, {0, -1, 0}, color);
    std::uint32_t ring = static_cast<std::uint32_t>(mesh_->vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float t = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        Vertex(base + glm::vec3(std::cos(t), 0, std::sin(t)) * radius, {0, -1, 0}, color);
    }
    for (int s = 0; s < segments; ++s) Triangle(c, ring + s, ring + s + 1);
    return *this;
}

MeshBuilder& MeshBuilder::Plane(glm::vec3 center, glm::vec2 size, glm::vec4 color) {
    glm::vec3 n(0, 1, 0), hx(size.x * 0.5f, 0, 0), hz(0, 0, size.y * 0.5f);
    std::uint32_t a = Vertex(center - hx - hz, n, color, {0, 1}), b = Vertex(center + hx - hz, n, color, {1, 1});
    std::uint32_t c = Vertex(center + hx + hz, n, color, {1, 0}), d = Vertex(center - hx + hz, n, color, {0, 0});
    Triangle(a, b, c);
    Triangle(a, c, d);
    return *this;
}

MeshBuilder& MeshBuilder::HeightGrid(glm::vec2 size, glm::ivec2 cells, const std::function<float(float, float)>& height,
                                     const std::function<glm::vec4(glm::vec3, glm::vec3)>& color) {
    std::uint32_t first = static_cast<std::uint32_t>(mesh_->vertices.size());
    glm::vec2 step = size / glm::vec2(cells);
    for (int z = 0; z <= cells.y; ++z)
        for (int x = 0; x <= cells.x; ++x) {
            float px = -size.x * 0.5f + x * step.x, pz = -size.y * 0.5f + z * step.y;
            // The normal comes from height differences half a cell to each side, using the smaller
            // cell edge. At the border this samples outside the grid, so `height` must give values
            // there too.
            float e = 0.5f * std::min(step.x, step.y);
            glm::vec3 n = glm::normalize(glm::vec3(height(px - e, pz) - height(px + e, pz), 2.0f * e, height(px, pz - e) - height(px, pz + e)));
            glm::vec3 p(px, height(px, pz), pz);
            Vertex(p, n, color(p, n), {static_cast<float>(x) / cells.x, static_cast<float>(z) / cells.y});
        }
    auto at = [&](int x, int z) { return first + static_cast<std::uint32_t>(z * (cells.x + 1) + x); };
    for (int z = 0; z < cells.y; ++z)
        for (int x = 0; x < cells.x; ++x) {
            Triangle(at(x, z), at(x + 1, z), at(x + 1, z + 1));
            Triangle(at(x, z), at(x + 1, z + 1), at(x, z + 1));
        }
    return *this;
}

MeshPtr MeshBuilder::Build() {
    mesh_->MarkModified();
    return mesh_;
}

}  // namespace engine
