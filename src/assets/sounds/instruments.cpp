#include "assets/sounds/instruments.h"

#include "assets/sounds/dsp.h"

namespace sound {
namespace {

// Renders `seconds` of samples at `rate` from `fn(t)`; the last few milliseconds fade out, so
// that a tail cut where it is no longer heard does not click.
template <class Fn>
std::vector<float> Render(float seconds, int rate, Fn&& fn) {
    std::vector<float> out(Frames(seconds, rate));
    const float step = 1.0f / static_cast<float>(rate);
    for (size_t i = 0; i < out.size(); ++i) out[i] = fn(static_cast<float>(i) * step);
    const size_t fade = std::min(out.size(), Frames(0.005f, rate));
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return out;
}

// Filter coefficients change slowly; refresh them about every 0.4 ms.
constexpr size_t ControlEvery(int rate) { return rate == kRate ? 16 : 8; }

// A player's vibrato: none for `onset` seconds, then growing to `depth` over 0.4 s.
class Vibrato {
public:
    Vibrato(float onset, float depth, float hz, int rate)
        : onset_(Frames(onset, rate)), grow_(depth / static_cast<float>(Frames(0.4f, rate))), depth_(depth), hz_(hz), lfo_(0.0f, rate) {}
    float Next() {
        if (n_ < onset_) {
            ++n_;
            return 1.0f;
        }
        amount_ = std::min(amount_ + grow_, depth_);
        return 1.0f + amount_ * lfo_.Sine(hz_);
    }

private:
    size_t n_ = 0, onset_;
    float grow_, depth_, hz_, amount_ = 0.0f;
    Osc lfo_;
};

// [SECTION] bowed and blown (half rate)

std::vector<float> BowedStrings(float hz, float dur, float vel, bool staccato, Rng& rng, int rate) {
    const float hold = staccato ? dur * 0.6f : dur;
    Osc a(rng.Uniform(), rate), b(rng.Uniform(), rate);
    Svf lp;
    size_t i = 0;
    Envelope env(staccato ? 0.01f : 0.14f, staccato ? 0.09f : 0.4f, staccato ? 0.35f : 0.85f, hold, staccato ? 0.06f : 0.3f, rate);
    Envelope bow = Envelope::AttackDecay(0.01f, 0.05f, rate);
    Vibrato vibrato(staccato ? 1.0f : 0.25f, 0.0045f, 5.4f, rate);
    const size_t every = ControlEvery(rate);
    return Render(env.seconds(), rate, [&](float) {
        if (i++ % every == 0) {
            float scrape = 0.0f;  // the bow biting at the start of a short note
            if (staccato) {
                scrape = 1200.0f * bow.Next();
                for (size_t k = 1; k < every; ++k) bow.Next();
            }
            lp.Set(std::min(hz * 5.0f, 900.0f + 2400.0f * vel) + scrape, 0.8f, rate);
        }
        const float f = hz * vibrato.Next();
        const float s = a.Saw(f * 0.9962f) + b.Saw(f * (staccato ? 1.0f : 1.0041f)) * (staccato ? 0.8f : 1.2f);
        return lp.Low(s) * env.Next() * vel * 0.33f;
    });
}

std::vector<float> BrassNote(float hz, float dur, float vel, bool horn, Rng& rng, int rate) {
    Osc a(rng.Uniform(), rate), b(rng.Uniform(), rate);
    Svf lp;
    size_t i = 0;
    Envelope env(horn ? 0.06f : 0.03f, 0.25f, 0.8f, dur, horn ? 0.25f : 0.15f, rate);
    Envelope bite = Envelope::AttackDecay(horn ? 0.07f : 0.035f, 0.25f, rate);
    float blatLevel = 0.0f;
    Vibrato vibrato(0.35f, 0.003f, 5.0f, rate);
    const size_t every = ControlEvery(rate);
    return Render(env.seconds(), rate, [&](float t) {
        if (i++ % every == 0) {
            const float blat = (horn ? 1300.0f : 3200.0f) * vel * blatLevel;
            lp.Set(hz * (horn ? 1.3f : 1.8f) + (horn ? 500.0f : 1200.0f) * vel + blat, horn ? 0.7f : 1.1f, rate);
        }
        const float scoop = 1.0f - 0.025f * (1.0f - std::min(t / 0.06f, 1.0f));  // lips settle on the pitch
        const float f = hz * scoop * vibrato.Next();
        const float s = horn ? a.Triangle(f) * 0.6f + b.Saw(f) * 0.5f : a.Saw(f) + b.Square(f * 1.002f, 0.32f) * 0.3f;
        blatLevel = bite.Next();
        return lp.Low(s) * env.Next() * vel * 0.4f;
    });
}

std::vector<float> FluteNote(float hz, float dur, float vel, Rng& rng, int rate) {
    Osc a(rng.Uniform(), rate), b(0.0f, rate);
    Svf breath;
    breath.Set(hz * 2.0f, 1.5f, rate);
    Envelope env(0.07f, 0.2f, 0.85f, dur, 0.14f, rate);
    Envelope chiff = Envelope::AttackDecay(0.02f, 0.06f, rate);
    Vibrato vibrato(0.2f, 0.006f, 5.0f, rate);
    return Render(env.seconds(), rate, [&](float) {
        const float f = hz * vibrato.Next();
        const float tone = a.Sine(f) + 0.18f * b.Sine(f * 2.0f);
        const float air = breath.Band(rng.Bipolar()) * (0.12f + 0.3f * chiff.Next());
        return (tone + air) * env.Next() * vel * 0.5f;
    });
}

std::vector<float> PadNote(float hz, float dur, float vel, Rng& rng, int rate) {
    Osc a(rng.Uniform(), rate), b(rng.Uniform(), rate), sub(rng.Uniform(), rate);
    Svf lp;
    size_t i = 0;
    const float lfo = rng.Range(0.1f, 0.25f);
    Envelope env(0.8f, 1.0f, 0.9f, dur, 0.9f, rate);
    const size_t every = ControlEvery(rate);
    return Render(env.seconds(), rate, [&](float t) {
        if (i++ % every == 0) lp.Set(700.0f + 500.0f * vel + 250.0f * SineCycles(t * lfo), 0.7f, rate);
        const float s = a.Saw(hz * 0.994f) + b.Saw(hz * 1.006f) + 0.5f * sub.Triangle(hz * 0.5f);
        return lp.Low(s) * env.Next() * vel * 0.25f;
    });
}

std::vector<float> BassNote(float hz, float dur, float vel, Rng& rng, int rate) {
    Osc a(rng.Uniform(), rate), b(0.0f, rate);
    Svf lp;
    size_t i = 0;
    Envelope env(0.008f, 0.3f, 0.75f, dur, 0.08f, rate);
    Envelope pluck = Envelope::AttackDecay(0.005f, 0.12f, rate);
    const size_t every = ControlEvery(rate);
    return Render(env.seconds(), rate, [&](float) {
        const float p = pluck.Next();
        if (i++ % every == 0) lp.Set(400.0f + 900.0f * vel * p, 0.9f, rate);
        const float s = 0.7f * a.Sine(hz) + 0.5f * lp.Low(b.Saw(hz));
        return s * env.Next() * vel * 0.7f;
    });
}

// [SECTION] plucked and struck

// Karplus-Strong: a noise burst circulating in a delay line one period long (full rate).
std::vector<float> PluckedString(float hz, float dur, float vel, bool oud, Rng& rng) {
    // The loop's delay is the line plus the averaging filter's own delay (0.5 sample, 0.35 for
    // the oud's lopsided average); the line's fractional tap makes up the rest exactly.
    const float wanted = kRate / hz - (oud ? 0.35f : 0.5f);
    const size_t length = static_cast<size_t>(wanted) + 1;
    const float frac = static_cast<float>(length) - wanted;
    std::vector<float> line(length);
    OnePole shape;
    shape.Set(oud ? 6000.0f : 2500.0f + 3000.0f * vel);
    for (float& v : line) v = shape.Low(rng.Bipolar());
    const float t60 = oud ? 1.1f : 2.6f;
    const float loss = std::pow(10.0f, -3.0f / (t60 * hz));
    size_t at = 0;
    float last = 0.0f;
    Svf body;
    body.Set(oud ? 240.0f : 400.0f, 1.2f);
    const float damp = dur + 0.05f;
    return Render(std::min(dur + 0.6f, t60) + 0.1f, kRate, [&](float t) {
        const size_t next = at + 1 == length ? 0 : at + 1;
        const float out = line[at] * (1.0f - frac) + line[next] * frac;
        const float avg = oud ? 0.65f * out + 0.35f * last : 0.5f * (out + last);
        last = out;
        const float stop = t > damp ? std::exp(-(t - damp) / 0.08f) : 1.0f;  // a finger damps it
        line[at] = avg * loss;
        at = next;
        const float s = out + (oud ? body.Band(out) * 0.8f : 0.0f);
        return s * stop * vel * 0.6f;
    });
}

std::vector<float> MarimbaNote(float hz, float vel, Rng& rng, int rate) {
    Osc a(0.0f, rate), b(0.0f, rate), c(0.0f, rate);
    Svf click;
    click.Set(2500.0f, 1.0f, rate);
    const float tau = 0.45f * std::pow(262.0f / hz, 0.4f);
    Envelope bar = Envelope::AttackDecay(0.002f, tau, rate), second = Envelope::AttackDecay(0.002f, tau * 0.3f, rate),
             third = Envelope::AttackDecay(0.002f, tau * 0.12f, rate), hit = Envelope::AttackDecay(0.0002f, 0.003f, rate);
    const size_t clickSamples = Frames(0.03f, rate);
    size_t i = 0;
    return Render(bar.seconds(), rate, [&](float) {
        const float s = a.Sine(hz) * bar.Next() + 0.22f * b.Sine(hz * 3.93f) * second.Next() + 0.06f * c.Sine(hz * 9.8f) * third.Next();
        const float mallet = i++ < clickSamples ? click.Band(rng.Bipolar()) * hit.Next() * 0.5f : 0.0f;
        return (s + mallet) * vel * 0.55f;
    });
}

// FM bells (full rate): a bell's inharmonic ratio, or the celesta's bright, nearly harmonic one.
std::vector<float> BellNote(float hz, float vel, bool celesta, Rng& rng) {
    Osc carrier(rng.Uniform()), modulator, partial;
    const float ratio = celesta ? 4.0f : 1.4f;
    const float tau = celesta ? 0.9f : 1.6f;
    Envelope ring = Envelope::AttackDecay(0.001f, tau), brightness = Envelope::AttackDecay(0.0001f, celesta ? 0.12f : 0.7f),
             upper = Envelope::AttackDecay(0.001f, tau * 0.35f);
    const float depth = (celesta ? 1.6f : 3.5f) / kTwoPi;
    return Render(tau * 3.5f, kRate, [&](float) {
        const float m = modulator.Sine(hz * ratio) * brightness.Next() * depth;
        const float s = SineCycles(carrier.Advance(hz) + m);
        const float shimmer = (celesta ? 0.25f : 0.35f) * partial.Sine(hz * (celesta ? 2.0f : 2.76f)) * upper.Next();
        return (s + shimmer) * ring.Next() * vel * 0.45f;
    });
}

// [SECTION] drums

std::vector<float> Timpani(float hz, float vel, Rng& rng, int rate) {
    constexpr float kRatios[] = {1.0f, 1.504f, 1.742f, 2.0f, 2.245f};
    constexpr float kLevels[] = {1.0f, 0.5f, 0.3f, 0.25f, 0.15f};
    Osc osc[5] = {Osc(0.0f, rate), Osc(0.0f, rate), Osc(0.0f, rate), Osc(0.0f, rate), Osc(0.0f, rate)};
    Svf thump;
    thump.Set(500.0f, 0.7f, rate);
    Envelope ring[5] = {Envelope::AttackDecay(0.0005f, 0.9f, rate), Envelope::AttackDecay(0.0005f, 0.9f / 1.6f, rate),
                        Envelope::AttackDecay(0.0005f, 0.9f / 2.2f, rate), Envelope::AttackDecay(0.0005f, 0.9f / 2.8f, rate),
                        Envelope::AttackDecay(0.0005f, 0.9f / 3.4f, rate)};
    Envelope mallet = Envelope::AttackDecay(0.0005f, 0.02f, rate), settle = Envelope::AttackDecay(0.0001f, 0.05f, rate);
    return Render(2.0f, rate, [&](float) {
        const float glide = 1.0f + 0.04f * settle.Next();  // the head's pitch sinks as it settles
        float s = 0.0f;
        for (int k = 0; k < 5; ++k) s += kLevels[k] * osc[k].Sine(hz * kRatios[k] * glide) * ring[k].Next();
        s += thump.Low(rng.Bipolar()) * mallet.Next() * 2.0f;
        return s * vel * 0.5f;
    });
}

// A skin drum: a sine falling from `high` to `low` Hz with some band-passed noise of the hit.
std::vector<float> Drum(float low, float high, float glideTime, float tau, float noiseHz, float noiseTau, float noiseLevel, float vel,
                        Rng& rng, int rate) {
    Osc body(0.0f, rate);
    Svf skin;
    skin.Set(noiseHz, 0.9f, rate);
    Envelope shell = Envelope::AttackDecay(0.001f, tau, rate), hit = Envelope::AttackDecay(0.0002f, noiseTau, rate),
             glide = Envelope::AttackDecay(0.0001f, glideTime, rate);
    return Render(shell.seconds() * 0.75f, rate, [&](float) {
        const float f = low + (high - low) * glide.Next();
        const float s = body.Sine(f) * shell.Next();
        const float n = skin.Band(rng.Bipolar()) * hit.Next() * noiseLevel;
        return (s + n) * vel * 0.8f;
    });
}

std::vector<float> NoiseHit(float hz, float q, float attack, float tau, float vel, Rng& rng) {
    Svf f;
    f.Set(hz, q);
    Envelope env = Envelope::AttackDecay(attack, tau);
    return Render(env.seconds(), kRate, [&](float) { return f.Band(rng.Bipolar()) * env.Next() * vel; });
}

std::vector<float> Snare(float vel, Rng& rng) {
    Osc a, b;
    Svf hp;
    hp.Set(1800.0f, 0.7f);
    Envelope head = Envelope::AttackDecay(0.0005f, 0.05f), wires = Envelope::AttackDecay(0.0005f, 0.12f);
    return Render(wires.seconds() * 0.8f, kRate, [&](float) {
        const float tone = (a.Sine(185.0f) + 0.5f * b.Sine(330.0f)) * head.Next() * 0.6f;
        const float rattle = hp.High(rng.Bipolar()) * wires.Next() * 0.7f;
        return (tone + rattle) * vel * 0.8f;
    });
}

std::vector<float> Crash(float vel, Rng& rng) {
    Svf hp, bp;
    hp.Set(3500.0f, 0.7f);
    bp.Set(7500.0f, 0.8f);
    Osc m1, m2;
    Envelope env = Envelope::AttackDecay(0.003f, 0.9f);
    return Render(env.seconds() * 0.75f, kRate, [&](float) {
        const float n = rng.Bipolar();
        const float metal = 0.15f * (m1.Square(587.0f) * m2.Square(845.0f));  // ring modulation: clangy partials
        const float s = hp.High(n) * 0.6f + bp.Band(n + metal) * 0.8f;
        return s * env.Next() * vel * 0.5f;
    });
}

}  // namespace

std::vector<float> RenderNote(Instrument instrument, float midi, float duration, float velocity, std::uint32_t seed) {
    Rng rng(seed);
    const float hz = MidiToHz(midi);
    const float v = std::clamp(velocity, 0.0f, 1.0f);
    const float tune = hz / MidiToHz(60.0f);
    constexpr int half = kHalfRate;
    switch (instrument) {
        case Instrument::Strings: return Upsample(BowedStrings(hz, duration, v, false, rng, half));
        case Instrument::StringsStaccato: return Upsample(BowedStrings(hz, duration, v, true, rng, half));
        case Instrument::Brass: return Upsample(BrassNote(hz, duration, v, false, rng, half));
        case Instrument::Horn: return Upsample(BrassNote(hz, duration, v, true, rng, half));
        case Instrument::Pluck: return PluckedString(hz, duration, v, false, rng);
        case Instrument::Oud: return PluckedString(hz, duration, v, true, rng);
        case Instrument::Marimba: return Upsample(MarimbaNote(hz, v, rng, half));
        case Instrument::Bell: return BellNote(hz, v, false, rng);
        case Instrument::Celesta: return BellNote(hz, v, true, rng);
        case Instrument::Pad: return Upsample(PadNote(hz, duration, v, rng, half));
        case Instrument::Bass: return Upsample(BassNote(hz, duration, v, rng, half));
        case Instrument::Flute: return Upsample(FluteNote(hz, duration, v, rng, half));
        case Instrument::Timpani: return Upsample(Timpani(hz, v, rng, half));
        case Instrument::Taiko: return Upsample(Drum(62.0f * tune, 110.0f * tune, 0.03f, 0.32f, 1100.0f, 0.02f, 1.2f, v, rng, half));
        case Instrument::Kick: return Drum(48.0f, 150.0f, 0.035f, 0.22f, 3000.0f, 0.004f, 0.6f, v, rng, kRate);
        case Instrument::Snare: return Snare(v, rng);
        case Instrument::HiHat: return NoiseHit(8500.0f, 0.9f, 0.001f, 0.035f, v * 0.6f, rng);
        case Instrument::Crash: return Crash(v, rng);
        case Instrument::FrameDrumLow: return Upsample(Drum(80.0f * tune, 115.0f * tune, 0.04f, 0.22f, 700.0f, 0.03f, 0.9f, v, rng, half));
        case Instrument::FrameDrumHigh: return NoiseHit(2600.0f, 1.6f, 0.0008f, 0.025f, v * 1.3f, rng);
        case Instrument::Shaker: return NoiseHit(6500.0f, 1.2f, 0.012f, 0.03f, v * 0.7f, rng);
    }
    return {};
}

}  // namespace sound
