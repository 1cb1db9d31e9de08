// A big mesh's triangles grouped by where they lie, so a draw sends only the groups its view
// can see: merged scenery spans far more than one view, and a software renderer shades every
// vertex and sets up every triangle it is sent before it finds them off-screen.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace engine::detail {

struct MeshCluster {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Bounds bounds;  // of its triangles, in the mesh's space
};

// Meshes with fewer triangles are drawn whole.
inline constexpr std::size_t kClusteredMeshTriangles = 1024;
// About this many triangles to a cluster: fewer would cost more ranges per draw than they cull.
inline constexpr std::size_t kClusterTriangles = 256;

// Reorders `indices` (whole triangles) into clusters by a grid over the mesh's horizontal extent
// and returns them in index order; none for a mesh below kClusteredMeshTriangles. Indices must
// refer to `vertices`.
std::vector<MeshCluster> ClusterTriangles(const std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace engine::detail
