// Small sound events the effects are built from: struck metal, sliding parts, grains of noise,
// thuds. Each adds itself into a signal at a time in seconds.
#pragma once

#include <vector>

#include "assets/sounds/dsp.h"

namespace sound {

// Renders `fn(t)` for `seconds` and adds it at `at`.
template <class Fn>
void AddRendered(Signal& s, float at, float seconds, float gain, float pan, Fn&& fn) {
    std::vector<float> v(Frames(seconds));
    for (size_t i = 0; i < v.size(); ++i) v[i] = fn(static_cast<float>(i) / kRate);
    s.Add(v, at, gain, pan);
}

// A ringing mode of a struck object.
struct Mode {
    float hz;
    float gain;
    float tau;  // seconds to fall by 1/e
};
void AddModes(Signal& s, float at, float gain, const std::vector<Mode>& modes, float pan = 0.0f);

// Metal parts striking: a bright tick around `brightHz`, a few inharmonic modes that ring for
// about `ring` seconds, and `thunk` (0..1) of low body.
void AddClick(Signal& s, float at, float gain, float brightHz, float ring, float thunk, Rng& rng);
// Parts sliding against each other: gritty band-passed noise whose centre glides.
void AddSlide(Signal& s, float at, float seconds, float gain, float fromHz, float toHz, Rng& rng);
// A windowed grain of band-passed noise.
void AddGrain(Signal& s, float at, float seconds, float hz, float q, float gain, Rng& rng, float pan = 0.0f);
// A soft low impact: a falling sine and low-passed noise.
void AddThud(Signal& s, float at, float gain, float hz, float tau, Rng& rng, float pan = 0.0f);

// For continuous beds (wind, rain): fades the bed in over the first `crossfade` seconds and out
// over the `crossfade` seconds past `loopSeconds` with equal-power curves, then folds the end
// onto the start. The bed must be rendered `loopSeconds + crossfade` long.
void LoopBed(Signal& bed, float loopSeconds, float crossfade);

}  // namespace sound
