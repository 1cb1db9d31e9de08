// The building blocks the sound bank synthesizes with: a float signal, a seeded noise source,
// oscillators, filters, envelopes, a reverb, and the finishing steps (loop seams, loudness).
//
// Everything is deterministic: the same recipe and seed give the same samples on every run.
// Times are seconds, frequencies hertz, gains linear unless a name says dB.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sound {

constexpr int kRate = 44100;  // every clip of the bank
// Instruments whose sound lies well below 5 kHz render at half rate and are brought up to
// kRate afterwards; the primitives below take the rate they run at.
constexpr int kHalfRate = kRate / 2;
constexpr float kTwoPi = 6.28318530718f;

// [SECTION] signal

struct Signal {
    int channels = 1;
    std::vector<float> samples;  // interleaved

    static Signal Mono(float seconds);
    static Signal Stereo(float seconds);
    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
    float seconds() const { return static_cast<float>(frames()) / kRate; }
    // Adds a mono signal at `at` seconds, panned (-1 left .. 1 right, constant power when stereo).
    void Add(const std::vector<float>& mono, float at, float gain = 1.0f, float pan = 0.0f);
    void Add(const Signal& other, float at, float gain = 1.0f);
};

// Left and right gains of a constant-power pan (-1 left .. 1 right); 0 gives gain on both.
struct PanGains {
    PanGains(float gain, float pan);
    float left, right;
};

// A signal rendered at kHalfRate brought to kRate through a half-band filter: flat to about
// 8 kHz, its images above 14 kHz some 70 dB down.
std::vector<float> Upsample(const std::vector<float>& half);

inline size_t Frames(float seconds, int rate = kRate) {
    return static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate) + 0.5f);
}
inline float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// [SECTION] noise

class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    int Below(int n) { return static_cast<int>(Uniform() * static_cast<float>(n)); }

private:
    std::uint32_t state_;
};

// Pink-ish noise (Paul Kellet's economy filter over white noise).
class PinkNoise {
public:
    explicit PinkNoise(std::uint32_t seed) : rng_(seed) {}
    float Next();

private:
    Rng rng_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

// [SECTION] oscillators

namespace detail {
constexpr int kSineTableSize = 4096;
extern const float* const kSineTable;  // kSineTableSize + 1 entries, one cycle
}  // namespace detail

// The fractional part, in [0, 1); without a library call (|x| < 2^31).
inline float Wrap01(float x) {
    const float f = x - static_cast<float>(static_cast<int>(x));
    return f < 0.0f ? f + 1.0f : f;
}

// Sine from a table; phase in cycles.
inline float SineCycles(float phase) {
    phase = Wrap01(phase);
    const float x = phase * detail::kSineTableSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return detail::kSineTable[i] + (detail::kSineTable[i + 1] - detail::kSineTable[i]) * f;
}

// A phase accumulator with the usual waveforms; saw and square are band-limited (polyBLEP).
class Osc {
public:
    explicit Osc(float phase = 0.0f, int rate = kRate) : phase_(phase), step_(1.0f / static_cast<float>(rate)) {}
    float Sine(float hz) { return SineCycles(Advance(hz)); }
    float Saw(float hz) {
        const float p = Advance(hz);
        return 2.0f * p - 1.0f - Blep(p, dt_);
    }
    float Square(float hz, float width = 0.5f) {
        const float p = Advance(hz);
        float q = p - width;
        if (q < 0.0f) q += 1.0f;
        return (p < width ? 1.0f : -1.0f) + Blep(p, dt_) - Blep(q, dt_);
    }
    float Triangle(float hz) { return 4.0f * std::abs(Advance(hz) - 0.5f) - 1.0f; }
    float phase() const { return phase_; }
    // Moves the phase on by one sample at `hz`; returns the phase before the step.
    float Advance(float hz) {
        const float now = phase_;
        dt_ = std::clamp(hz * step_, 0.0f, 0.5f);
        phase_ += dt_;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return now;
    }

private:
    static float Blep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
    float phase_;
    float step_;  // seconds per sample
    float dt_ = 0.0f;
};

// [SECTION] filters

// Topology-preserving state variable filter; stable when its cutoff moves every sample.
class Svf {
public:
    void Set(float hz, float q, int rate = kRate);
    void Process(float in) {
        const float v3 = in - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        low_ = v2;
        band_ = v1;
        high_ = in - k_ * v1 - v2;
    }
    float Low(float in) { Process(in); return low_; }
    float Band(float in) { Process(in); return band_; }
    float High(float in) { Process(in); return high_; }
    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }
    void Reset() { ic1_ = ic2_ = 0.0f; }

private:
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    float ic1_ = 0, ic2_ = 0;
    float low_ = 0, band_ = 0, high_ = 0;
};

class OnePole {
public:
    void Set(float hz, int rate = kRate) { a_ = 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(rate)); }
    float Low(float in) { z_ += a_ * (in - z_); return z_; }
    float High(float in) { return in - Low(in); }

private:
    float a_ = 1.0f;
    float z_ = 0.0f;
};

// [SECTION] envelopes

// Linear rise over `attack`, then exponential fall with time constant `decay`.
inline float AttackDecay(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Piecewise-linear curve through (time, value) points, held at both ends.
struct Point {
    float t, v;
};
// Reads a curve at times that only rise (sample by sample), at constant cost per read.
class CurveCursor {
public:
    explicit CurveCursor(const std::vector<Point>& points) : points_(&points) {}
    float At(float t) {
        const std::vector<Point>& p = *points_;
        if (p.empty()) return 0.0f;
        while (segment_ + 1 < p.size() && t >= p[segment_ + 1].t) ++segment_;
        if (segment_ + 1 >= p.size() || t <= p[segment_].t) return p[segment_].v;
        const Point& a = p[segment_];
        const Point& b = p[segment_ + 1];
        return a.v + (b.v - a.v) * (t - a.t) / (b.t - a.t);
    }

private:
    const std::vector<Point>* points_;
    size_t segment_ = 0;
};

// Per-sample envelopes by multiplication (no exp per sample), for the instruments' notes:
// a linear attack, an exponential decay toward `sustain`, held for `hold` seconds from the
// start, then an exponential release. AttackDecay is the special case sustain 0, hold forever.
class Envelope {
public:
    Envelope(float attack, float decay, float sustain, float hold, float release, int rate = kRate);
    static Envelope AttackDecay(float attack, float decay, int rate = kRate) {
        return Envelope(attack, decay, 0.0f, 1e9f, 1.0f, rate);
    }
    float Next() {
        const float out = level_;
        if (n_ < attackEnd_) level_ += attackStep_;
        else if (n_ < holdEnd_) level_ = sustain_ + (level_ - sustain_) * decayFactor_;
        else level_ *= releaseFactor_;
        ++n_;
        return out;
    }
    // The seconds it takes to fall to -40 dB.
    float seconds() const { return seconds_; }

private:
    size_t n_ = 0, attackEnd_, holdEnd_;
    float level_ = 0.0f, attackStep_, sustain_, decayFactor_, releaseFactor_, seconds_;
};

// [SECTION] effects

// A Schroeder-Moorer reverb after Freeverb: 8 combs and 4 all-passes per channel.
struct ReverbSettings {
    float room = 0.7f;   // 0..1, tail length
    float damp = 0.4f;   // 0..1, high-frequency loss
    float wet = 0.3f;
    float dry = 1.0f;
    float width = 1.0f;  // stereo spread of the tail
};
void Reverb(Signal& signal, const ReverbSettings& settings);

// A tanh within 2.5 % (Pade), without a library call.
inline float FastTanh(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}
// Soft saturation; drive > 1 adds grit, output stays within [-1, 1].
inline float Saturate(float x, float drive) { return FastTanh(x * drive) / FastTanh(drive); }

// [SECTION] finishing

// Fades in and out over the given seconds (raised cosine).
void Fade(Signal& signal, float in, float out);
// Folds everything past `loopSeconds` back onto the start and cuts the signal there, so that
// tails of the end ring on into the next pass: the result loops without a seam.
void WrapLoop(Signal& signal, float loopSeconds);
// Scales to reach `rmsDb` (over the whole signal) unless that would push the peak over `peakDb`.
void Normalize(Signal& signal, float peakDb, float rmsDb);

}  // namespace sound
