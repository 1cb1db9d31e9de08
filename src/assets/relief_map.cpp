/*
 * Turns a height field into normal map pixels by differencing each texel's neighbours, wrapping at
 * the edges so the result tiles.
 */
#include "assets/relief_map.h"

#include <algorithm>

#include <glm/glm.hpp>

namespace content {

namespace {
// The remainder takes the sign of i, so the period is added back: -1 with period 8 gives 7.
int Wrap(int i, int period) { return ((i % period) + period) % period; }
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::vector<std::uint8_t> ReliefNormals(const std::vector<float>& heights, const std::vector<float>& alpha, int width, int height,
                                        float strength) {
    auto h = [&](int x, int y) { return heights[static_cast<size_t>(Wrap(y, height)) * width + Wrap(x, width)]; };
    std::vector<std::uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Height rising along an axis leans the normal back against it; level ground gives (0,
            // 0, 1), stored as 128, 128, 255.
            glm::vec3 n = glm::normalize(glm::vec3(-(h(x + 1, y) - h(x - 1, y)) * strength, -(h(x, y + 1) - h(x, y - 1)) * strength, 1.0f));
            const size_t i = static_cast<size_t>(y) * width + x, o = i * 4;
            out[o] = Byte(n.x * 0.5f + 0.5f);
            out[o + 1] = Byte(n.y * 0.5f + 0.5f);
            out[o + 2] = Byte(n.z * 0.5f + 0.5f);
            out[o + 3] = Byte(alpha[i]);
        }
    return out;
}

}  // namespace content
