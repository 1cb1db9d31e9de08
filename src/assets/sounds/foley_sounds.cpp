// Footsteps, the blood of a hit, and the slow bullet's flight.
#include "assets/sounds/foley.h"
#include "assets/sounds/recipes.h"

namespace sound {
namespace {

struct GroundShape {
    int grains;             // per footfall
    float spread;           // seconds the grains of one footfall spread over
    float grainFrom, grainTo;  // grain length range, seconds
    float lowHz, highHz;    // grain band range
    float loudVariance;     // 0: even grains (hiss), 1: a few loud cracks
    float swishHz, swishLevel, swishDecay;
    float thudHz, thudLevel;
};

// Grass: crisp crackles of stems over a soft swish. Sand: a dense, even, lower crunch that
// slides. Snow: fewer, louder compressive cracks in the low mids over a muffled squash.
GroundShape ShapeOf(Ground ground) {
    switch (ground) {
        case Ground::Grass: return {55, 0.09f, 0.001f, 0.003f, 2200.0f, 6500.0f, 0.6f, 3000.0f, 0.22f, 0.04f, 170.0f, 0.55f};
        case Ground::Sand: return {220, 0.14f, 0.0005f, 0.0015f, 1200.0f, 3600.0f, 0.15f, 1800.0f, 0.35f, 0.06f, 140.0f, 0.45f};
        case Ground::Snow: return {80, 0.16f, 0.0006f, 0.0022f, 900.0f, 3000.0f, 0.9f, 1300.0f, 0.28f, 0.07f, 120.0f, 0.5f};
    }
    return {};
}

void Footfall(Signal& s, float at, float level, const GroundShape& g, Rng& rng) {
    for (int k = 0; k < g.grains; ++k) {
        const float when = at - std::log(1.0f - rng.Uniform() * 0.95f) * g.spread * 0.35f;  // dense at first, then thinning
        const float loud = std::pow(rng.Uniform(), 1.0f + 3.0f * g.loudVariance);
        AddGrain(s, when, rng.Range(g.grainFrom, g.grainTo), rng.Range(g.lowHz, g.highHz), 1.5f, level * loud * 1.4f, rng);
    }
    Svf swish;
    swish.Set(g.swishHz, 0.8f);
    AddRendered(s, at, g.swishDecay * 6.0f, level * g.swishLevel, 0.0f, [&](float t) {
        return swish.Band(rng.Bipolar()) * AttackDecay(t, 0.012f, g.swishDecay);
    });
    AddThud(s, at, level * g.thudLevel, g.thudHz, 0.03f, rng);
}

}  // namespace

Signal Footstep(Ground ground, int variant) {
    Rng rng(100 + static_cast<std::uint32_t>(ground) * 10 + static_cast<std::uint32_t>(variant));
    const GroundShape g = ShapeOf(ground);
    Signal s = Signal::Mono(0.42f);
    Footfall(s, 0.004f, 1.0f, g, rng);                                        // heel
    Footfall(s, rng.Range(0.055f, 0.085f), rng.Range(0.5f, 0.7f), g, rng);  // ball of the foot
    Fade(s, 0.0f, 0.08f);
    Normalize(s, -8.0f, 0.0f);
    return s;
}

Signal BloodSplat() {
    Rng rng(41);
    Signal s = Signal::Mono(0.6f);
    Svf wet;
    size_t i = 0;
    AddRendered(s, 0.0f, 0.3f, 0.9f, 0.0f, [&](float t) {
        if (i++ % 8 == 0) wet.Set(400.0f + 3600.0f * std::exp(-t / 0.025f), 1.1f);
        return wet.Low(rng.Bipolar()) * AttackDecay(t, 0.001f, 0.05f);
    });
    AddThud(s, 0.0f, 0.6f, 85.0f, 0.06f, rng);
    // Bubbles and squelches: short rising chirps scattered through the splash.
    for (int k = 0; k < 9; ++k) {
        Osc chirp;
        const float from = rng.Range(250.0f, 450.0f), to = rng.Range(700.0f, 1200.0f), len = rng.Range(0.015f, 0.035f);
        AddRendered(s, rng.Range(0.015f, 0.25f), len, rng.Range(0.12f, 0.3f), 0.0f, [&, from, to, len](float t) {
            const float u = t / len;
            return chirp.Sine(from + (to - from) * u) * std::sin(3.14159265f * u);
        });
    }
    for (int k = 0; k < 6; ++k) AddGrain(s, rng.Range(0.12f, 0.45f), 0.004f, rng.Range(1500.0f, 3000.0f), 2.0f, 0.12f, rng);
    for (float& v : s.samples) v = Saturate(v, 1.5f);
    Normalize(s, -3.0f, 0.0f);
    return s;
}

Signal BulletWhoosh() {
    Rng rng(42);
    constexpr float kSeconds = 2.6f;
    Signal s = Signal::Mono(kSeconds);
    const std::vector<Point> centre{{0.0f, 350.0f}, {1.0f, 1400.0f}, {1.6f, 1900.0f}, {2.6f, 300.0f}};
    const std::vector<Point> level{{0.0f, 0.0f}, {0.4f, 0.5f}, {1.2f, 1.0f}, {1.8f, 0.9f}, {2.6f, 0.0f}};
    Svf air;
    Osc whistle, spin, drone1, drone2;
    size_t i = 0;
    CurveCursor centreAt(centre), levelAt(level);
    AddRendered(s, 0.0f, kSeconds, 1.0f, 0.0f, [&](float t) {
        const float c = centreAt.At(t);
        if (i++ % 16 == 0) air.Set(c, 1.8f);
        const float flutter = 1.0f - 0.2f * (0.5f + 0.5f * spin.Sine(18.0f));  // the bullet's spin
        const float noise = air.Band(rng.Bipolar()) * flutter;
        const float tone = whistle.Sine(c) * 0.08f;
        const float slow = (drone1.Sine(55.0f) + 0.6f * drone2.Sine(82.5f)) * 0.35f;  // slow-motion weight
        return (noise + tone + slow * std::sin(3.14159265f * t / kSeconds)) * levelAt.At(t);
    });
    Reverb(s, {0.5f, 0.5f, 0.2f, 1.0f, 1.0f});
    Fade(s, 0.0f, 0.2f);
    Normalize(s, -4.0f, 0.0f);
    return s;
}

}  // namespace sound
