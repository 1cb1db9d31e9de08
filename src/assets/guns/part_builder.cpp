/*
 * Builds a mesh from simple solids, adding vertices and triangles to one set of arrays. Extrude
 * and Lathe work out points and normals in local space; Vertex transforms and stores them, and
 * Triangle then uses the stored normals to decide the winding. Box is an Extrude with a prepared
 * outline. Order matters: SetTransform affects only what is added later, while Sheen recolours
 * only what was added since the previous Sheen.
 */
#include "assets/guns/part_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace content {

namespace {

// Neighbouring faces closer than this (cosine of ~40 degrees) share a smooth normal.
constexpr float kSmoothCos = 0.76f;

// Shoelace sum, positive for a counter-clockwise outline: the unit square walked from (0,0)
// through (1,0) gives 1, and walked the other way gives -1.
float SignedArea(std::span<const glm::vec2> p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Needs a, b, c counter-clockwise. The tests are strict, so a point on an edge or at a corner does
// not count as inside and does not block an ear.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) > 0.0f && Cross(c - b, p - b) > 0.0f && Cross(a - c, p - c) > 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon; indices into `p`.
std::vector<std::uint32_t> Triangulate(std::span<const glm::vec2> p) {
    std::vector<std::uint32_t> left(p.size()), out;
    for (size_t i = 0; i < p.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
    size_t guard = 0;
    while (left.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            glm::vec2 a = p[ia], b = p[ib], c = p[ic];
            // A flat corner is passed over, not removed; it can still become an ear once a
            // neighbour has been clipped.
            if (Cross(b - a, c - b) <= 1e-12f) continue;  // reflex or flat
            bool empty = true;
            for (std::uint32_t j : left) {
                if (j != ia && j != ib && j != ic && InTriangle(p[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: fan the rest
    }
    // Also emits the last triangle of a normal run: five points give two ears and then this one,
    // three in all.
    for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

// Outward normal of the edge a->b of a counter-clockwise outline.
glm::vec2 EdgeNormal(glm::vec2 a, glm::vec2 b) {
    // Outward is to the right of the direction of travel, so a bottom edge running along (1, 0)
    // gets (0, -1).
    glm::vec2 d = b - a;
    float len = glm::length(d);
    return len > 0.0f ? glm::vec2(d.y, -d.x) / len : glm::vec2(0.0f, 1.0f);
}

// The outline moved inward by `by` along the mitred corner normals (limited at sharp corners).
std::vector<glm::vec2> Inset(std::span<const glm::vec2> p, float by) {
    std::vector<glm::vec2> out(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        glm::vec2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
        glm::vec2 n0 = EdgeNormal(prev, p[i]), n1 = EdgeNormal(p[i], next);
        glm::vec2 m = n0 + n1;
        float ml = glm::length(m);
        // The two normals cancel where the outline doubles back, so there is no mitre direction to
        // divide by; the first edge's normal is used alone.
        if (ml < 1e-5f) {
            out[i] = p[i] - n0 * by;
            continue;
        }
        m /= ml;
        // Dividing by the cosine keeps the edges, not the corner, at distance `by`. A square
        // corner has cosine 0.707, so an inset of 0.01 moves it 0.0141 diagonally, which is 0.01
        // from each edge. The 2.5 cap takes over below cosine 0.4.
        float scale = std::min(1.0f / std::max(glm::dot(m, n0), 0.35f), 2.5f);
        out[i] = p[i] - m * by * scale;
    }
    return out;
}

}  // namespace

// Both ends are included, so 0 to 90 in 3 steps adds 0, 30, 60 and 90 degrees. `steps` is a
// divisor and must be at least 1.
void AppendArc(std::vector<glm::vec2>& out, glm::vec2 center, float radius, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = glm::radians(a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps));
        out.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
}

PartBuilder::PartBuilder(std::string name) : mesh_(std::make_shared<engine::Mesh>(std::move(name))) {}

PartBuilder& PartBuilder::SetTransform(const glm::mat4& m) {
    transform_ = m;
    // The inverse transpose keeps normals perpendicular under uneven scaling; it needs an
    // invertible matrix.
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
    return *this;
}

size_t PartBuilder::vertexCount() const { return mesh_->vertices.size(); }

std::uint32_t PartBuilder::Vertex(glm::vec3 p, glm::vec3 n, glm::vec4 color) {
    glm::vec3 world = glm::vec3(transform_ * glm::vec4(p, 1.0f));
    glm::vec3 normal = glm::normalize(normalMatrix_ * n);
    glm::vec3 a = glm::abs(normal);
    // The axis is picked after the transform, so the texture follows the gun's axes even on a
    // rotated part.
    glm::vec2 uv = a.x >= a.y && a.x >= a.z ? glm::vec2(world.z, world.y)
                 : a.y >= a.z              ? glm::vec2(world.z, world.x)
                                           : glm::vec2(world.x, world.y);
    mesh_->vertices.push_back(world);
    mesh_->normals.push_back(normal);
    mesh_->colors.push_back(color);
    mesh_->uv.push_back(uv);
    return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
}

void PartBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh_->vertices;
    const auto& n = mesh_->normals;
    glm::vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    // The test is on a squared length, so it drops triangles with an area below about 5e-8. Their
    // vertices stay in the mesh.
    if (glm::dot(face, face) < 1e-14f) return;  // collapsed (a pole of a lathe)
    // Flips the winding to agree with the normals, so callers may pass corners in either order,
    // also under a mirroring transform.
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
}

PartBuilder& PartBuilder::Extrude(std::span<const glm::vec2> outline, float halfWidth, float bevel, glm::vec4 color) {
    if (outline.size() < 3) return *this;
    std::vector<glm::vec2> p(outline.begin(), outline.end());
    // Triangulate and EdgeNormal both assume a counter-clockwise outline.
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    // Leaves some flat band between the chamfers: a half width of 0.01 with a bevel of 0.02 is cut
    // to 0.009, so the band runs from -0.001 to 0.001.
    bevel = std::clamp(bevel, 0.0f, halfWidth * 0.9f);
    const size_t n = p.size();
    std::vector<glm::vec2> inner = bevel > 0.0f ? Inset(p, bevel) : p;
    auto at = [](glm::vec2 q, float x) { return glm::vec3(x, q.y, q.x); };

    // Caps at both sides.
    std::vector<std::uint32_t> tris = Triangulate(inner);
    // Each cap has its own vertices with a straight sideways normal, which keeps its border hard
    // against the rim. Both use the same index list, and Triangle turns one of them round.
    for (float side : {-1.0f, 1.0f}) {
        std::uint32_t first = static_cast<std::uint32_t>(mesh_->vertices.size());
        for (const glm::vec2& q : inner) Vertex(at(q, side * halfWidth), {side, 0, 0}, color);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) Triangle(first + tris[t], first + tris[t + 1], first + tris[t + 2]);
    }

    // The rim: chamfer, band, chamfer; each edge its own quads, normals shared with a neighbour
    // edge that turns gently.
    std::vector<glm::vec2> en(n);
    for (size_t i = 0; i < n; ++i) en[i] = EdgeNormal(p[i], p[(i + 1) % n]);
    auto cornerNormal = [&](size_t edge, size_t vertex) {
        // Edge e runs from point e to e + 1, so its start is shared with the previous edge and its
        // end with the next. A 30 degree turn (cosine 0.87) is blended; a 45 degree one (0.71)
        // stays hard.
        size_t other = vertex == edge ? (edge + n - 1) % n : (edge + 1) % n;
        glm::vec2 m = en[edge];
        if (glm::dot(en[edge], en[other]) > kSmoothCos) m = glm::normalize(en[edge] + en[other]);
        return m;
    };
    // For half width 0.02 and bevel 0.005 these are -0.02, -0.015, 0.015 and 0.02. The outer two
    // pair with the inset outline, the middle two with the full one.
    const float xs[4] = {-halfWidth, -halfWidth + bevel, halfWidth - bevel, halfWidth};
    for (size_t e = 0; e < n; ++e) {
        size_t i0 = e, i1 = (e + 1) % n;
        glm::vec2 m0 = cornerNormal(e, i0), m1 = cornerNormal(e, i1);
        for (int s = 0; s < 3; ++s) {
            // Without a bevel the chamfer strips would have no width, so only the band is built.
            if (bevel <= 0.0f && s != 1) continue;
            auto ring = [&](int k, size_t i) { return (k == 0 || k == 3) ? inner[i] : p[i]; };
            auto normal = [&](int k, glm::vec2 m) {
                glm::vec3 band(0.0f, m.y, m.x);
                if (s == 1) return band;
                return glm::normalize(band + glm::vec3(k < 2 ? -0.8f : 0.8f, 0, 0));
            };
            int k0 = s, k1 = s + 1;
            std::uint32_t a = Vertex(at(ring(k0, i0), xs[k0]), normal(k0, m0), color);
            std::uint32_t b = Vertex(at(ring(k0, i1), xs[k0]), normal(k0, m1), color);
            std::uint32_t c = Vertex(at(ring(k1, i1), xs[k1]), normal(k1, m1), color);
            std::uint32_t d = Vertex(at(ring(k1, i0), xs[k1]), normal(k1, m0), color);
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
    }
    return *this;
}

PartBuilder& PartBuilder::Lathe(std::span<const glm::vec2> rings, int segments, glm::vec4 color) {
    if (rings.size() < 2 || segments < 3) return *this;
    const size_t n = rings.size();
    // Profile normals per segment, in (axial, radial).
    std::vector<glm::vec2> sn(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        glm::vec2 d = rings[i + 1] - rings[i];
        float len = glm::length(d);
        // Points outward only if the rings run from back to front. In the opposite order the
        // normals turn inward, and Triangle would wind the faces to match them.
        sn[i] = len > 0.0f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0.0f, 1.0f);
    }
    auto ringNormal = [&](size_t seg, size_t ring) {
        glm::vec2 m = sn[seg];
        if (ring == seg && seg > 0 && glm::dot(sn[seg], sn[seg - 1]) > kSmoothCos) m = glm::normalize(sn[seg] + sn[seg - 1]);
        if (ring == seg + 1 && seg + 1 < sn.size() && glm::dot(sn[seg], sn[seg + 1]) > kSmoothCos) m = glm::normalize(sn[seg] + sn[seg + 1]);
        return m;
    };
    for (size_t seg = 0; seg + 1 < n; ++seg) {
        std::uint32_t first = static_cast<std::uint32_t>(mesh_->vertices.size());
        glm::vec2 m0 = ringNormal(seg, seg), m1 = ringNormal(seg, seg + 1);
        // One extra column repeats the first angle, so the strip closes without wrapping indices:
        // 8 segments give 9 columns. The eighth-turn offset makes a 4-segment lathe stand with its
        // sides level and upright.
        for (int s = 0; s <= segments; ++s) {
            float t = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments) + glm::quarter_pi<float>();
            glm::vec2 dir(std::cos(t), std::sin(t));
            for (int k = 0; k < 2; ++k) {
                glm::vec2 r = rings[seg + k];
                glm::vec2 m = k == 0 ? m0 : m1;
                Vertex({dir.x * r.y, dir.y * r.y, r.x}, {dir.x * m.y, dir.y * m.y, m.x}, color);
            }
        }
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = first + 2 * s, b = a + 1, c = a + 3, d = a + 2;
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
    }
    return *this;
}

PartBuilder& PartBuilder::Box(glm::vec3 center, glm::vec3 size, float bevel, glm::vec4 color) {
    glm::vec3 h = size * 0.5f;
    // Only y and z are limited here; Extrude limits the chamfer across x. For size (0.01, 0.04,
    // 0.1) and bevel 0.01, the corners are cut by 0.009 but the rim by 0.0045.
    bevel = std::min({bevel, h.y * 0.45f, h.z * 0.45f});
    // The outline's corners are cut by the bevel too, so every edge of the box is chamfered.
    const float lo = center.z - h.z, hi = center.z + h.z, bottom = center.y - h.y, top = center.y + h.y, b = bevel;
    std::vector<glm::vec2> outline;
    if (b > 0.0f)
        outline = {{lo + b, bottom}, {hi - b, bottom}, {hi, bottom + b}, {hi, top - b}, {hi - b, top}, {lo + b, top}, {lo, top - b}, {lo, bottom + b}};
    else
        outline = {{lo, bottom}, {hi, bottom}, {hi, top}, {lo, top}};
    glm::mat4 keep = transform_;
    // The outline already holds the y and z centre, so only x is shifted, inside the caller's
    // transform, which is put back afterwards.
    SetTransform(keep * glm::translate(glm::mat4(1.0f), {center.x, 0.0f, 0.0f}));
    Extrude(outline, h.x, bevel, color);
    SetTransform(keep);
    return *this;
}

PartBuilder& PartBuilder::Sheen(float strength) {
    // Polished metal (strength above 0.7) also mirrors a dark horizon just below its middle.
    const float horizon = std::max(0.0f, (strength - 0.7f) / 0.3f) * 0.45f;
    for (size_t i = sheenFrom_; i < mesh_->vertices.size(); ++i) {
        float up = mesh_->normals[i].y;
        // A soft studio light: a bright band for faces turned up, a dark floor below.
        float f = up > 0.0f ? 1.0f + strength * 0.9f * std::pow(up, 1.5f) : 1.0f - strength * 0.55f * (-up);
        // The dark band is centred on normals with y = -0.15. Its depth is 0.45 at strength 1,
        // 0.225 at 0.85 and zero up to 0.7.
        float band = (up + 0.15f) / 0.3f;
        f -= horizon * std::exp(-band * band);
        glm::vec4& c = mesh_->colors[i];
        c = glm::vec4(glm::min(glm::vec3(c) * f, glm::vec3(1.0f)), c.a);
    }
    // Moves the start past the shaded vertices, so a later call with another strength does not
    // shade them twice.
    sheenFrom_ = mesh_->vertices.size();
    return *this;
}

engine::MeshPtr PartBuilder::Build() {
    // The caller receives the builder's own mesh, not a copy, so solids added after this still go
    // into it.
    mesh_->MarkModified();
    return mesh_;
}

}  // namespace content
