// Triangle meshes in CPU memory: positions, normals, vertex colours, UVs and, for skinned
// meshes, four bone weights per vertex with the bones' bind poses. Renderers share a mesh
// through shared_ptr; the drawing backend uploads it on first use and again after MarkModified.
// A mesh only ever drawn (`drawOnly`) gives its arrays up once uploaded, when the run allows it
// (SetArraysFreedOnUpload): its bounds and triangle count stay, the arrays are empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace engine {

class Mesh {
public:
    static constexpr int kMaxBones = 64;  // per skinned mesh

    explicit Mesh(std::string name = "Mesh");

    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;     // empty: computed by RecalculateNormals in MarkModified
    std::vector<glm::vec4> colors;      // empty: white
    std::vector<glm::vec2> uv;          // empty: (0, 0)
    // Three per triangle. Front faces wind clockwise seen from the front (left-handed axes):
    // the face normal is cross(b - a, c - a).
    std::vector<std::uint32_t> indices;
    // Skinning: per vertex up to four bone indices (into the renderer's bones) and weights that
    // sum to 1; per bone the inverse of its world matrix at bind time, relative to the mesh.
    std::vector<glm::uvec4> boneIndices;
    std::vector<glm::vec4> boneWeights;
    std::vector<glm::mat4> bindPoses;
    // Set by a maker whose mesh nothing but renderers reads (merged scenery, say).
    bool drawOnly = false;

    // Call after changing the arrays: fills missing normals, recomputes bounds, and makes the
    // backend upload the mesh again. Inconsistent arrays are an error line naming the mesh; the
    // mesh then draws nothing.
    void MarkModified();
    void RecalculateNormals();

    bool skinned() const { return !bindPoses.empty(); }
    bool valid() const { return valid_; }
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t id() const { return id_; }
    unsigned version() const { return version_; }
    // As of the last MarkModified, so it stays right once the arrays are freed.
    size_t triangleCount() const { return triangles_; }
    bool arraysFreed() const { return arraysFreed_; }

    // A run that draws through one backend for good (the game's window) lets it free the arrays
    // of drawOnly meshes once it holds them. Off by default.
    static void SetArraysFreedOnUpload(bool on);
    static bool arraysFreedOnUpload();
    // Called by the backend once it holds the mesh: frees a drawOnly mesh's arrays when the run
    // allows it, and says whether it did. The backend then keeps its copy until the mesh dies.
    bool Uploaded() const;
    // Ids of drawOnly meshes destroyed since the last call while freeing was on (the backend's
    // copies to drop: it cannot upload those again, so it keeps them until then).
    static std::vector<std::uint64_t> TakeDestroyedUploads();

    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

private:
    bool Check(std::string& why) const;

    Bounds bounds_;
    std::uint64_t id_;
    size_t triangles_ = 0;
    unsigned version_ = 0;
    bool valid_ = false;
    mutable bool arraysFreed_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
