/*
 * Checks indexed triangle data and merges meshes. Validate returns the first problem it finds as
 * text, and an empty mesh passes; Append does no checking of its own.
 */
#include "engine/physics/triangle_mesh.h"

#include <cmath>

namespace engine {

std::string TriangleMesh::Validate() const {
    if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size()) {
            return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + " but there are " +
                   std::to_string(vertices.size()) + " vertices";
        }
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "vertex " + std::to_string(i) + " is not finite";
    }
    return {};
}

void TriangleMesh::Append(const TriangleMesh& other, const glm::mat4& toSpace) {
    // Taken before any vertex is added, because the other mesh's indices count from its own start:
    // with 4 vertices here, its index 2 becomes 6. `other` must be a different mesh, since growing
    // the vector being looped over would invalidate the loop.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // No exact reserve here: many appends into one mesh would then copy it each time.
    for (const glm::vec3& v : other.vertices) vertices.push_back(glm::vec3(toSpace * glm::vec4(v, 1.0f)));
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace engine
