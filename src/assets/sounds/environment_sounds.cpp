// The environment themes (a living bed of the place with a sparse, quiet tune in D) and rain.
// All loop seamlessly: beds cross-fade over their seam, events fold their tails onto the start.
#include <future>

#include "assets/sounds/foley.h"
#include "assets/sounds/music.h"
#include "assets/sounds/recipes.h"

namespace sound {
namespace {

// Beds, events, curves and tunes all loop at this length, so a tune's beats must equal bpm * 24 /
// 60: 80 bpm needs 32 beats, 90 needs 36 and 60 needs 24.
constexpr float kThemeSeconds = 24.0f;
constexpr float kSeam = 2.0f;

// Stereo noise bed, its two channels rendered at once on two threads, at kHalfRate (a bed's
// sound stays under 11 kHz). `makeChannel(c)` gives the shaper of channel c, holding its own
// filters set for kHalfRate: `shape(noise, t, frame)`.
template <class Make>
Signal Bed(float seconds, std::uint32_t seed, Make&& makeChannel) {
    Signal bed = Signal::Stereo(seconds + kSeam);
    auto channel = [&](int c) {
        // Each channel gets its own noise sequence, so left and right stay unrelated and the bed
        // sounds wide: seed 202 gives 202 on the left and 202 * 7 + 3 = 1417 on the right.
        Rng rng(seed * (c ? 7u : 1u) + static_cast<std::uint32_t>(c) * 3u);
        auto shape = makeChannel(c);
        // The extra sample lets the upsampled result cover an odd bed.frames(), which the
        // interleaving below reads in full. For 26 s it makes 1146600 / 2 + 1 = 573301 samples.
        std::vector<float> half(bed.frames() / 2 + 1);
        for (size_t i = 0; i < half.size(); ++i) half[i] = shape(rng.Bipolar(), static_cast<float>(i) / kHalfRate, i);
        return Upsample(half);
    };
    // Both threads call makeChannel at the same time, so it may only read what it captures by
    // reference; anything that changes belongs in the shaper it returns.
    auto rightJob = std::async(std::launch::async, channel, 1);
    const std::vector<float> left = channel(0);
    const std::vector<float> right = rightJob.get();
    for (size_t i = 0; i < bed.frames(); ++i) {
        bed.samples[i * 2] = left[i];
        bed.samples[i * 2 + 1] = right[i];
    }
    LoopBed(bed, seconds, kSeam);
    return bed;
}

// A smooth random curve over a loop: `points` values in [lo, hi], the last equal to the first.
std::vector<Point> Wander(Rng& rng, float seconds, int points, float lo, float hi) {
    // The point at `seconds` repeats the first value and one more repeats the second, so a reader
    // running past the loop end meets the curve's start again. With 24 s and 6 points the values
    // lie 4 s apart and the extra one sits at 28 s, beyond the 2 s seam. `points` must be at least
    // 1, since front() needs a value.
    std::vector<Point> curve;
    for (int k = 0; k < points; ++k) curve.push_back({seconds * k / points, rng.Range(lo, hi)});
    curve.push_back({seconds, curve.front().v});
    curve.push_back({seconds + seconds / points, curve[1].v});
    return curve;
}

// A bird: a few quick frequency-modulated chirps.
void AddBird(Signal& s, float at, float gain, float pan, Rng& rng) {
    const int chirps = 2 + rng.Below(5);
    // Pitch, length, glide and trill are drawn once, so a bird's chirps belong together. Events
    // shares this generator, so an extra draw here changes every later bird.
    const float base = rng.Range(2200.0f, 4200.0f);
    const float len = rng.Range(0.04f, 0.11f);
    const float rise = rng.Range(-0.4f, 0.6f);
    const float trill = rng.Range(0.0f, 40.0f);
    for (int k = 0; k < chirps; ++k) {
        Osc tone, wobble;
        const float start = at + k * (len + rng.Range(0.03f, 0.09f));
        const float f = base * rng.Range(0.92f, 1.08f);
        AddRendered(s, start, len, gain, pan, [&, f, len](float t) {
            const float u = t / len;
            const float hz = f * (1.0f + rise * u) * (1.0f + 0.03f * wobble.Sine(trill));
            // The squared sine is zero at both ends of the chirp, so it starts and stops without a
            // click.
            return tone.Sine(hz) * std::sin(3.14159265f * u) * std::sin(3.14159265f * u);
        });
    }
}

// Something alive at random moments through the loop; tails fold onto the start.
Signal Events(float seconds, std::uint32_t seed, int count, void (*add)(Signal&, float, float, float, Rng&), float gainLo,
              float gainHi) {
    Rng rng(seed);
    // Room for events that start just before the seam. The longest bird ends about 1.1 s after its
    // start: five steps of at most 0.2 s plus a 0.11 s chirp.
    Signal s = Signal::Stereo(seconds + 3.0f);
    for (int k = 0; k < count; ++k) add(s, rng.Range(0.0f, seconds), rng.Range(gainLo, gainHi), rng.Range(-0.9f, 0.9f), rng);
    WrapLoop(s, seconds);
    return s;
}

// The layers are mixed first and levelled last, so musicGain sets the balance of the tune against
// the bed rather than the final loudness.
Signal Theme(Signal bed, const Signal& life, const Signal& music, float musicGain) {
    bed.Add(life, 0.0f);
    bed.Add(music, 0.0f, musicGain);
    Normalize(bed, -3.0f, -22.0f);
    return bed;
}

}  // namespace

Signal ForestTheme() {
    Rng rng(201);
    const auto gusts = Wander(rng, kThemeSeconds, 6, 0.4f, 1.0f);
    const auto chorus = Wander(rng, kThemeSeconds, 8, 0.0f, 1.0f);
    // The render task holds a reference to this song, so it must stay alive and unchanged until
    // music.get() has returned.
    Song tune;
    tune.bpm = 80.0f;
    tune.beats = 32.0f;  // 24 s
    tune.loop = true;
    tune.tail = 4.0f;
    tune.rmsDb = -24.0f;
    tune.parts = {
        {Instrument::Marimba, Line("D4:0.5 F4 A4 C5 A4:2 | r:4 | G4:0.5 A4 C5 D5 C5:1 A4:1 | r:4 |"
                                   "D4:0.5 F4 A4 C5 D5:2 | r:4 | C5:0.5 A4 G4 F4 E4:1 D4:1 | r:4", 0.0f, 0.6f),
         0.6f, -0.3f, 0.0f, 0.5f},
        {Instrument::Pad, Line("D3+A3:9 r:7 C3+G3:9 r:7", 0.0f, 0.5f), 0.5f, 0.0f, 0.5f, 0.6f},
        {Instrument::Pad, Line("r:8 F3+A3+D4:9 r:7 E3+A3+C4:9", 0.0f, 0.45f), 0.45f, 0.1f, 0.5f, 0.6f},
        {Instrument::FrameDrumLow, Pattern("x...............", 0.25f, 0.0f, 8), 0.2f, 0.0f, 0.0f, 0.4f},
    };
    // The tune renders meanwhile on its own threads.
    auto music = std::async(std::launch::async, RenderSong, std::cref(tune), 204u);

    Signal bed = Bed(kThemeSeconds, 202, [&](int c) {
        Svf leaves, insects;
        OnePole pulse;
        leaves.Set(1100.0f + 300.0f * c, 0.5f, kHalfRate);
        insects.Set(5400.0f + 250.0f * c, 9.0f, kHalfRate);
        pulse.Set(200.0f, kHalfRate);
        const float offset = c * 3.0f;
        // Each shaper owns its filters and cursors, since both keep state between samples and a
        // cursor only moves forward. The cursors point at curves of the enclosing function, which
        // outlive the rendering.
        return [=, gustAt = CurveCursor(gusts), chorusAt = CurveCursor(chorus)](float n, float t, size_t) mutable {
            const float rustle = leaves.Band(n) * 0.5f * gustAt.At(t);
            // Cicadas: narrow-band noise chopped by a 45 Hz tymbal pulse, swelling in and out.
            float chop = SineCycles(t * 45.0f);
            // The fourth power narrows each positive half-cycle to a short pulse, 0.5 becoming
            // 0.0625, and the negative half is silent; the 200 Hz one-pole then rounds the edges.
            chop = chop > 0.0f ? chop * chop * chop * chop : 0.0f;
            const float cicada = insects.Band(n) * pulse.Low(chop) * 2.5f * chorusAt.At(t + offset);
            return rustle + cicada * 0.1f;
        };
    });
    Signal birds = Events(kThemeSeconds, 203, 16, AddBird, 0.05f, 0.16f);
    return Theme(std::move(bed), birds, music.get(), 0.8f);
}

Signal DesertTheme() {
    Rng rng(211);
    const auto centre = Wander(rng, kThemeSeconds, 7, 250.0f, 700.0f);
    const auto gust = Wander(rng, kThemeSeconds, 7, 0.25f, 1.0f);
    // D Phrygian dominant (D Eb F# G A Bb C) on an oud, over a drone and a frame drum.
    Song tune;
    // Tempo and length are tied to the drum patterns below: 16 steps of a quarter beat make 4
    // beats, and 9 repeats fill the 36 beats of the loop.
    tune.bpm = 90.0f;
    tune.beats = 36.0f;  // 24 s
    tune.loop = true;
    tune.tail = 3.0f;
    tune.rmsDb = -24.0f;
    tune.parts = {
        {Instrument::Oud, Line("r:4 D4:0.5 Eb4 F#4:1 G4:0.5 F#4 Eb4:1 D4:2 | r:8 |"
                               "A4:0.5 Bb4 A4 G4 F#4:1 Eb4:0.5 F#4 D4:2 | r:4 | C5:0.5 Bb4 A4 G4 A4:2 D4:2",
                               0.0f, 0.7f),
         0.7f, 0.25f, 0.0f, 0.35f},
        {Instrument::Oud, Repeat(Line("D3:1 A2:1 D3:0.5 D3:0.5 A2:1", 0.0f, 0.45f), 4.0f, 9), 0.35f, -0.3f, 0.0f, 0.3f},
        {Instrument::Pad, Line("D3+A3:13 r:5 D3+A3:13", 0.0f, 0.4f), 0.4f, 0.0f, 0.3f, 0.5f},
        {Instrument::FrameDrumLow, Pattern("x.....x.........", 0.25f, 0.0f, 9), 0.45f, -0.1f, 0.0f, 0.3f},
        {Instrument::FrameDrumHigh, Pattern("....o.o...o.o.o.", 0.25f, 0.0f, 9), 0.3f, 0.2f, 0.0f, 0.3f},
    };
    // The tune renders meanwhile on its own threads.
    auto music = std::async(std::launch::async, RenderSong, std::cref(tune), 213u);

    Signal bed = Bed(kThemeSeconds, 212, [&](int c) {
        Svf wind, sand;
        sand.Set(5000.0f, 0.7f, kHalfRate);
        return [=, centreAt = CurveCursor(centre), gustAt = CurveCursor(gust)](float n, float t, size_t i) mutable {
            // Retuning every 16 samples, about 1378 times a second, saves computing coefficients
            // for each one. Frame 0 must be included, because an unset Svf gives no band output.
            // The right channel reads the curve 0.7 s ahead, so the sides differ.
            if (i % 16 == 0) wind.Set(centreAt.At(t + c * 0.7f), 1.5f, kHalfRate);
            const float g = gustAt.At(t + c * 0.5f);
            // Squaring the gust makes the sand hiss stand out mainly in strong wind: at g = 0.5
            // the wind has half its full level but the sand only a quarter.
            return wind.Band(n) * g * 0.9f + sand.High(n) * g * g * 0.08f;
        };
    });
    return Theme(std::move(bed), Signal::Stereo(0.0f), music.get(), 0.55f);
}

Signal SnowTheme() {
    Rng rng(221);
    const auto howlA = Wander(rng, kThemeSeconds, 6, 380.0f, 900.0f);
    const auto howlB = Wander(rng, kThemeSeconds, 5, 500.0f, 1200.0f);
    const auto gust = Wander(rng, kThemeSeconds, 8, 0.3f, 1.0f);
    Song tune;
    tune.bpm = 60.0f;
    tune.beats = 24.0f;  // 24 s
    tune.loop = true;
    tune.tail = 5.0f;
    tune.rmsDb = -24.0f;
    tune.parts = {
        {Instrument::Celesta, Line("D5:2 A5:2 F5:2 E5:2 | r:4 | C5:2 D5:1 F5:1 E5:4 | r:4", 0.0f, 0.55f), 0.5f, 0.3f, 0.0f, 0.7f},
        {Instrument::Bell, Line("D6:1 r:5 A6:1 r:5 F6:1 r:5 C7:1 r:5", 0.5f, 0.35f), 0.25f, -0.5f, 0.0f, 0.8f},
        {Instrument::Strings, Line("D3+F3+A3:9 r:3 Bb2+D3+F3:5 C3+E3+A3:6", 0.0f, 0.4f), 0.4f, 0.0f, 0.5f, 0.6f},
    };
    // The tune renders meanwhile on its own threads.
    auto music = std::async(std::launch::async, RenderSong, std::cref(tune), 223u);

    Signal bed = Bed(kThemeSeconds, 222, [&](int c) {
        Svf whistleA, whistleB, body;
        body.Set(700.0f, 0.6f, kHalfRate);
        return [=, howlAAt = CurveCursor(howlA), howlBAt = CurveCursor(howlB), gustAt = CurveCursor(gust)](float n, float t,
                                                                                                           size_t i) mutable {
            if (i % 16 == 0) {
                whistleA.Set(howlAAt.At(t + c * 0.4f), 12.0f, kHalfRate);
                whistleB.Set(howlBAt.At(t + c * 0.6f), 10.0f, kHalfRate);
            }
            const float g = gustAt.At(t + c * 0.3f);
            // The whistles follow the square of the gust and the body its plain value: in a lull
            // at g = 0.3 the howl sinks to 9 % of its full gain while the low wind keeps 30 %.
            return (whistleA.Band(n) * 1.4f + whistleB.Band(n) * 0.9f) * g * g + body.Low(n) * g * 0.35f;
        };
    });
    return Theme(std::move(bed), Signal::Stereo(0.0f), music.get(), 0.6f);
}

Signal Rain() {
    constexpr float kSeconds = 10.0f;
    Signal s = Bed(kSeconds, 233, [](int c) {
        Svf hiss, hissLow, rumble;
        hiss.Set(7000.0f, 0.6f, kHalfRate);
        hissLow.Set(450.0f, 0.6f, kHalfRate);
        rumble.Set(240.0f, 0.6f, kHalfRate);
        return [=, pink = PinkNoise(231 + static_cast<std::uint32_t>(c))](float n, float, size_t) mutable {
            // A low-pass at 7 kHz and then a high-pass at 450 Hz leave a broad band, clear of the
            // rumble, which comes from its own pink noise below 240 Hz.
            const float sheet = hissLow.High(hiss.Low(n)) * 0.6f;
            return sheet + rumble.Low(pink.Next()) * 0.25f;
        };
    });
    // Countless small drops and a few big ones on leaves, anywhere in the field.
    Rng rng(234);
    Signal drops = Signal::Stereo(kSeconds + 1.0f);
    for (int k = 0; k < 1600; ++k) {
        // Cubing a uniform value makes most drops faint and few loud: the median 0.5 becomes
        // 0.125.
        const float loud = std::pow(rng.Uniform(), 3.0f);
        AddGrain(drops, rng.Range(0.0f, kSeconds), rng.Range(0.0003f, 0.0012f), rng.Range(2000.0f, 7000.0f), 1.2f, 0.5f * loud, rng,
                 rng.Range(-1.0f, 1.0f));
    }
    for (int k = 0; k < 60; ++k) {
        Osc plink;
        const float f = rng.Range(1500.0f, 4000.0f), glide = rng.Range(-0.3f, 0.4f);
        AddRendered(drops, rng.Range(0.0f, kSeconds), 0.012f, rng.Range(0.03f, 0.1f), rng.Range(-0.9f, 0.9f), [&, f, glide](float t) {
            return plink.Sine(f * (1.0f + glide * t / 0.012f)) * AttackDecay(t, 0.0005f, 0.003f);
        });
    }
    // Drops that ring past 10 s must be folded before mixing, since the bed `s` has already been
    // cut to the loop length.
    WrapLoop(drops, kSeconds);
    s.Add(drops, 0.0f);
    Normalize(s, -3.0f, -24.0f);
    return s;
}

}  // namespace sound
