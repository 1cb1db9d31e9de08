#include "engine/render/mesh_simplify.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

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
        const std::uint64_t key = (static_cast<std::uint64_t>(c.x) << 42) | (static_cast<std::uint64_t>(c.y) << 21) | static_cast<std::uint64_t>(c.z);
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

}  // namespace engine
