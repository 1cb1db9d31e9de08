/*
 * Builds and finishes sounds as float buffers, with channels interleaved frame by frame. Parts are
 * mixed into a Signal whose length is fixed when it is made; what would run past its end is
 * dropped. Noise, a sine table, filter coefficients and envelope timings serve the code that
 * renders those parts. Reverb, Fade, WrapLoop and Normalize then rework the whole buffer in place,
 * so their order matters: a level set by Normalize no longer holds if reverb is added afterwards.
 */
#include "assets/sounds/dsp.h"

#include <array>
#include <future>

namespace sound {

// [SECTION] signal

Signal Signal::Mono(float seconds) {
    Signal s;
    s.samples.assign(Frames(seconds), 0.0f);
    return s;
}

Signal Signal::Stereo(float seconds) {
    Signal s;
    s.channels = 2;
    s.samples.assign(Frames(seconds) * 2, 0.0f);
    return s;
}

PanGains::PanGains(float gain, float pan) {
    // Maps pan -1..1 to an angle of 0..90 degrees, so the summed power of both sides stays
    // constant. The factor of root 2 makes the centre neutral: pan 0 gives both sides exactly
    // gain, while pan 1 gives left 0 and right 1.414 times gain.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    left = gain * std::cos(angle) * 1.41421356f;
    right = gain * std::sin(angle) * 1.41421356f;
}

void Signal::Add(const std::vector<float>& mono, float at, float gain, float pan) {
    const size_t start = Frames(at);
    // Also keeps the subtraction below from wrapping around, as sizes are unsigned.
    if (start >= frames()) return;
    const size_t n = std::min(mono.size(), frames() - start);
    if (channels == 1) {
        for (size_t i = 0; i < n; ++i) samples[start + i] += mono[i] * gain;
        return;
    }
    const PanGains g(gain, pan);
    float* out = &samples[start * 2];
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] += mono[i] * g.left;
        out[2 * i + 1] += mono[i] * g.right;
    }
}

namespace {
// Odd taps of a 48-tap half-band low-pass (windowed sinc, Blackman): the even output samples
// are the input itself, each odd one is the filter over the 24 nearest inputs.
constexpr int kHalfBandTaps = 12;  // per side
// Computed on the first call and kept. The filter is symmetric, so only one side is stored and
// each tap serves two inputs.
const std::array<float, kHalfBandTaps>& HalfBand() {
    static const std::array<float, kHalfBandTaps> taps = [] {
        std::array<float, kHalfBandTaps> h{};
        float sum = 0.0f;
        for (int k = 0; k < kHalfBandTaps; ++k) {
            // The half step keeps x from ever being 0, so the sinc's division is always defined.
            const float x = static_cast<float>(k) + 0.5f;  // distance from the odd sample, in inputs
            const float n = 0.5f + x / (2.0f * kHalfBandTaps);  // position in the window, 0.5 .. 1
            const float window = 0.42f - 0.5f * std::cos(kTwoPi * n) + 0.08f * std::cos(2.0f * kTwoPi * n);
            h[k] = std::sin(3.14159265f * x) / (3.14159265f * x) * window;
            sum += 2.0f * h[k];
        }
        // The sum counted both sides, so the whole filter now adds up to 1 and a constant input
        // keeps its level between samples.
        for (float& v : h) v /= sum;
        return h;
    }();
    return taps;
}
}  // namespace

std::vector<float> Upsample(const std::vector<float>& half) {
    const std::array<float, kHalfBandTaps>& h = HalfBand();
    const size_t n = half.size();
    std::vector<float> out(n * 2);
    // Inputs beyond either end count as silence; the index is signed because it can go below 0.
    auto at = [&](std::ptrdiff_t i) { return i >= 0 && static_cast<size_t>(i) < n ? half[static_cast<size_t>(i)] : 0.0f; };
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = half[i];
        float odd = 0.0f;
        const auto c = static_cast<std::ptrdiff_t>(i);
        // Away from the ends the taps reach from i - 11 to i + 12, all inside the input, so the
        // bounds tests can be skipped.
        if (c >= kHalfBandTaps && i + kHalfBandTaps < n) {
            for (int k = 0; k < kHalfBandTaps; ++k) odd += h[k] * (half[i - k] + half[i + 1 + k]);
        } else {
            for (int k = 0; k < kHalfBandTaps; ++k) odd += h[k] * (at(c - k) + at(c + 1 + k));
        }
        out[2 * i + 1] = odd;
    }
    return out;
}

void Signal::Add(const Signal& other, float at, float gain) {
    const size_t start = Frames(at);
    if (start >= frames()) return;
    const size_t n = std::min(other.frames(), frames() - start);
    for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
            // A mono source feeds every channel of the target; a stereo source added to a mono
            // target gives only its left channel.
            const int from = std::min(c, other.channels - 1);
            samples[(start + i) * channels + c] += other.samples[i * other.channels + from] * gain;
        }
    }
}

// Sums three smoothed copies of one white noise, slow to fast, and a little of the raw noise, so
// that low frequencies carry more than high ones. The smoothers keep their state between calls.
float PinkNoise::Next() {
    const float white = rng_.Bipolar();
    b0_ = 0.99765f * b0_ + white * 0.0990460f;
    b1_ = 0.96300f * b1_ + white * 0.2965164f;
    b2_ = 0.57000f * b2_ + white * 1.0526913f;
    return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.25f;
}

// [SECTION] oscillators

namespace {
const float* MakeSineTable() {
    // The extra entry holds the sine at a full turn, so the last step has a right-hand neighbour
    // without wrapping.
    static float table[detail::kSineTableSize + 1];
    for (int i = 0; i <= detail::kSineTableSize; ++i) table[i] = std::sin(kTwoPi * static_cast<float>(i) / detail::kSineTableSize);
    return table;
}
}  // namespace

// Filled during static initialization, so static initializers in other source files must not rely
// on it.
const float* const detail::kSineTable = MakeSineTable();

// [SECTION] filters

void Svf::Set(float hz, float q, int rate) {
    const float r = static_cast<float>(rate);
    // The tangent runs off to infinity at half the sample rate, so the cutoff is held to 45% of
    // the rate. Only coefficients are set here, so a filter can be retuned while it runs.
    const float g = std::tan(3.14159265f * std::clamp(hz, 10.0f, r * 0.45f) / r);
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// [SECTION] envelopes

Envelope::Envelope(float attack, float decay, float sustain, float hold, float release, int rate)
    : attackEnd_(std::max<size_t>(Frames(attack, rate), 1)),
      holdEnd_(std::max(Frames(std::min(hold, 1e5f), rate), attackEnd_)),
      attackStep_(1.0f / static_cast<float>(attackEnd_)),
      sustain_(sustain),
      decayFactor_(std::exp(-1.0f / (std::max(decay, 1e-4f) * static_cast<float>(rate)))),
      releaseFactor_(std::exp(-1.0f / (std::max(release, 1e-4f) * static_cast<float>(rate)))) {
    // Falls to -40 dB (1/e^4.6), where a note is lost in the mix and its reverb: the decay when
    // nothing is sustained, else the release.
    seconds_ = sustain > 0.0f || hold < 1e5f ? std::min(hold, 1e5f) + release * 4.6f : attack + decay * 4.6f;
}

// [SECTION] reverb

namespace {
// A delay line that feeds itself through a low-pass, giving a train of fading echoes. A higher
// damp makes the treble die sooner; feedback must stay below 1 for the echoes to fade. The size
// must be at least 1.
class Comb {
public:
    explicit Comb(size_t size) : buffer_(size, 0.0f) {}
    float Process(float in, float feedback, float damp) {
        const float out = buffer_[at_];
        filter_ = out * (1.0f - damp) + filter_ * damp;
        buffer_[at_] = in + filter_ * feedback;
        if (++at_ == buffer_.size()) at_ = 0;
        return out;
    }

private:
    std::vector<float> buffer_;
    size_t at_ = 0;
    float filter_ = 0.0f;
};

// Thickens the echoes. A single 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one
// delay apart.
class AllPass {
public:
    explicit AllPass(size_t size) : buffer_(size, 0.0f) {}
    float Process(float in) {
        const float delayed = buffer_[at_];
        buffer_[at_] = in + delayed * 0.5f;
        if (++at_ == buffer_.size()) at_ = 0;
        return delayed - in;
    }

private:
    std::vector<float> buffer_;
    size_t at_ = 0;
};

// One channel of the tail, run over a whole buffer at half the sample rate: the tail is dark
// anyway, and each delay line stays in cache while it runs through the buffer.
std::vector<float> ReverbTail(const std::vector<float>& in, size_t spread, float feedback, float damp) {
    std::vector<float> out(in.size(), 0.0f);
    // The combs each hear the input and are summed, while the all-passes below run one after
    // another on that sum. Lengths are given at the full rate and halved for this buffer: 1116
    // becomes 558, or 569 with the right channel's spread of 11. Unequal lengths keep the echoes
    // from falling together.
    for (size_t n : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) {
        Comb comb(n / 2 + spread);
        for (size_t i = 0; i < in.size(); ++i) out[i] += comb.Process(in[i], feedback, damp);
    }
    for (size_t n : {556, 441, 341, 225}) {
        AllPass pass(n / 2 + spread);
        for (float& v : out) v = pass.Process(v);
    }
    return out;
}
}  // namespace

// The signal is not lengthened, so leave room at its end for the tail. Feedback runs from 0.7 to
// 0.98, under the 1 at which the combs would stop fading.
void Reverb(Signal& signal, const ReverbSettings& s) {
    const float feedback = 0.7f + 0.28f * std::clamp(s.room, 0.0f, 1.0f);
    const float damp = std::clamp(s.damp, 0.0f, 1.0f) * 0.4f;
    const float wet = s.wet * 0.05f;  // the comb bank sums loud
    // At width 1 each side gets only its own tail; at width 0 both get the same even mix of the
    // two.
    const float wet1 = wet * (s.width * 0.5f + 0.5f);
    const float wet2 = wet * ((1.0f - s.width) * 0.5f);
    const size_t n = signal.frames();
    const int ch = signal.channels;

    std::vector<float> in((n + 1) / 2, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float mono = 0.0f;
        for (int c = 0; c < ch; ++c) mono += signal.samples[i * ch + c];
        // Averages the channels and each pair of frames, which halves the rate.
        in[i / 2] += mono * (0.5f / static_cast<float>(ch));
    }
    std::future<std::vector<float>> rightJob;
    // The other thread reads the input by reference, so it must not change before get() returns.
    if (ch == 2) rightJob = std::async(std::launch::async, ReverbTail, std::cref(in), 11, feedback, damp);
    const std::vector<float> left = ReverbTail(in, 0, feedback, damp);
    const std::vector<float> right = ch == 2 ? rightJob.get() : std::vector<float>();

    // Back to the full rate by linear interpolation.
    auto at = [](const std::vector<float>& tail, size_t i) {
        const size_t j = i / 2;
        // Frame 5 is the mean of tail samples 2 and 3; the last sample has no successor and is
        // repeated.
        return i % 2 == 0 || j + 1 >= tail.size() ? tail[j] : 0.5f * (tail[j] + tail[j + 1]);
    };
    for (size_t i = 0; i < n; ++i) {
        const float l = at(left, i);
        if (ch == 1) {
            signal.samples[i] = signal.samples[i] * s.dry + l * wet;
            continue;
        }
        const float r = at(right, i);
        float& xl = signal.samples[i * 2];
        float& xr = signal.samples[i * 2 + 1];
        xl = xl * s.dry + l * wet1 + r * wet2;
        xr = xr * s.dry + r * wet1 + l * wet2;
    }
}

// [SECTION] finishing

void Fade(Signal& signal, float in, float out) {
    const size_t n = signal.frames();
    const size_t fin = std::min(Frames(in), n);
    const size_t fout = std::min(Frames(out), n);
    for (size_t i = 0; i < n; ++i) {
        float g = 1.0f;
        // A raised cosine, 0 at the first frame and 0.5 halfway. With a length of 0 the condition
        // is never true, so nothing is divided by 0. Where the two fades overlap, their gains
        // multiply.
        if (i < fin) g *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(fin));
        if (i >= n - fout) g *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(n - 1 - i) / static_cast<float>(fout));
        for (int c = 0; c < signal.channels; ++c) signal.samples[i * signal.channels + c] *= g;
    }
}

// Folds what rings on past the loop point back onto the start, so the sound repeats without losing
// its tail. With a loop of 10 samples, sample 23 is added to sample 3. Counting whole frames keeps
// left on left. A signal shorter than the loop is padded with silence.
void WrapLoop(Signal& signal, float loopSeconds) {
    const size_t loop = Frames(loopSeconds) * signal.channels;
    for (size_t i = loop; i < signal.samples.size(); ++i) signal.samples[(i - loop) % loop] += signal.samples[i];
    signal.samples.resize(loop);
}

void Normalize(Signal& signal, float peakDb, float rmsDb) {
    double sum = 0.0;
    float peak = 0.0f;
    for (float v : signal.samples) {
        sum += static_cast<double>(v) * v;
        peak = std::max(peak, std::abs(v));
    }
    // Silence has no level to scale by and is left as it is.
    if (peak <= 0.0f || signal.samples.empty()) return;
    const float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(signal.samples.size())));
    // The smaller gain wins, so neither limit is exceeded. With a peak of 0.5 and an RMS of 0.1,
    // limits of 1.0 and 0.1 allow gains of 2 and 1, and 1 is used.
    const float gain = std::min(DbToGain(rmsDb) / rms, DbToGain(peakDb) / peak);
    for (float& v : signal.samples) v *= gain;
}

}  // namespace sound
