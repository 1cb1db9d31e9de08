// Grouping a big mesh's triangles by where they lie: every triangle survives whole, each group's
// box holds its triangles, and the groups split the ground so a narrow view sends few of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/detail/mesh_clusters.h"

namespace {
using engine::detail::ClusterTriangles;

// A flat n x n grid of squares over [0, n] in x and z, two triangles each.
void Grid(int n, std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) {
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) vertices.emplace_back(x, 0, z);
    auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
}

std::vector<std::array<std::uint32_t, 3>> Triangles(const std::vector<std::uint32_t>& indices) {
    std::vector<std::array<std::uint32_t, 3>> out;
    for (size_t i = 0; i < indices.size(); i += 3) out.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MeshClustersTest, BigMeshIsSplitIntoBoxesHoldingEveryTriangleOnce) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    Grid(64, vertices, indices);
    const std::vector<std::uint32_t> before = indices;
    const auto clusters = ClusterTriangles(vertices, indices);
    ASSERT_GT(clusters.size(), 8u);
    EXPECT_EQ(Triangles(indices), Triangles(before));  // the same triangles, winding kept
    std::uint32_t next = 0;
    for (const auto& c : clusters) {
        EXPECT_EQ(c.firstIndex, next);  // contiguous, in index order
        EXPECT_EQ(c.indexCount % 3, 0u);
        next = c.firstIndex + c.indexCount;
        for (std::uint32_t i = c.firstIndex; i < next; ++i) {
            const glm::vec3 d = glm::abs(vertices[indices[i]] - c.bounds.center) - c.bounds.extents;
            EXPECT_LE(std::max({d.x, d.y, d.z}), 1e-4f);
        }
    }
    EXPECT_EQ(next, indices.size());

    // A view of one corner of the grid meets only a few of the boxes.
    const engine::Planes corner = engine::FrustumPlanes(glm::mat4{{2 / 8.0f, 0, 0, 0}, {0, 2 / 2.0f, 0, 0}, {0, 0, 2 / 8.0f, 0}, {-1, 0, -1, 1}});
    const auto seen = std::count_if(clusters.begin(), clusters.end(), [&](const auto& c) { return engine::BoxInFrustum(corner, c.bounds); });
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, static_cast<long>(clusters.size()) / 4);
}

TEST(MeshClustersTest, SmallMeshIsDrawnWholeAndUntouched) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    Grid(8, vertices, indices);
    const std::vector<std::uint32_t> before = indices;
    EXPECT_TRUE(ClusterTriangles(vertices, indices).empty());
    EXPECT_EQ(indices, before);
}

}  // namespace
