/*
 * Builds sound events by handing a per-sample function to AddRendered, which renders it at kRate
 * and mixes it into the caller's signal. Filters and oscillators are fresh for each event, so
 * nothing carries over between events but the caller's Rng, whose state shapes the next noisy one.
 * AddClick layers its own tick with AddModes and, if asked, AddThud. LoopBed differs: it reworks a
 * whole signal in place.
 */
#include "assets/sounds/foley.h"

namespace sound {

void AddModes(Signal& s, float at, float gain, const std::vector<Mode>& modes, float pan) {
    float longest = 0.0f;
    for (const Mode& m : modes) longest = std::max(longest, m.tau);
    std::vector<Osc> osc(modes.size());
    // Six time constants of the slowest mode leave e^-6, about 0.25 %, so the cut is hardly heard;
    // an empty list renders nothing.
    AddRendered(s, at, longest * 6.0f, gain, pan, [&](float t) {
        float v = 0.0f;
        for (size_t k = 0; k < modes.size(); ++k) v += modes[k].gain * osc[k].Sine(modes[k].hz) * std::exp(-t / modes[k].tau);
        return v * std::min(t / 0.0004f, 1.0f);
    });
}

void AddClick(Signal& s, float at, float gain, float brightHz, float ring, float thunk, Rng& rng) {
    Svf tick;
    tick.Set(brightHz, 1.4f);
    AddRendered(s, at, 0.012f, gain, 0.0f, [&](float t) { return tick.Band(rng.Bipolar()) * std::exp(-t / 0.0015f) * 1.6f; });
    std::vector<Mode> modes;
    for (float ratio : {0.62f, 1.0f, 1.47f, 2.13f}) {
        modes.push_back({brightHz * ratio * rng.Range(0.95f, 1.05f), rng.Range(0.2f, 0.45f), ring * rng.Range(0.5f, 1.2f)});
    }
    AddModes(s, at, gain * 0.5f, modes);
    if (thunk > 0.0f) AddThud(s, at, gain * thunk, 260.0f, 0.025f, rng);
}

void AddSlide(Signal& s, float at, float seconds, float gain, float fromHz, float toHz, Rng& rng) {
    Svf band;
    size_t i = 0;
    float grit = 0.0f;
    AddRendered(s, at, seconds, gain, 0.0f, [&](float t) {
        const float u = t / seconds;
        if (i++ % 16 == 0) band.Set(fromHz + (toHz - fromHz) * u, 2.5f);
        if (rng.Uniform() < 0.02f) grit = 1.0f;  // rough spots catch as the parts move
        grit *= 0.995f;
        const float env = std::sin(3.14159265f * u);
        return band.Band(rng.Bipolar()) * env * (0.6f + 0.8f * grit);
    });
}

void AddGrain(Signal& s, float at, float seconds, float hz, float q, float gain, Rng& rng, float pan) {
    Svf band;
    band.Set(hz, q);
    AddRendered(s, at, seconds, gain, pan, [&](float t) {
        const float w = 0.5f - 0.5f * std::cos(kTwoPi * t / seconds);
        return band.Band(rng.Bipolar()) * w;
    });
}

void AddThud(Signal& s, float at, float gain, float hz, float tau, Rng& rng, float pan) {
    Osc body;
    Svf low;
    low.Set(hz * 1.5f, 0.7f);
    AddRendered(s, at, tau * 7.0f, gain, pan, [&](float t) {
        // The pitch drops from 1.3 * hz toward 0.7 * hz: a 100 Hz thud starts at 130 Hz and
        // settles near 70 Hz.
        const float f = hz * (0.7f + 0.6f * std::exp(-t / (tau * 0.5f)));
        const float v = body.Sine(f) * 0.7f + low.Low(rng.Bipolar()) * 1.2f;
        return v * AttackDecay(t, 0.002f, tau);
    });
}

void LoopBed(Signal& bed, float loopSeconds, float crossfade) {
    const size_t loop = Frames(loopSeconds);
    const size_t fade = Frames(crossfade);
    for (size_t i = 0; i < bed.frames(); ++i) {
        float g = 1.0f;
        // Sine and cosine squared add up to 1, so once the tail is folded onto the head, unrelated
        // noise keeps its power; halfway both gains are 0.707. The fades must come before
        // WrapLoop, which mixes the two.
        if (i < fade) g = std::sin(1.5707963f * static_cast<float>(i) / static_cast<float>(fade));
        else if (i >= loop) g = i - loop < fade ? std::cos(1.5707963f * static_cast<float>(i - loop) / static_cast<float>(fade)) : 0.0f;
        for (int c = 0; c < bed.channels; ++c) bed.samples[i * bed.channels + c] *= g;
    }
    WrapLoop(bed, loopSeconds);
}

}  // namespace sound
