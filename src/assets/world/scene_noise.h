// Deterministic randomness and noise for scenery built by code: the same scene comes out of
// every run, whatever seed the game's own generator was given.
#pragma once

#include <cstdint>

#include "engine/render/texture.h"

namespace content {

// A small linear congruential generator owned by one scene builder.
struct SceneRandom {
    std::uint32_t state = 12345u;

    float Next();  // 0..1
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// 0 at edge0, 1 at edge1, smooth between (edge0 may be above edge1 for a falling step).
float Smooth(float edge0, float edge1, float x);

// Smooth value noise on a unit lattice, -1..1, the same for the same (x, z, seed).
float ValueNoise(float x, float z, std::uint32_t seed);
// Sum of `octaves` value noises, each twice the frequency and half the amplitude of the last,
// normalised to -1..1. `frequency` is lattice cells per scene unit of the first octave.
float FractalNoise(float x, float z, float frequency, int octaves, std::uint32_t seed);

// A tiling grey detail texture (value noise, 0.72..1) multiplied into ground colours close up;
// one per generator state for the run (the random advances the same either way).
engine::TextureHandle GroundDetailTexture(SceneRandom& random);

}  // namespace content
