// Triangle meshes in CPU memory: positions, normals, vertex colours, UVs and, for skinned
// meshes, four bone weights per vertex with the bones' bind poses. Renderers share a mesh
// through shared_ptr; the drawing backend uploads it on first use and again after MarkModified.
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
    size_t triangleCount() const { return indices.size() / 3; }

private:
    bool Check(std::string& why) const;

    Bounds bounds_;
    std::uint64_t id_;
    unsigned version_ = 0;
    bool valid_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
