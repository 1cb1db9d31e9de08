#include "engine/render/mesh_simplify.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {

MeshPtr SimplifyMesh(const Mesh& mesh, float cellSize) {
    auto out = std::make_shared<Mesh>(mesh.name + " (coarse)");
    if (mesh.vertices.empty() || cellSize <= 0.0f) {
        out->MarkModified();
        return out;
    }
    glm::vec3 lo = mesh.vertices[0];
    for (const glm::vec3& v : mesh.vertices) lo = glm::min(lo, v);

    struct Cluster {
        glm::vec3 position{0.0f}, normal{0.0f};
        glm::vec4 color{0.0f};
        int count = 0;
        size_t first = 0;  // its first vertex, whose bones it follows
    };
    std::vector<Cluster> clusters;
    std::unordered_map<std::uint64_t, std::uint32_t> cellIndex;
    std::vector<std::uint32_t> clusterOf(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::ivec3 c(glm::floor((mesh.vertices[i] - lo) / cellSize));
        // Packs the cell into one key, 21 bits apart per axis. Measuring from `lo` keeps
        // coordinates from going negative; the fields stay separate while y and z stay below 2^21
        // cells. With cellSize 0.5, an offset of (1.2, 0, 0.6) falls in cell (2, 0, 1).
        const std::uint64_t key = (static_cast<std::uint64_t>(c.x) << 42) | (static_cast<std::uint64_t>(c.y) << 21) | static_cast<std::uint64_t>(c.z);
        // A new cell takes the next cluster number, which is the index the push_back below fills;
        // a known cell keeps its number.
        auto [it, fresh] = cellIndex.try_emplace(key, static_cast<std::uint32_t>(clusters.size()));
        if (fresh) clusters.push_back({.first = i});
        Cluster& cluster = clusters[it->second];
        cluster.position += mesh.vertices[i];
        if (!mesh.normals.empty()) cluster.normal += mesh.normals[i];
        cluster.color += mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
        ++cluster.count;
        clusterOf[i] = it->second;
    }

    const bool skinned = mesh.skinned() && mesh.boneIndices.size() == mesh.vertices.size() && mesh.boneWeights.size() == mesh.vertices.size();
    if (skinned) out->bindPoses = mesh.bindPoses;
    const bool mapped = mesh.uv.size() == mesh.vertices.size();
    // Only clusters that a surviving triangle uses become vertices.
    std::vector<std::uint32_t> vertexOf(clusters.size(), UINT32_MAX);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = clusterOf[mesh.indices[t]], b = clusterOf[mesh.indices[t + 1]], c = clusterOf[mesh.indices[t + 2]];
        // With two corners in one cell the triangle has collapsed to a line or a point.
        if (a == b || b == c || a == c) continue;
        for (std::uint32_t k : {a, b, c}) {
            if (vertexOf[k] == UINT32_MAX) {
                const Cluster& cluster = clusters[k];
                const float n = static_cast<float>(cluster.count);
                vertexOf[k] = static_cast<std::uint32_t>(out->vertices.size());
                out->vertices.push_back(cluster.position / n);
                const float length = glm::length(cluster.normal);
                out->normals.push_back(length > 1e-3f ? cluster.normal / length : glm::vec3(0.0f, 1.0f, 0.0f));
                out->colors.push_back(cluster.color / n);
                // UVs and bones are copied from one vertex, not averaged: bone indices are labels,
                // and averaging UVs across a seam would land in an unrelated part of the texture.
                if (mapped) out->uv.push_back(mesh.uv[cluster.first]);
                if (skinned) {
                    out->boneIndices.push_back(mesh.boneIndices[cluster.first]);
                    out->boneWeights.push_back(mesh.boneWeights[cluster.first]);
                }
            }
            out->indices.push_back(vertexOf[k]);
        }
    }
    out->MarkModified();
    return out;
}

MeshPtr HullStandIn(const Mesh& mesh, int segments, int rings) {
    auto out = std::make_shared<Mesh>(mesh.name + " (hull)");
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    if (mesh.vertices.empty()) {
        out->MarkModified();
        return out;
    }
    const Bounds box = mesh.bounds();
    // Keeps a flat mesh, with no extent along some axis, from dividing by zero below.
    const glm::vec3 scale = glm::max(box.extents, glm::vec3(1e-4f));
    // Directions in the box's unit space: the poles, then each inner ring's segments.
    std::vector<glm::vec3> directions{{0, 1, 0}, {0, -1, 0}};
    for (int ring = 1; ring < rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float around = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            directions.emplace_back(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
        }
    }
    std::vector<float> reach(directions.size(), 0.0f);
    std::vector<glm::vec4> color(directions.size(), glm::vec4(0.0f));
    glm::vec4 meanColor(0.0f);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3 p = (mesh.vertices[i] - box.center) / scale;
        const glm::vec4 c = mesh.colors.size() == mesh.vertices.size() ? mesh.colors[i] : glm::vec4(1.0f);
        meanColor += c;
        size_t nearest = 0;
        for (size_t d = 0; d < directions.size(); ++d) {
            const float along = glm::dot(p, directions[d]);
            // The furthest that a vertex projects along this direction, and at least 0. The
            // vertex's colour goes only to the direction it projects furthest along.
            reach[d] = std::max(reach[d], along);
            if (along > glm::dot(p, directions[nearest])) nearest = d;
        }
        // w counts the vertices added, for the average taken later; alpha comes from meanColor
        // instead.
        color[nearest] += glm::vec4(glm::vec3(c), 1.0f);
    }
    meanColor /= static_cast<float>(mesh.vertices.size());
    // The ball's rings fall short of the mesh's widest part: stretch it back to the mesh's box.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (size_t d = 0; d < directions.size(); ++d) {
        lo = glm::min(lo, directions[d] * reach[d]);
        hi = glm::max(hi, directions[d] * reach[d]);
    }
    const glm::vec3 boxLo = (box.min() - box.center) / scale, boxHi = (box.max() - box.center) / scale;
    // If the ball spans -0.9 to 0.9 on an axis where the box spans -1 to 1, the stretch is 2 / 1.8
    // = 1.11, and -0.9 lands on -1.
    const glm::vec3 stretch = (boxHi - boxLo) / glm::max(hi - lo, glm::vec3(1e-6f));
    for (size_t d = 0; d < directions.size(); ++d) {
        out->vertices.push_back(box.center + scale * (boxLo + (directions[d] * reach[d] - lo) * stretch));
        // Positions are multiplied by scale, so normals are divided by it to suit the squashed
        // ball.
        out->normals.push_back(glm::normalize(directions[d] / scale));
        out->colors.push_back(color[d].w > 0.0f ? glm::vec4(glm::vec3(color[d]) / color[d].w, meanColor.a) : meanColor);
    }
    out->uv.assign(out->vertices.size(), glm::vec2(0.0f));
    // Faces wind so that cross(b - a, c - a) points away from the middle.
    auto face = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 pa = out->vertices[a], pb = out->vertices[b], pc = out->vertices[c];
        const glm::vec3 normal = glm::cross(pb - pa, pc - pa);
        // Directions with no reach can share a point; such faces have no area and no usable
        // normal.
        if (glm::dot(normal, normal) < 1e-12f) return;
        if (glm::dot(normal, (pa + pb + pc) / 3.0f - box.center) < 0.0f) std::swap(b, c);
        out->indices.insert(out->indices.end(), {a, b, c});
    };
    // The poles are vertices 0 and 1, so ring 1 starts at 2. The modulo closes each ring: with 8
    // segments, at(2, 8) is 2 + 8 + 0 = 10, the same as at(2, 0).
    auto at = [segments](int ring, int s) { return static_cast<std::uint32_t>(2 + (ring - 1) * segments + (s % segments)); };
    for (int s = 0; s < segments; ++s) {
        face(0, at(1, s), at(1, s + 1));
        face(1, at(rings - 1, s), at(rings - 1, s + 1));
        for (int ring = 1; ring + 1 < rings; ++ring) {
            face(at(ring, s), at(ring + 1, s), at(ring, s + 1));
            face(at(ring, s + 1), at(ring + 1, s), at(ring + 1, s + 1));
        }
    }
    out->MarkModified();
    return out;
}

}  // namespace engine
