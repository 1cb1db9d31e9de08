/*
 * Turns a generator state or a position and seed into repeatable numbers, noise and a cached
 * ground texture. The noise functions keep no state, so they may be called in any order.
 * SceneRandom moves on with each draw, so there the order of draws is part of the result.
 */
#include "assets/world/scene_noise.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include <glm/glm.hpp>

namespace content {

float SceneRandom::Next() {
    state = state * 1664525u + 1013904223u;
    // Drops the low eight bits, the least random ones of such a generator. The 24 left fit a float
    // exactly, so the result stays below 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
}

float Smooth(float edge0, float edge1, float x) {
    // The edges must differ. For a falling step such as 10 to 4, x = 7 gives -3 / -6 = 0.5.
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

namespace {
float Lattice(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits, 0 to 16777215, map to 0..2 and then to -1..1.
    return static_cast<float>(h & 0xFFFFFFu) / 8388607.5f - 1.0f;
}
}  // namespace

float ValueNoise(float x, float z, std::uint32_t seed) {
    // Floor, not truncation, keeps cells even below zero: x = -0.25 lies in cell -1 with tx 0.75.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    const float a = glm::mix(Lattice(ix, iz, seed), Lattice(ix + 1, iz, seed), tx);
    const float b = glm::mix(Lattice(ix, iz + 1, seed), Lattice(ix + 1, iz + 1, seed), tx);
    return glm::mix(a, b, tz);
}

float FractalNoise(float x, float z, float frequency, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(x * frequency, z * frequency, seed + static_cast<std::uint32_t>(i) * 101u);
        total += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; `octaves` must be at least 1, or this is 0 / 0.
    return sum / total;
}

engine::TextureHandle GroundDetailTexture(SceneRandom& random) {
    constexpr int kSize = 128, kCells = 16;
    // The same generator state gives the same picture: made once per state for the run, so a
    // scene built again (every level load) reuses its texture instead of adding one.
    static std::mutex cacheLock;
    static std::map<std::uint32_t, engine::TextureHandle> cache;
    const std::uint32_t from = random.state;
    float lattice[kCells][kCells];
    // Drawn before the cache is searched, so a hit also advances the generator by 256 draws.
    for (auto& row : lattice)
        for (float& v : row) v = random.Next();
    std::lock_guard hold(cacheLock);
    if (auto it = cache.find(from); it != cache.end() && engine::Textures::IsValid(it->second)) return it->second;
    std::vector<std::uint8_t> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float v = 0.0f, amp = 0.5f;
            for (int octave = 1; octave <= 4; octave *= 2, amp *= 0.5f) {
                float fx = static_cast<float>(x * kCells * octave) / kSize, fy = static_cast<float>(y * kCells * octave) / kSize;
                int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                float tx = fx - ix, ty = fy - iy;
                // Wrapping the indices at 16 makes opposite edges of the picture match.
                auto at = [&](int i, int j) { return lattice[(iy + j) % kCells][(ix + i) % kCells]; };
                v += amp * glm::mix(glm::mix(at(0, 0), at(1, 0), tx), glm::mix(at(0, 1), at(1, 1), tx), ty);
            }
            // The three octaves weigh 0.875 together; the greys run from 183 to 255.
            auto g = static_cast<std::uint8_t>(255.0f * (0.72f + 0.28f * std::clamp(v / 0.875f, 0.0f, 1.0f)));
            std::uint8_t* px = &rgba[(y * kSize + x) * 4];
            px[0] = px[1] = px[2] = g;
            px[3] = 255;
        }
    return cache[from] = engine::Textures::Create(kSize, kSize, rgba, {engine::TextureFilter::Linear, engine::TextureWrap::Repeat, true});
}

}  // namespace content
