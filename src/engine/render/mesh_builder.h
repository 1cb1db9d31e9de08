// Builds meshes from primitives (boxes, spheres, cylinders, cones, height grids), each with a
// vertex colour and placed by the current transform. Triangles are wound so that they face
// outward whatever order the primitive's code lists them in.
//
//   MeshPtr tree = MeshBuilder("Tree")
//       .Cylinder({0, 0, 0}, 0.2f, 2.0f, bark)
//       .Cone({0, 1.5f, 0}, 1.2f, 3.0f, leaves)
//       .Build();
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);

    // Applies to the primitives added after it.
    MeshBuilder& SetTransform(const glm::mat4& m);
    MeshBuilder& Box(glm::vec3 center, glm::vec3 size, glm::vec4 color);
    MeshBuilder& Sphere(glm::vec3 center, float radius, glm::vec4 color, int segments = 16, int rings = 10);
    // Along +Y from `base`.
    MeshBuilder& Cylinder(glm::vec3 base, float radius, float height, glm::vec4 color, int segments = 12);
    // `capped` false leaves out the disc under it (a tree's tier seen only from above).
    MeshBuilder& Cone(glm::vec3 base, float radius, float height, glm::vec4 color, int segments = 12, bool capped = true);
    // A quad in the XZ plane facing +Y, `size` wide and deep, centred on `center`.
    MeshBuilder& Plane(glm::vec3 center, glm::vec2 size, glm::vec4 color);
    // A height field over [-size/2, size/2] in X and Z with cells x cells squares; `height` gives
    // y at (x, z) and `color` the colour at a point with its normal.
    MeshBuilder& HeightGrid(glm::vec2 size, glm::ivec2 cells, const std::function<float(float, float)>& height,
                            const std::function<glm::vec4(glm::vec3, glm::vec3)>& color);

    MeshPtr Build();

private:
    std::uint32_t Vertex(glm::vec3 localPos, glm::vec3 localNormal, glm::vec4 color, glm::vec2 uv = glm::vec2(0.0f));
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    MeshPtr mesh_;
    glm::mat4 transform_{1.0f};
    glm::mat3 normalMatrix_{1.0f};
};

}  // namespace engine
