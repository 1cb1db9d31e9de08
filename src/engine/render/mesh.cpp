#include "engine/render/mesh.h"

#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string n) : name(std::move(n)), id_(g_nextMeshId++) {}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);  // area-weighted
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

bool Mesh::Check(std::string& why) const {
    size_t n = vertices.size();
    if (indices.size() % 3 != 0) { why = "index count is not a multiple of 3"; return false; }
    for (std::uint32_t i : indices) {
        if (i >= n) { why = "index " + std::to_string(i) + " past the " + std::to_string(n) + " vertices"; return false; }
    }
    if (normals.size() != n) { why = "normals and vertices differ in count"; return false; }
    if (!colors.empty() && colors.size() != n) { why = "colors and vertices differ in count"; return false; }
    if (!uv.empty() && uv.size() != n) { why = "uv and vertices differ in count"; return false; }
    if (!skinned()) return true;
    if (bindPoses.size() > static_cast<size_t>(kMaxBones)) { why = "more than " + std::to_string(kMaxBones) + " bones"; return false; }
    if (boneIndices.size() != n || boneWeights.size() != n) { why = "bone indices or weights and vertices differ in count"; return false; }
    for (const glm::uvec4& b : boneIndices) {
        for (int k = 0; k < 4; ++k) {
            if (b[k] >= bindPoses.size()) { why = "bone index " + std::to_string(b[k]) + " past the bind poses"; return false; }
        }
    }
    return true;
}

void Mesh::MarkModified() {
    if (normals.size() != vertices.size()) RecalculateNormals();
    std::string why;
    valid_ = Check(why);
    if (!valid_) Debug::LogError("mesh '" + name + "': " + why + "; it will not be drawn");
    if (vertices.empty()) {
        bounds_ = {};
    } else {
        glm::vec3 lo = vertices[0], hi = vertices[0];
        for (const glm::vec3& v : vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    ++version_;
}

}  // namespace engine
