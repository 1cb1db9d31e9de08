// The game's one seeded random generator. Same seed, same sequence, on every platform.
#pragma once

#include <cstdint>

namespace engine::Random {

void InitState(std::uint32_t seed);

// Whole numbers: min included, max excluded; returns min when max <= min.
int Range(int min, int max);
// Reals: both ends included; returns min when max <= min.
float Range(float min, float max);
// A real in [0, 1], both ends included.
float value();

}  // namespace engine::Random
