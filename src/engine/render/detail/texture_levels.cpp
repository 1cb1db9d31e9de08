/*
 * Finds the sharpest mip level that a set of overlay triangles needs, and makes the next smaller
 * level of a picture on the CPU. HalvedRgba updates the size it is given, so repeated calls walk
 * down the levels.
 */
#include "engine/render/detail/texture_levels.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

int FinestSampledLevel(std::span<const OverlayVertex> vertices, std::span<const std::uint32_t> indices, glm::ivec2 size) {
    const glm::vec2 texels(size);
    int finest = kNoLevel;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triangle with an index out of range is skipped whole.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) continue;
        const OverlayVertex& a = vertices[indices[i]];
        const glm::vec2 p1 = vertices[indices[i + 1]].position - a.position, p2 = vertices[indices[i + 2]].position - a.position;
        const glm::vec2 t1 = (vertices[indices[i + 1]].uv - a.uv) * texels, t2 = (vertices[indices[i + 2]].uv - a.uv) * texels;
        const float det = p1.x * p2.y - p2.x * p1.y;
        // No area on screen: it covers no pixel, and det is divided by below.
        if (std::abs(det) < 1e-6f) continue;
        // d(texel)/d(pixel): the texel steps of one pixel along x and along y.
        const glm::vec2 perX = (t1 * p2.y - t2 * p1.y) / det, perY = (t2 * p1.x - t1 * p2.x) / det;
        const float rho = std::max(glm::length(perX), glm::length(perY));
        // 256 texels across 100 pixels give rho 2.56 and log2 1.36, so level 1; the smallest level
        // over the triangles wins.
        finest = std::min(finest, rho <= 1.0f ? 0 : static_cast<int>(std::floor(std::log2(rho))));
    }
    return finest;
}

std::vector<std::uint8_t> HalvedRgba(std::span<const std::uint8_t> rgba, int& width, int& height) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Clamped to the last row and column, so a side of 1 is averaged with itself.
    auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(rgba[(static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) + static_cast<size_t>(std::min(x, width - 1))) * 4 + static_cast<size_t>(c)]);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to the nearest value instead of down.
                out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    // Set only now, because the lambda reads the old size by reference.
    width = w;
    height = h;
    return out;
}

}  // namespace engine::detail
