/*
 * Makes smooth noise by hashing grid points to fixed values and blending between them;
 * FractalNoise sums finer and weaker layers of it.
 */
#include "assets/ui_art/noise.h"

#include <cmath>

namespace content::ui_art {

namespace {

float Lattice(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates hash the same everywhere.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) * (2.0f / 16777215.0f) - 1.0f;
}

}  // namespace

float ValueNoise(glm::vec2 p, std::uint32_t seed) {
    // floor, unlike a cast, keeps f in 0..1 below zero: -0.3 gives cell -1 and f 0.7.
    glm::vec2 cell = glm::floor(p);
    glm::vec2 f = p - cell;
    glm::vec2 u = f * f * (3.0f - 2.0f * f);
    int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    float a = Lattice(x, y, seed), b = Lattice(x + 1, y, seed);
    float c = Lattice(x, y + 1, seed), d = Lattice(x + 1, y + 1, seed);
    return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}

float FractalNoise(glm::vec2 p, std::uint32_t seed, int octaves) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * ValueNoise(p, seed + i * 101u);
        total += weight;
        p = p * 2.03f + glm::vec2(17.1f, 9.3f);
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the range; octaves must be at least 1, or total is 0.
    return sum / total;
}

}  // namespace content::ui_art
