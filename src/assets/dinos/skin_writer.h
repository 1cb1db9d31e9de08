// Writes a skinned mesh piece by piece: lofted tubes (body, tail, limbs) whose rings follow a
// centre line and carry per-ring bone weights, sheets (sails, wing membranes), and rigid parts
// made with MeshBuilder (horns, claws, plates) bound whole to one bone. Triangles are wound to
// face away from a point given with them, whatever order the code lists the corners in.
// Tubes carry UVs for a tiling hide (u along the tube, v round it); every other vertex sits at
// UV (0, 0), a scale's flat crown in the hide textures, so parts take no pattern from them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh.h"

namespace content {

// Up to four bones and weights; Add merges a bone already present.
struct BoneWeights {
    glm::uvec4 index{0u};
    glm::vec4 weight{0.0f};

    static BoneWeights One(int bone);
    BoneWeights& Add(int bone, float w);
    BoneWeights Normalized() const;
    static BoneWeights Mix(const BoneWeights& a, const BoneWeights& b, float t);
};

// One ring of a lofted tube: an ellipse of half sizes rx (along `side`) and ry (along `up`)
// around `center` shifted by `drop` along `up`.
struct LoftRing {
    glm::vec3 center{0.0f};
    glm::vec3 side{1, 0, 0}, up{0, 1, 0};
    float rx = 1.0f, ry = 1.0f, drop = 0.0f;
    float along = 0.0f;  // arc length from the start of its tube, scene units
    BoneWeights weights;
};

// Colour of a tube's vertex: ring, position and outward normal.
using SurfaceColor = std::function<glm::vec4(const LoftRing&, glm::vec3 position, glm::vec3 normal)>;

class SkinWriter {
public:
    explicit SkinWriter(std::string name);

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec4 color, const BoneWeights& w, glm::vec2 uv = {0, 0});
    // Wound so that the face's normal points away from `inside`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 inside);
    // Wound so that the face's normal points along `outward`.
    void TriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward);

    // A closed tube through the rings (`sides` vertices each, the seam doubled so UVs wrap),
    // capped at either end with a point. UVs: v = turn x `tilesAround` (a whole number, so the
    // hide meets itself at the seam); u grows along the tube by the same tiles per unit as the
    // ring's girth gives v, so tiles stay square, finer where the tube is thin.
    void Tube(const std::vector<LoftRing>& rings, int sides, const SurfaceColor& color, bool capStart, bool capEnd,
              float tilesAround = 0.0f);
    // A rigid part: every vertex of `part` through `m`, bound to `bone`; colours kept, or from `tint`.
    void Rigid(const engine::Mesh& part, const glm::mat4& m, int bone,
               const std::function<glm::vec4(glm::vec3 local, glm::vec4 own)>& tint = {});

    // The mesh with its bind poses (one per bone, mesh space to bone space at rest).
    engine::MeshPtr Finish(std::vector<glm::mat4> bindPoses);

private:
    engine::MeshPtr mesh_;
};

// A point of a centre line: the ring there (see LoftRing), and the bone that carries the
// stretch to the next point.
struct LoftKey {
    glm::vec3 p;
    float rx, ry, drop;
    int bone;
};
// Rings through the keys on a smooth curve, about `spacing` apart (at least two a stretch). Each
// stretch is skinned to its bone, blending linearly toward the neighbouring stretches' bones
// across the joints; `before` is the bone above the first stretch (a limb's parent), -1 for
// none. `keyAlong`, when given, receives each key's arc length. Frame them with FrameRings.
std::vector<LoftRing> LoftRings(const std::vector<LoftKey>& keys, float spacing, int before, std::vector<float>* keyAlong = nullptr);
// Frames for rings along a centre line: side and up square to the tangent (smoothed over a few
// rings), up as near to `upHint` as the tangent allows.
void FrameRings(std::vector<LoftRing>& rings, glm::vec3 upHint);
// The shortest rotation turning direction `from` onto `to`.
glm::quat RotationBetween(glm::vec3 from, glm::vec3 to);
// A rotation matrix turning +Y onto `direction`.
glm::mat4 AlignY(glm::vec3 direction);

}  // namespace content
