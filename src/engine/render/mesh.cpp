/*
 * Keeps the state derived from a mesh's arrays in step with them, and tells a drawing backend what
 * it may drop. Makers fill the arrays and call MarkModified, which completes the normals,
 * validates, and refreshes bounds, triangle count and version. The backend reports a finished
 * upload through Uploaded, which may free a drawOnly mesh's arrays. When such a mesh dies, its id
 * waits in a mutex-guarded list until TakeDestroyedUploads collects it.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};
std::atomic<bool> g_freeOnUpload{false};

// Meshes die on whichever thread drops them last; the backend collects the ids on its own.
std::mutex g_destroyedMutex;
std::vector<std::uint64_t> g_destroyed;
}  // namespace

Mesh::Mesh(std::string n) : name(std::move(n)), id_(g_nextMeshId++) {}

Mesh::~Mesh() {
    // Nothing here records whether an upload took place, so the list can also hold ids of meshes
    // that were never uploaded.
    if (!drawOnly || !g_freeOnUpload) return;
    std::lock_guard lock(g_destroyedMutex);
    g_destroyed.push_back(id_);
}

void Mesh::SetArraysFreedOnUpload(bool on) { g_freeOnUpload = on; }
bool Mesh::arraysFreedOnUpload() { return g_freeOnUpload; }

bool Mesh::Uploaded() const {
    if (!drawOnly || !g_freeOnUpload) return false;
    // The arrays are this mesh's own; freeing them changes nothing a drawing reads (bounds,
    // triangle count, version), so it is done through the const view the backend holds.
    Mesh& self = const_cast<Mesh&>(*this);
    // Swapping with an empty temporary releases the storage, where clear() would keep the
    // capacity. bindPoses is left alone, so skinned() still answers as before.
    std::vector<glm::vec3>().swap(self.vertices);
    std::vector<glm::vec3>().swap(self.normals);
    std::vector<glm::vec4>().swap(self.colors);
    std::vector<glm::vec2>().swap(self.uv);
    std::vector<std::uint32_t>().swap(self.indices);
    std::vector<glm::uvec4>().swap(self.boneIndices);
    std::vector<glm::vec4>().swap(self.boneWeights);
    arraysFreed_ = true;
    return true;
}

std::vector<std::uint64_t> Mesh::TakeDestroyedUploads() {
    std::lock_guard lock(g_destroyedMutex);
    // The exchange empties the list under the lock, so each id is handed out once.
    return std::exchange(g_destroyed, {});
}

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
        // A vertex that no triangle uses, or whose face normals cancel out, has a sum near zero;
        // it gets straight up instead of a division by zero.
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

// Works from the arrays as they stand: called after they were freed, it would reset the bounds and
// triangle count to those of an empty mesh.
void Mesh::MarkModified() {
    // Must come before Check, which demands one normal per vertex. RecalculateNormals skips
    // triangles with out-of-range indices, so it can run on arrays not yet checked.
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
    triangles_ = indices.size() / 3;
    arraysFreed_ = false;
    ++version_;
}

}  // namespace engine
