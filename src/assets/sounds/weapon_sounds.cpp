// Shots, reloads and the small mechanical sounds of the rifles.
#include "assets/sounds/foley.h"
#include "assets/sounds/recipes.h"

namespace sound {
namespace {

// Filled by position in SniperShot and AssaultShot, so moving or inserting a field silently shifts
// their numbers unless both lists change with it.
struct ShotShape {
    float seconds;
    float crack;            // supersonic crack level
    float blastDecay;       // seconds
    float blastFrom, blastTo;  // low-pass sweep of the muzzle blast, Hz
    float bark;             // mid-range bark level
    float boomFrom, boomTo, boomDecay;  // the low thump
    float tail;             // rolling echo level
    float tailDecay;
    ReverbSettings reverb;
};

// Layers crack, blast with bark, boom, a short metallic ring and rolling echoes into one mono
// signal. The noise layers draw from one generator in turn, so reordering them or changing a
// length alters the noise of those that follow.
Signal Shot(const ShotShape& p, std::uint32_t seed) {
    Rng rng(seed);
    Signal s = Signal::Mono(p.seconds);
    Svf crackHp;
    crackHp.Set(3200.0f, 0.7f);
    AddRendered(s, 0.0f, 0.01f, p.crack, 0.0f, [&](float t) { return crackHp.High(rng.Bipolar()) * std::exp(-t / 0.0012f); });

    Svf blastLp, barkBp;
    barkBp.Set(1100.0f, 1.3f);
    size_t i = 0;
    AddRendered(s, 0.0f, p.blastDecay * 8.0f, 1.0f, 0.0f, [&](float t) {
        // Retuning the filter at every eighth sample saves work; the first sample is among them,
        // so the filter is set before it is used. For the sniper the cutoff starts at 500 + 5000 =
        // 5500 Hz and is near 2340 Hz after 20 ms.
        if (i++ % 8 == 0) blastLp.Set(p.blastTo + (p.blastFrom - p.blastTo) * std::exp(-t / 0.02f), 0.8f);
        // One noise value feeds both filters, so blast and bark are two bands of the same burst.
        const float n = rng.Bipolar();
        const float blast = blastLp.Low(n) * AttackDecay(t, 0.0004f, p.blastDecay);
        const float bark = barkBp.Band(n) * AttackDecay(t, 0.0008f, p.blastDecay * 0.8f) * p.bark;
        return Saturate((blast + bark) * 1.6f, 2.5f);
    });

    Osc boom;
    AddRendered(s, 0.0f, p.boomDecay * 7.0f, 0.9f, 0.0f, [&](float t) {
        // The pitch drops towards boomTo: the sniper's goes from 140 Hz to about 78 Hz after 25 ms
        // and settles near 42.
        const float f = p.boomTo + (p.boomFrom - p.boomTo) * std::exp(-t / 0.025f);
        return boom.Sine(f) * AttackDecay(t, 0.001f, p.boomDecay);
    });
    AddModes(s, 0.0f, 0.06f, {{1850.0f, 1.0f, 0.04f}, {2960.0f, 0.7f, 0.03f}, {4410.0f, 0.4f, 0.02f}});

    // Echoes off the terrain, each darker and later.
    Svf tailLp;
    tailLp.Set(950.0f, 0.6f);
    // Pairs of delay in seconds and level. A later echo is weakened again by tailDecay: the
    // sniper's last one has 0.08 x exp(-1.12 / 0.7), about 0.016. The assault shot is 0.9 s long,
    // so its echo at 1.12 s never arrives.
    const float echoes[][2] = {{0.17f, 0.35f}, {0.41f, 0.25f}, {0.74f, 0.15f}, {1.12f, 0.08f}};
    AddRendered(s, 0.02f, p.seconds - 0.02f, p.tail, 0.0f, [&](float t) {
        float env = 0.35f * std::exp(-t / p.tailDecay);
        for (const auto& e : echoes) env += e[1] * AttackDecay(t - e[0], 0.03f, 0.22f) * std::exp(-e[0] / p.tailDecay);
        return tailLp.Low(rng.Bipolar()) * env;
    });
    // The fade comes after the reverb so that the reverb's remains also end in silence, and the
    // level is set last because both steps change it.
    Reverb(s, p.reverb);
    Fade(s, 0.0f, 0.3f);
    Normalize(s, -1.0f, 0.0f);
    return s;
}

}  // namespace

Signal SniperShot() {
    return Shot({2.4f, 0.9f, 0.04f, 5500.0f, 500.0f, 0.35f, 140.0f, 42.0f, 0.14f, 0.8f, 0.7f, {0.85f, 0.6f, 0.35f, 1.0f, 1.0f}}, 11);
}

Signal AssaultShot() {
    return Shot({0.9f, 0.7f, 0.022f, 6500.0f, 900.0f, 0.6f, 120.0f, 52.0f, 0.07f, 0.35f, 0.25f, {0.6f, 0.5f, 0.22f, 1.0f, 1.0f}}, 12);
}

// Each slide stops about 10 ms before the click that ends it: the magazine slides in from 0.74 for
// 0.10 s and seats at 0.85. Move a slide and its click together, and keep the last click well
// inside the 2.4 s.
Signal SniperReload() {
    Rng rng(21);
    Signal s = Signal::Mono(2.4f);
    AddClick(s, 0.05f, 0.45f, 3600.0f, 0.02f, 0.1f, rng);   // magazine catch
    AddSlide(s, 0.10f, 0.22f, 0.30f, 1700.0f, 1200.0f, rng);  // magazine out
    AddClick(s, 0.33f, 0.45f, 1700.0f, 0.05f, 0.5f, rng);
    AddSlide(s, 0.74f, 0.10f, 0.28f, 1200.0f, 2000.0f, rng);  // magazine in
    AddClick(s, 0.85f, 0.85f, 2500.0f, 0.06f, 0.8f, rng);
    AddClick(s, 1.35f, 0.40f, 4200.0f, 0.02f, 0.1f, rng);   // bolt handle up
    AddSlide(s, 1.42f, 0.16f, 0.40f, 2600.0f, 1600.0f, rng);  // bolt back
    AddClick(s, 1.59f, 0.60f, 2100.0f, 0.07f, 0.5f, rng);
    AddSlide(s, 1.78f, 0.12f, 0.38f, 1600.0f, 2600.0f, rng);  // bolt forward
    AddClick(s, 1.91f, 0.95f, 2300.0f, 0.08f, 0.9f, rng);
    AddClick(s, 2.02f, 0.50f, 3800.0f, 0.03f, 0.2f, rng);   // handle down, locked
    Normalize(s, -3.0f, 0.0f);
    return s;
}

// The same scheme as SniperReload. The magazine click at 0.75 s and the handle's slide at 1.10 s
// are times stated in recipes.h, so the two must be changed together.
Signal AssaultReload() {
    Rng rng(22);
    Signal s = Signal::Mono(1.8f);
    AddClick(s, 0.05f, 0.50f, 3500.0f, 0.02f, 0.1f, rng);   // release button
    AddSlide(s, 0.11f, 0.20f, 0.35f, 1800.0f, 1200.0f, rng);  // magazine out
    AddClick(s, 0.33f, 0.50f, 1800.0f, 0.05f, 0.5f, rng);
    AddSlide(s, 0.64f, 0.10f, 0.30f, 1200.0f, 2000.0f, rng);  // magazine in
    AddClick(s, 0.75f, 0.90f, 2500.0f, 0.06f, 0.8f, rng);
    AddClick(s, 1.05f, 0.30f, 4000.0f, 0.015f, 0.0f, rng);  // hand on the charging handle
    AddSlide(s, 1.10f, 0.15f, 0.40f, 2500.0f, 1500.0f, rng);  // pulled back
    AddModes(s, 1.12f, 0.05f, {{910.0f, 1.0f, 0.12f}, {1370.0f, 0.6f, 0.08f}});  // the spring
    AddClick(s, 1.27f, 1.00f, 2200.0f, 0.08f, 1.0f, rng);   // bolt slams home
    Normalize(s, -3.0f, 0.0f);
    return s;
}

// Two short clicks 27 ms apart, the second lower and weaker than the first.
Signal EmptyClick() {
    Rng rng(23);
    Signal s = Signal::Mono(0.25f);
    AddClick(s, 0.005f, 0.8f, 4500.0f, 0.015f, 0.2f, rng);  // trigger breaks
    AddClick(s, 0.032f, 0.45f, 3000.0f, 0.012f, 0.1f, rng);  // hammer on nothing
    Normalize(s, -6.0f, 0.0f);
    return s;
}

Signal GunReady() {
    Rng rng(24);
    Signal s = Signal::Mono(0.9f);
    Svf cloth;
    size_t i = 0;
    AddRendered(s, 0.0f, 0.32f, 0.35f, 0.0f, [&](float t) {
        // The band sinks from 950 Hz to 534 Hz over the 0.32 s. As in Shot, the count starts at 0
        // so that the first sample already finds the filter set.
        if (i++ % 16 == 0) cloth.Set(950.0f - 1300.0f * t, 0.8f);
        // Half a sine wave as envelope: zero at both ends and loudest at 0.16 s, so the rustle has
        // no hard edge.
        return cloth.Band(rng.Bipolar()) * std::sin(3.14159265f * t / 0.32f);
    });
    AddClick(s, 0.27f, 0.35f, 3300.0f, 0.03f, 0.3f, rng);  // hands on the rifle
    AddSlide(s, 0.42f, 0.11f, 0.40f, 3000.0f, 2000.0f, rng);
    AddClick(s, 0.55f, 0.90f, 2400.0f, 0.07f, 0.7f, rng);  // chambered
    Normalize(s, -3.0f, 0.0f);
    return s;
}

Signal ShellClink(int variant) {
    constexpr float kPitch[] = {3650.0f, 4100.0f, 3300.0f};
    constexpr float kFirstGap[] = {0.11f, 0.13f, 0.09f};
    // Keeps the index inside both tables: -1 plays variant 0 and 7 plays variant 2. The seed
    // follows the clamped value too.
    const int v = std::clamp(variant, 0, 2);
    Rng rng(31 + static_cast<std::uint32_t>(v));
    Signal s = Signal::Mono(0.7f);
    float at = 0.005f, gap = kFirstGap[v], level = 1.0f;
    // Each bounce comes sooner, softer and with a shorter ring. Variant 0 lands at 0.005 s and
    // 0.115 s, and its next gap is 0.11 times 0.55 to 0.7, so 61 to 77 ms. Even at the widest gaps
    // of variant 1 the fifth bounce falls before 0.34 s, which leaves it room to ring out in the
    // 0.7 s.
    for (int bounce = 0; bounce < 5; ++bounce) {
        // A brass tube rings like a free bar: partials at 1, 2.76 and 5.40 times the lowest.
        const float f = kPitch[v] * rng.Range(0.985f, 1.015f);
        // Falls from 0.09 at the first bounce to 0.047 at the fifth. More than eight bounces would
        // bring it to zero or below.
        const float ring = 0.09f * (1.0f - 0.12f * static_cast<float>(bounce));
        AddModes(s, at, level, {{f, 1.0f, ring}, {f * 2.756f, 0.5f, ring * 0.6f}, {f * 5.404f, 0.22f, ring * 0.35f}});
        AddGrain(s, at, 0.0015f, 6500.0f, 0.8f, level * 0.5f, rng);
        AddThud(s, at, level * 0.08f, 700.0f, 0.006f, rng);
        at += gap;
        gap *= rng.Range(0.55f, 0.7f);
        level *= rng.Range(0.45f, 0.6f);
    }
    Normalize(s, -6.0f, 0.0f);
    return s;
}

}  // namespace sound
