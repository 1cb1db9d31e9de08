// Deterministic randomness for pictures: the same seed paints the same picture on every
// platform (no standard-library distributions, whose output differs between libraries).
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace content::ui_art {

class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    // 0..1
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ >> 8) * (1.0f / 16777216.0f);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t state_;
};

// Smooth value noise in -1..1, features about one unit apart; changes by at most about 2 per unit.
float ValueNoise(glm::vec2 p, std::uint32_t seed);
// Sum of `octaves` of value noise, each twice as fine and half as strong; in about -1..1.
float FractalNoise(glm::vec2 p, std::uint32_t seed, int octaves);

}  // namespace content::ui_art
