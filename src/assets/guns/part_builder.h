// Low-poly solids for rifle parts, written straight into a mesh: side profiles extruded across
// the gun with chamfered edges (stocks, grips, receivers, magazines), solids of revolution about
// the bore axis (barrels, scopes, muzzle devices), and plain boxes. Normals are smooth where a
// surface turns gently and hard at corners, so a few hundred triangles still shade as rounded.
//
// Gun space: +Z toward the muzzle, +Y up, +X to the gun's right; scene units are metres.
// UVs are planar by the face's main axis (u along the gun wherever possible), so a tiling
// texture (wood grain, camouflage) runs lengthwise.
//
//   PartBuilder b("Stock");
//   b.Extrude(profile, 0.022f, 0.006f, walnut);      // profile: (z, y) points around the outline
//   b.SetTransform(glm::translate(glm::mat4(1), {0, 0, 0.1f}));
//   b.Lathe({{0, 0}, {0, 0.011f}, {0.6f, 0.009f}, {0.6f, 0}}, 10, steel);
//   engine::MeshPtr mesh = b.Build();
#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace content {

class PartBuilder {
public:
    explicit PartBuilder(std::string name);

    // Applies to the solids added after it.
    PartBuilder& SetTransform(const glm::mat4& m);
    // The outline (z, y) in either winding, simple (not self-crossing), concave allowed,
    // extruded from x = -halfWidth to +halfWidth. `bevel` chamfers the rim [Limit: < halfWidth].
    PartBuilder& Extrude(std::span<const glm::vec2> outline, float halfWidth, float bevel, glm::vec4 color);
    // Revolves rings (z, radius) about +Z, in order from back to front. A ring of radius 0 closes
    // the solid there; consecutive rings at one z make a flat shoulder.
    PartBuilder& Lathe(std::span<const glm::vec2> rings, int segments, glm::vec4 color);
    PartBuilder& Box(glm::vec3 center, glm::vec3 size, float bevel, glm::vec4 color);

    // Adds a baked sheen to the vertex colours added so far: surfaces facing up brighten and
    // those facing down darken, by `strength` (0 none, 1 strong, chrome-like).
    PartBuilder& Sheen(float strength);

    size_t vertexCount() const;
    engine::MeshPtr Build();

private:
    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec4 color);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    engine::MeshPtr mesh_;
    glm::mat4 transform_{1.0f};
    glm::mat3 normalMatrix_{1.0f};
    size_t sheenFrom_ = 0;
};

// A rounded outline helper: the points of an arc about `center` from angle a0 to a1 (degrees,
// 0 along +z, 90 along +y) with `steps` segments, appended to `out`.
void AppendArc(std::vector<glm::vec2>& out, glm::vec2 center, float radius, float a0, float a1, int steps);

}  // namespace content
