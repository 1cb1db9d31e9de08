#include "engine/core/random.h"

#include <random>

namespace engine::Random {
namespace {
std::mt19937 g_generator{5489u};
constexpr std::uint32_t kUnitSteps = 1u << 24;  // value() resolution; k / 2^24 for k in [0, 2^24]
}  // namespace

void InitState(std::uint32_t seed) { g_generator.seed(seed); }

int Range(int min, int max) {
    if (max <= min) return min;
    // Width may exceed INT_MAX (Range(INT_MIN, INT_MAX)), so draw in 64 bits.
    std::uniform_int_distribution<long long> pick(min, static_cast<long long>(max) - 1);
    return static_cast<int>(pick(g_generator));
}

float value() {
    std::uniform_int_distribution<std::uint32_t> pick(0, kUnitSteps);
    return static_cast<float>(pick(g_generator)) / static_cast<float>(kUnitSteps);
}

float Range(float min, float max) {
    if (!(max > min)) return min;
    return min + (max - min) * value();
}

}  // namespace engine::Random
