/*
 * Sorts a mesh's triangles into the cells of a flat grid and returns an index range with its box
 * for each occupied cell. The grid is sized from the mesh's extent and each triangle goes to the
 * cell of its centroid. A counting sort then rewrites the index buffer, and the ranges and boxes
 * are read from the new order.
 */
#include "engine/render/detail/mesh_clusters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

std::vector<MeshCluster> ClusterTriangles(const std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) {
    const std::size_t triangles = indices.size() / 3;
    if (triangles < kClusteredMeshTriangles) return {};
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (std::uint32_t i : indices) {
        lo = glm::min(lo, vertices[i]);
        hi = glm::max(hi, vertices[i]);
    }
    // A grid in x and z with cells about as square as the extent allows.
    const glm::vec2 size(std::max(hi.x - lo.x, 1e-3f), std::max(hi.z - lo.z, 1e-3f));
    const float cells = std::ceil(static_cast<float>(triangles) / static_cast<float>(kClusterTriangles));
    // 2560 triangles over 40 by 10 units want 10 cells: nx is sqrt(10 * 4) rounded, 6, and nz is
    // 10 / 6 rounded up, 2.
    const int nx = std::clamp(static_cast<int>(std::lround(std::sqrt(cells * size.x / size.y))), 1, 64);
    const int nz = std::clamp(static_cast<int>(std::ceil(cells / static_cast<float>(nx))), 1, 64);
    auto cellOf = [&](std::size_t t) {
        const glm::vec3 c = (vertices[indices[t * 3]] + vertices[indices[t * 3 + 1]] + vertices[indices[t * 3 + 2]]) / 3.0f;
        // A centroid on the far edge gives nx itself, so the clamp puts it in the last cell.
        const int x = std::clamp(static_cast<int>((c.x - lo.x) / size.x * static_cast<float>(nx)), 0, nx - 1);
        const int z = std::clamp(static_cast<int>((c.z - lo.z) / size.y * static_cast<float>(nz)), 0, nz - 1);
        return static_cast<std::size_t>(z * nx + x);
    };
    // A counting sort of the triangles by cell, keeping their order within a cell.
    std::vector<std::uint32_t> cellOfTriangle(triangles);
    std::vector<std::uint32_t> start(static_cast<std::size_t>(nx * nz) + 1, 0);
    for (std::size_t t = 0; t < triangles; ++t) {
        cellOfTriangle[t] = static_cast<std::uint32_t>(cellOf(t));
        // Counted one slot up, so the running sum leaves start[c] as cell c's first triangle:
        // counts 2, 0, 3 become 0, 2, 2, 5.
        ++start[cellOfTriangle[t] + 1];
    }
    for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    std::vector<std::uint32_t> sorted(indices.size());
    // A separate write cursor per cell, since start must stay intact for the ranges below.
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t to = next[cellOfTriangle[t]]++;
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(t * 3), 3, sorted.begin() + static_cast<std::ptrdiff_t>(to) * 3);
    }
    indices.swap(sorted);

    std::vector<MeshCluster> clusters;
    for (std::size_t c = 0; c + 1 < start.size(); ++c) {
        if (start[c] == start[c + 1]) continue;
        // The box holds whole triangles, so it may reach past its cell and overlap a neighbour's.
        glm::vec3 clo(std::numeric_limits<float>::max()), chi(std::numeric_limits<float>::lowest());
        for (std::size_t i = std::size_t{start[c]} * 3; i < std::size_t{start[c + 1]} * 3; ++i) {
            clo = glm::min(clo, vertices[indices[i]]);
            chi = glm::max(chi, vertices[indices[i]]);
        }
        clusters.push_back({start[c] * 3, (start[c + 1] - start[c]) * 3, Bounds::FromMinMax(clo, chi)});
    }
    return clusters;
}

}  // namespace engine::detail
