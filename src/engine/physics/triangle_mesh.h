// Indexed triangles: the input of mesh colliders and of navigation builds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    // Empty when the mesh is usable; otherwise what is wrong with it (index out of range, ...).
    std::string Validate() const;
    void Append(const TriangleMesh& other, const glm::mat4& toSpace);
};

}  // namespace engine
