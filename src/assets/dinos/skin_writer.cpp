/*
 * Turns centre lines and ready-made parts into one skinned mesh. LoftRings samples keys into rings
 * with sizes and bone weights, FrameRings then gives those rings their side and up vectors, and
 * Tube lays vertices around them and joins them with triangles. Rigid copies a finished mesh onto
 * one bone. Every vertex passes through Vertex, which keeps the mesh's parallel arrays equally
 * long. Finish comes last and hands out the mesh the writer has been filling.
 */
#include "assets/dinos/skin_writer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace content {

namespace {
// Passes through b at t = 0 and c at t = 1. The slope at b is (c - a) / 2, which is also the slope
// the stretch before ends with, so joined stretches have no kink.
glm::vec3 CatmullRom(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * b) + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 + (-a + 3.0f * b - 3.0f * c + d) * t3);
}
}  // namespace

BoneWeights BoneWeights::One(int bone) {
    BoneWeights w;
    w.index.x = static_cast<unsigned>(bone);
    w.weight.x = 1.0f;
    return w;
}

// With four bones held, a new one replaces the lightest only if it is heavier: on 0.4, 0.3, 0.2,
// 0.1, adding 0.15 drops the 0.1, and adding 0.05 changes nothing. The sum can then differ from 1,
// so Normalized has to follow.
BoneWeights& BoneWeights::Add(int bone, float w) {
    if (w <= 0.0f) return *this;
    for (int i = 0; i < 4; ++i) {
        if (weight[i] > 0.0f && index[i] == static_cast<unsigned>(bone)) {
            weight[i] += w;
            return *this;
        }
    }
    int slot = 0;  // a free slot, else the lightest
    for (int i = 1; i < 4; ++i)
        if (weight[i] < weight[slot]) slot = i;
    if (weight[slot] < w) {
        index[slot] = static_cast<unsigned>(bone);
        weight[slot] = w;
    }
    return *this;
}

BoneWeights BoneWeights::Normalized() const {
    BoneWeights out = *this;
    float sum = weight.x + weight.y + weight.z + weight.w;
    out.weight = sum > 0.0f ? weight / sum : glm::vec4(1, 0, 0, 0);
    return out;
}

BoneWeights BoneWeights::Mix(const BoneWeights& a, const BoneWeights& b, float t) {
    BoneWeights out;
    for (int i = 0; i < 4; ++i) out.Add(static_cast<int>(a.index[i]), a.weight[i] * (1.0f - t));
    for (int i = 0; i < 4; ++i) out.Add(static_cast<int>(b.index[i]), b.weight[i] * t);
    return out.Normalized();
}

SkinWriter::SkinWriter(std::string name) : mesh_(std::make_shared<engine::Mesh>(std::move(name))) {}

std::uint32_t SkinWriter::Vertex(glm::vec3 p, glm::vec3 n, glm::vec4 color, const BoneWeights& w, glm::vec2 uv) {
    BoneWeights nw = w.Normalized();
    mesh_->vertices.push_back(p);
    mesh_->uv.push_back(uv);
    mesh_->normals.push_back(glm::normalize(n));
    mesh_->colors.push_back(color);
    mesh_->boneIndices.push_back(nw.index);
    mesh_->boneWeights.push_back(nw.weight);
    return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
}

void SkinWriter::TriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    const auto& v = mesh_->vertices;
    glm::vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
}

void SkinWriter::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 inside) {
    const auto& v = mesh_->vertices;
    // The direction from `inside` to the triangle's middle serves as outward, so `inside` must lie
    // behind the face's plane.
    TriangleFacing(a, b, c, (v[a] + v[b] + v[c]) / 3.0f - inside);
}

void SkinWriter::Tube(const std::vector<LoftRing>& rings, int sides, const SurfaceColor& color, bool capStart, bool capEnd,
                      float tilesAround) {
    if (rings.size() < 2) return;
    const auto first = static_cast<std::uint32_t>(mesh_->vertices.size());
    const int columns = sides + 1;  // the last repeats the first at v = tilesAround
    std::vector<float> u(rings.size(), 0.0f);
    auto girth = [](const LoftRing& r) { return glm::two_pi<float>() * std::max(std::sqrt(0.5f * (r.rx * r.rx + r.ry * r.ry)), 1e-3f); };
    for (size_t i = 1; i < rings.size(); ++i) {
        const float step = glm::length(rings[i].center - rings[i - 1].center);
        // Length times tiles over the mean girth: with 4 tiles around a girth of 2, a step of 0.5
        // advances u by 1.
        u[i] = u[i - 1] + step * tilesAround * 2.0f / (girth(rings[i]) + girth(rings[i - 1]));
    }
    for (size_t i = 0; i < rings.size(); ++i) {
        const LoftRing& r = rings[i];
        for (int k = 0; k < columns; ++k) {
            float turn = static_cast<float>(k) / static_cast<float>(sides);
            float a = glm::two_pi<float>() * turn;
            float c = std::cos(a), s = std::sin(a);
            glm::vec3 p = r.center + r.up * r.drop + r.side * (r.rx * c) + r.up * (r.ry * s);
            // An ellipse's normal divides by the half sizes instead of multiplying: for rx = 2, ry
            // = 1 at 45 degrees the point is at (1.41, 0.71) but the normal runs along (0.35,
            // 0.71). The floors keep a flat ring from dividing by zero.
            glm::vec3 n = r.side * (c / std::max(r.rx, 1e-4f)) + r.up * (s / std::max(r.ry, 1e-4f));
            n = glm::normalize(n);
            Vertex(p, n, color(r, p, n), r.weights, {u[i], turn * tilesAround});
        }
    }
    auto at = [&](size_t ring, int k) { return first + static_cast<std::uint32_t>(ring * columns + k); };
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        // The drop is included because a ring shifted by more than its half height would leave its
        // bare centre outside the tube.
        glm::vec3 inside = 0.5f * (rings[i].center + rings[i + 1].center) + 0.5f * (rings[i].up * rings[i].drop + rings[i + 1].up * rings[i + 1].drop);
        for (int k = 0; k < sides; ++k) {
            Triangle(at(i, k), at(i + 1, k), at(i, k + 1), inside);
            Triangle(at(i, k + 1), at(i + 1, k), at(i + 1, k + 1), inside);
        }
    }
    auto cap = [&](size_t ring, size_t neighbour) {
        const glm::vec2 uv(u[ring], 0.5f * tilesAround);
        const LoftRing& r = rings[ring];
        glm::vec3 away = glm::normalize(r.center - rings[neighbour].center);
        glm::vec3 tipPos = r.center + r.up * r.drop + away * (0.35f * std::min(r.rx, r.ry));
        std::uint32_t tip = Vertex(tipPos, away, color(r, tipPos, away), r.weights, uv);
        glm::vec3 inside = r.center + r.up * r.drop - away * std::min(r.rx, r.ry);
        for (int k = 0; k < sides; ++k) Triangle(at(ring, k), at(ring, k + 1), tip, inside);
    };
    if (capStart) cap(0, 1);
    if (capEnd) cap(rings.size() - 1, rings.size() - 2);
}

void SkinWriter::Rigid(const engine::Mesh& part, const glm::mat4& m, int bone,
                       const std::function<glm::vec4(glm::vec3, glm::vec4)>& tint) {
    const auto first = static_cast<std::uint32_t>(mesh_->vertices.size());
    // The inverse transpose keeps normals square to the surface under uneven scaling; `m` must be
    // invertible.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    BoneWeights w = BoneWeights::One(bone);
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        glm::vec4 own = part.colors.empty() ? glm::vec4(1.0f) : part.colors[i];
        glm::vec3 n = part.normals.empty() ? glm::vec3(0, 1, 0) : part.normals[i];
        Vertex(glm::vec3(m * glm::vec4(part.vertices[i], 1.0f)), nm * n, tint ? tint(part.vertices[i], own) : own, w);
    }
    // A mirroring transform turns faces inside out; keep them facing out.
    bool flip = glm::determinant(glm::mat3(m)) < 0.0f;
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        std::uint32_t a = first + part.indices[i], b = first + part.indices[i + 1], c = first + part.indices[i + 2];
        if (flip) std::swap(b, c);
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
    }
}

engine::MeshPtr SkinWriter::Finish(std::vector<glm::mat4> bindPoses) {
    mesh_->bindPoses = std::move(bindPoses);
    mesh_->MarkModified();
    return mesh_;
}

void FrameRings(std::vector<LoftRing>& rings, glm::vec3 upHint) {
    // The tangent is taken over a few rings each way, so frames turn gradually through a bend
    // and neighbouring rings do not cross on its inside.
    const size_t span = 3;
    for (size_t i = 0; i < rings.size(); ++i) {
        // Clamped at the ends: of 10 rings, ring 1 takes its tangent from rings 0 and 4.
        size_t a = i < span ? 0 : i - span, b = std::min(i + span, rings.size() - 1);
        glm::vec3 t = rings[b].center - rings[a].center;
        t = glm::length(t) > 1e-6f ? glm::normalize(t) : glm::vec3(0, 0, 1);
        // When the tangent is within about 14 degrees of a unit `upHint`, their cross product gets
        // too short to give a steady side, so Z takes over.
        glm::vec3 hint = std::abs(glm::dot(t, upHint)) > 0.97f ? glm::vec3(0, 0, 1) : upHint;
        glm::vec3 side = glm::normalize(glm::cross(hint, t));
        rings[i].side = side;
        rings[i].up = glm::normalize(glm::cross(t, side));
    }
}

glm::quat RotationBetween(glm::vec3 from, glm::vec3 to) {
    glm::vec3 a = glm::normalize(from), b = glm::normalize(to);
    float c = glm::dot(a, b);
    if (c < -0.99999f) {  // opposite: half a turn about any axis square to them
        glm::vec3 axis = std::abs(a.x) < 0.9f ? glm::cross(a, glm::vec3(1, 0, 0)) : glm::cross(a, glm::vec3(0, 1, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    // For a quarter turn this gives w = 1 and an axis of length 1, which normalize to 0.71 each,
    // the cosine and sine of half the angle.
    glm::vec3 axis = glm::cross(a, b);  // the half-way quaternion: exact for small turns too
    return glm::normalize(glm::quat(1.0f + c, axis.x, axis.y, axis.z));
}

// Needs at least two keys and a positive spacing.
std::vector<LoftRing> LoftRings(const std::vector<LoftKey>& keys, float spacing, int before, std::vector<float>* keyAlong) {
    std::vector<LoftRing> rings;
    float along = 0.0f;
    const int n = static_cast<int>(keys.size());
    // The last key's bone is not used: a stretch past the end falls back to the last real one.
    // Without `before`, the first stretch blends with itself and so keeps its own bone alone.
    auto bone = [&](int seg) { return seg < 0 ? (before >= 0 ? before : keys[0].bone) : keys[std::min(seg, n - 2)].bone; };
    for (int i = 0; i + 1 < n; ++i) {
        const LoftKey& k0 = keys[i];
        const LoftKey& k1 = keys[i + 1];
        glm::vec3 pa = keys[std::max(i - 1, 0)].p, pd = keys[std::min(i + 2, n - 1)].p;
        float len = glm::length(k1.p - k0.p);
        int steps = std::max(2, static_cast<int>(std::ceil(len / spacing)));
        if (keyAlong) keyAlong->push_back(along);
        glm::vec3 last = k0.p;
        // t stops short of 1, because the next stretch begins with that key's ring; the last key
        // gets its ring after the loop.
        for (int j = 0; j < steps; ++j) {
            float t = static_cast<float>(j) / static_cast<float>(steps);
            LoftRing r;
            r.center = CatmullRom(pa, k0.p, k1.p, pd, t);
            along += glm::length(r.center - last);
            last = r.center;
            r.along = along;
            float e = t * t * (3.0f - 2.0f * t) * 0.5f + t * 0.5f;  // softened ends
            r.rx = glm::mix(k0.rx, k1.rx, e);
            r.ry = glm::mix(k0.ry, k1.ry, e);
            r.drop = glm::mix(k0.drop, k1.drop, e);
            BoneWeights w;
            // At a joint both bones weigh 0.5, and in mid-stretch the own bone has all: t = 0.25
            // gives it 0.75 and leaves 0.25 to the one before.
            if (t < 0.5f) w.Add(bone(i), 0.5f + t).Add(bone(i - 1), 0.5f - t);
            else w.Add(bone(i), 1.5f - t).Add(bone(i + 1), t - 0.5f);
            r.weights = w.Normalized();
            rings.push_back(r);
        }
    }
    LoftRing end;
    end.center = keys.back().p;
    end.along = along + glm::length(keys.back().p - rings.back().center);
    end.rx = keys.back().rx;
    end.ry = keys.back().ry;
    end.drop = keys.back().drop;
    end.weights = BoneWeights::One(bone(n - 2));
    rings.push_back(end);
    if (keyAlong) keyAlong->push_back(end.along);
    return rings;
}

// `direction` may have any length but zero; the spin about it is whatever the shortest turn
// leaves.
glm::mat4 AlignY(glm::vec3 direction) { return glm::mat4_cast(RotationBetween({0, 1, 0}, direction)); }

}  // namespace content
