/*
 * Paints the repeating skin textures procedurally and uploads them once per hide. PaintHide asks
 * Sample for the height, shade and gloss at each texel: shade becomes the grey detail picture,
 * while heights and gloss go to ReliefNormals with the strength Relief picks. Sample builds its
 * patterns from value noise and cell grids that wrap their cell indices, so opposite edges of the
 * tile meet. HideTexturesFor keeps the uploaded pair in a static table behind a mutex.
 */
#include "assets/dinos/dino_hide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include <glm/glm.hpp>

#include "assets/relief_map.h"

namespace content {

namespace {

constexpr int N = kHideTextureSize;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}
float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffffu) / 16777216.0f; }
// C++'s % keeps the sign of i, hence the second step: with period 16, -1 gives -1, then 15.
int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Value noise of `period` cells across the tile (so it tiles), -1..1, at p in 0..1.
float PeriodicNoise(glm::vec2 p, int period, std::uint32_t seed) {
    glm::vec2 q = p * static_cast<float>(period);
    glm::ivec2 i(glm::floor(q));
    glm::vec2 f = q - glm::vec2(i);
    // Flattens the slope to zero at the cell borders; plain linear blending would show creases
    // along the grid.
    f = f * f * (3.0f - 2.0f * f);
    auto at = [&](int dx, int dy) { return Unit(Hash(Wrap(i.x + dx, period), Wrap(i.y + dy, period), seed)) * 2.0f - 1.0f; };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), f.x), glm::mix(at(0, 1), at(1, 1), f.x), f.y);
}
// Each octave doubles the period, which stays whole so the sum still tiles. Dividing by the summed
// amplitudes (1.75 for three octaves) keeps the result in -1..1. Needs at least one octave, or it
// divides zero by zero.
float PeriodicFractal(glm::vec2 p, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o, period *= 2, amp *= 0.5f) {
        sum += amp * PeriodicNoise(p, period, seed + static_cast<std::uint32_t>(o) * 101u);
        norm += amp;
    }
    return sum / norm;
}

// The nearest two feature points of a tiling cell grid (`cells` across), one per cell, jittered
// by `jitter` of a cell; cell (0, 0) keeps its point on the corner. Distances in cells.
struct Cells {
    float d1 = 1e9f, d2 = 1e9f;
    std::uint32_t id = 0;  // of the nearest cell
};
Cells Voronoi(glm::vec2 p, int cells, float jitter, std::uint32_t seed) {
    glm::vec2 q = p * static_cast<float>(cells);
    glm::ivec2 i(glm::floor(q));
    Cells out;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            glm::ivec2 c = i + glm::ivec2(dx, dy);
            int cx = Wrap(c.x, cells), cy = Wrap(c.y, cells);
            std::uint32_t h = Hash(static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy), seed);
            // The hash is scrambled again for the second axis so that x and y offsets differ. A
            // jitter of 0.7 moves a point by at most 0.35 of a cell on each axis.
            glm::vec2 off = (cx == 0 && cy == 0) ? glm::vec2(0.0f) : (glm::vec2(Unit(h), Unit(h * 747796405u + 1u)) - 0.5f) * jitter;
            float d = glm::length(glm::vec2(c) + off - q);
            if (d < out.d1) {
                // The old nearest must move to second place before it is overwritten.
                out.d2 = out.d1;
                out.d1 = d;
                out.id = h;
            } else if (d < out.d2) {
                out.d2 = d;
            }
        }
    return out;
}

struct Texel {
    float height;  // 0 groove .. 1 crown
    float shade;   // grey detail
    float gloss;
};

Texel Sample(SkinHide hide, glm::vec2 p) {
    switch (hide) {
    case SkinHide::Scales: {
        Cells c = Voronoi(p, 16, 0.7f, 11u);
        // d2 - d1 is zero on the border between two cells and grows inward, so it draws the
        // groove.
        float groove = glm::smoothstep(0.0f, 0.16f, c.d2 - c.d1);
        float dome = 1.0f - 0.35f * std::min(c.d1 / 0.7f, 1.0f);
        float h = groove * dome;
        // Each scale varies in shade by up to 4% either way; the exact feature point gets no tint,
        // which leaves the corner texel at full shade.
        float tint = (c.d1 < 1e-6f ? 0.5f : Unit(c.id >> 3)) - 0.5f;
        return {h, glm::mix(0.76f, 1.0f, h) * (1.0f + 0.08f * tint), glm::mix(0.25f, 1.0f, h)};
    }
    case SkinHide::Pebbled: {
        Cells big = Voronoi(p, 8, 0.8f, 23u);
        Cells small = Voronoi(p, 22, 0.9f, 29u);
        float b = glm::smoothstep(0.0f, 0.3f, big.d2 - big.d1) * (1.0f - 0.5f * std::min(big.d1 / 0.6f, 1.0f));
        float s = glm::smoothstep(0.0f, 0.2f, small.d2 - small.d1) * 0.6f;
        // The edges are reversed so the result falls with distance: 1 up to 0.35 cells, 0.5 at
        // 0.45, 0 from 0.55.
        float bigHere = glm::smoothstep(0.55f, 0.35f, big.d1);  // large tubercles stand among the small
        float h = glm::max(b * bigHere, s * (1.0f - 0.6f * bigHere));
        return {h, glm::mix(0.76f, 1.0f, h), glm::mix(0.3f, 0.8f, h)};
    }
    case SkinHide::Wrinkled: {
        // Folds run where the noise crosses zero, since 1 - |noise| peaks there. The warp can push
        // p below 0; Wrap takes care of that.
        float folds = 1.0f - std::abs(PeriodicFractal(p + glm::vec2(0.0f, 0.3f * PeriodicNoise(p, 3, 7u)), 4, 3, 5u));
        float wrinkle = glm::smoothstep(0.55f, 1.0f, folds);
        Cells c = Voronoi(p, 20, 0.9f, 31u);
        float pebble = glm::smoothstep(0.0f, 0.25f, c.d2 - c.d1);
        float h = 0.15f + 0.55f * (1.0f - wrinkle) + 0.3f * pebble;
        h = std::clamp(h, 0.0f, 1.0f);
        return {h, glm::mix(0.72f, 1.0f, h), glm::mix(0.2f, 0.55f, h)};
    }
    case SkinHide::Leathery: {
        float n = 0.5f + 0.5f * PeriodicFractal(p, 16, 3, 41u);
        Cells c = Voronoi(p, 28, 0.9f, 43u);
        float h = 0.3f * glm::smoothstep(0.0f, 0.3f, c.d2 - c.d1) + 0.7f * n;  // a soft grain, hardly cells
        return {h, glm::mix(0.86f, 1.0f, h), glm::mix(0.3f, 0.6f, h)};
    }
    }
    return {1.0f, 1.0f, 1.0f};
}

// Bump strength: how far a groove's edge tilts the normal.
float Relief(SkinHide hide) {
    switch (hide) {
    case SkinHide::Scales: return 4.0f;
    case SkinHide::Pebbled: return 4.5f;
    case SkinHide::Wrinkled: return 4.0f;
    case SkinHide::Leathery: return 1.8f;
    }
    return 1.0f;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

HidePixels PaintHide(SkinHide hide) {
    const size_t texels = static_cast<size_t>(N) * N;
    std::vector<float> heights(texels), gloss(texels);
    HidePixels out;
    out.detail.resize(texels * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const size_t i = static_cast<size_t>(y) * N + x;
            // Dividing by N, not N - 1, puts the last column one step short of the repeat, so the
            // seam isn't doubled.
            const Texel here = Sample(hide, glm::vec2(x, y) / static_cast<float>(N));
            heights[i] = here.height;
            gloss[i] = here.gloss;
            std::uint8_t g = Byte(here.shade);
            out.detail[i * 4] = out.detail[i * 4 + 1] = out.detail[i * 4 + 2] = g;
            out.detail[i * 4 + 3] = 255;
        }
    out.normal = ReliefNormals(heights, gloss, N, N, Relief(hide));
    return out;
}

const HideTextures& HideTexturesFor(SkinHide hide) {
    static std::mutex lock;
    // The enum's value is the slot, so a hide valued 4 or more needs a larger array.
    static std::array<HideTextures, 4> made;
    std::lock_guard<std::mutex> hold(lock);
    HideTextures& h = made[static_cast<size_t>(hide)];
    // An empty handle marks a hide not yet made. The lock is held while painting, so a second
    // caller waits instead of painting again.
    if (!h.detail) {
        HidePixels p = PaintHide(hide);
        const engine::TextureOptions options{.wrap = engine::TextureWrap::Repeat, .mipmaps = true};
        h.detail = engine::Textures::Create(N, N, p.detail, options);
        h.normal = engine::Textures::Create(N, N, p.normal, options);
        h.tilesAlong = hide == SkinHide::Wrinkled ? 8.0f : hide == SkinHide::Leathery ? 6.0f : 12.0f;
        double sum = 0.0;
        for (size_t i = 0; i < p.detail.size(); i += 4) sum += p.detail[i];
        // The inverse of the mean grey: a mean of 204 gives 255 / 204 = 1.25. Red alone is summed
        // because the three channels are equal.
        h.brightness = static_cast<float>(255.0 * static_cast<double>(N) * N / std::max(sum, 1.0));
    }
    return h;
}

}  // namespace content
