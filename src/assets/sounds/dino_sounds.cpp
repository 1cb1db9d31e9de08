// Dinosaur voices: a rough pulse source through moving formants, sized by the animal.
// Large animals are low and rumbling, medium ones honk and snarl, small ones chirp and shriek.
#include "assets/sounds/foley.h"
#include "assets/sounds/recipes.h"

namespace sound {
namespace {

struct VocalSpec {
    float seconds;
    std::vector<Point> pitch;     // fundamental, Hz
    std::vector<Point> loudness;  // 0..1
    std::vector<Point> opening;   // 0..1: the mouth opens, formants rise and brighten
    float formantScale;           // 1 is a human-sized throat; larger animals less
    float growl;                  // 0..1 period doubling and rattle
    float breath;                 // 0..1 air in the voice
    float jitter;                 // pitch wander, fraction of the pitch
    float drive;                  // saturation of the throat
    float chest;                  // 0..1 low body an octave under the voice
};

Signal Vocalize(const VocalSpec& v, std::uint32_t seed) {
    Rng rng(seed);
    Signal s = Signal::Mono(v.seconds);
    constexpr float kFormants[] = {700.0f, 1220.0f, 2600.0f, 3300.0f};
    constexpr float kGains[] = {1.0f, 0.7f, 0.35f, 0.2f};
    Svf formant[4];
    Svf body, wander, rattle;
    wander.Set(6.0f, 0.7f);
    rattle.Set(35.0f, 0.8f);
    OnePole rumbleHp;
    rumbleHp.Set(28.0f);
    Osc glottis, pulse, sub, doubling;
    size_t i = 0;
    CurveCursor opening(v.opening), pitch(v.pitch), loudness(v.loudness);
    AddRendered(s, 0.0f, v.seconds, 1.0f, 0.0f, [&](float t) {
        const float open = opening.At(t);
        if (i++ % 16 == 0) {
            for (int k = 0; k < 4; ++k) formant[k].Set(kFormants[k] * v.formantScale * (0.7f + 0.6f * open), 5.0f + k);
            body.Set(kFormants[0] * v.formantScale * 0.6f, 0.7f);
        }
        const float drift = 1.0f + v.jitter * wander.Low(rng.Bipolar()) * 6.0f;
        const float f0 = pitch.At(t) * drift;
        const float source = glottis.Saw(f0) * 0.7f + pulse.Square(f0, 0.3f) * 0.3f;
        // Growl: every other period quieter (a subharmonic) and a slow irregular rattle.
        const float halves = 1.0f - v.growl * 0.45f * (0.5f + 0.5f * doubling.Sine(f0 * 0.5f));
        const float rough = 1.0f - v.growl * 0.5f * std::abs(rattle.Band(rng.Bipolar()) * 8.0f);
        const float excitation = source * halves * std::max(rough, 0.1f) + rng.Bipolar() * v.breath * 0.8f;
        float voiced = body.Low(excitation) * 0.35f;
        for (int k = 0; k < 4; ++k) voiced += formant[k].Band(excitation) * kGains[k] * (0.5f + open);
        const float chest = sub.Sine(f0 * 0.5f) * v.chest * 0.6f;
        return rumbleHp.High(Saturate(voiced + chest, v.drive)) * loudness.At(t);
    });
    Reverb(s, {0.65f, 0.5f, 0.22f, 1.0f, 1.0f});
    return s;
}

// A jaw snapping shut.
void AddBite(Signal& s, float at, float gain, float hz, Rng& rng) {
    AddClick(s, at, gain, hz, 0.02f, 0.7f, rng);
    AddThud(s, at, gain * 0.6f, hz * 0.2f, 0.03f, rng);
}

// The body hitting the ground.
void AddFall(Signal& s, float at, float gain, float hz, Rng& rng) {
    AddThud(s, at, gain, hz, 0.28f, rng);
    AddThud(s, at + 0.12f, gain * 0.4f, hz * 1.3f, 0.15f, rng);
    for (int k = 0; k < 14; ++k) AddGrain(s, at + rng.Range(0.0f, 0.5f), 0.008f, rng.Range(800.0f, 2500.0f), 1.2f, gain * 0.06f, rng);
}

}  // namespace

Signal DinoCall(BodySize size) {
    Signal s;
    switch (size) {
        case BodySize::Large:  // a low bellow that rolls on
            s = Vocalize({3.0f, {{0, 48}, {0.8f, 62}, {2.0f, 58}, {3.0f, 44}}, {{0, 0}, {0.6f, 1}, {2.2f, 0.8f}, {3.0f, 0}},
                          {{0, 0.2f}, {1.0f, 0.6f}, {3.0f, 0.3f}}, 0.35f, 0.6f, 0.25f, 0.03f, 2.0f, 0.8f},
                         51);
            break;
        case BodySize::Medium:  // two honks
            s = Vocalize({2.0f,
                          {{0, 150}, {0.15f, 185}, {0.5f, 170}, {0.8f, 160}, {1.0f, 200}, {1.6f, 175}},
                          {{0, 0}, {0.08f, 1}, {0.5f, 0.8f}, {0.65f, 0}, {0.85f, 0}, {0.95f, 1}, {1.55f, 0.7f}, {1.8f, 0}},
                          {{0, 0.3f}, {0.2f, 0.9f}, {0.6f, 0.4f}, {1.0f, 0.9f}, {1.7f, 0.3f}},
                          0.6f, 0.2f, 0.15f, 0.015f, 1.5f, 0.3f},
                         52);
            break;
        case BodySize::Small: {  // a run of rising chirps
            std::vector<Point> pitch, loud;
            for (int k = 0; k < 4; ++k) {
                const float at = 0.05f + k * 0.2f;
                pitch.insert(pitch.end(), {{at, 850.0f}, {at + 0.12f, 1350.0f + k * 60.0f}});
                loud.insert(loud.end(), {{at, 0.0f}, {at + 0.02f, 1.0f - k * 0.12f}, {at + 0.11f, 0.6f}, {at + 0.14f, 0.0f}});
            }
            s = Vocalize({1.0f, pitch, loud, {{0, 0.7f}}, 1.4f, 0.1f, 0.3f, 0.01f, 1.3f, 0.0f}, 53);
            break;
        }
    }
    Normalize(s, -2.0f, 0.0f);
    return s;
}

Signal DinoAttack(BodySize size) {
    Signal s;
    Rng rng(60 + static_cast<std::uint32_t>(size));
    switch (size) {
        case BodySize::Large:  // a full roar
            s = Vocalize({2.6f, {{0, 70}, {0.5f, 120}, {1.2f, 105}, {1.9f, 80}, {2.6f, 60}},
                          {{0, 0}, {0.15f, 1}, {1.9f, 0.9f}, {2.6f, 0}}, {{0, 0.3f}, {0.4f, 1}, {1.6f, 0.8f}, {2.6f, 0.3f}},
                          0.38f, 0.85f, 0.45f, 0.05f, 3.5f, 0.7f},
                         61);
            break;
        case BodySize::Medium:  // a snarl rising into a roar, then the bite
            s = Vocalize({1.5f, {{0, 140}, {0.35f, 260}, {0.9f, 220}, {1.3f, 150}},
                          {{0, 0}, {0.1f, 0.9f}, {1.0f, 1}, {1.3f, 0}}, {{0, 0.4f}, {0.3f, 1}, {1.3f, 0.4f}},
                          0.6f, 0.6f, 0.4f, 0.035f, 3.0f, 0.3f},
                         62);
            AddBite(s, 1.32f, 0.7f, 1500.0f, rng);
            break;
        case BodySize::Small:  // a hissing shriek, then the snap
            s = Vocalize({0.95f, {{0, 1000}, {0.2f, 1900}, {0.5f, 1500}, {0.75f, 900}},
                          {{0, 0}, {0.05f, 1}, {0.6f, 0.8f}, {0.75f, 0}}, {{0, 0.6f}, {0.2f, 1}, {0.75f, 0.5f}},
                          1.5f, 0.35f, 0.55f, 0.02f, 2.5f, 0.0f},
                         63);
            AddBite(s, 0.8f, 0.6f, 2600.0f, rng);
            break;
    }
    Normalize(s, -1.0f, 0.0f);
    return s;
}

Signal DinoDeath(BodySize size) {
    Signal s;
    Rng rng(70 + static_cast<std::uint32_t>(size));
    switch (size) {
        case BodySize::Large:  // a long falling groan that ends in a wheeze, then the fall
            s = Vocalize({3.4f, {{0, 95}, {0.8f, 70}, {1.8f, 45}, {2.4f, 35}}, {{0, 0}, {0.1f, 1}, {1.0f, 0.7f}, {2.0f, 0.3f}, {2.4f, 0}},
                          {{0, 0.8f}, {2.4f, 0.2f}}, 0.38f, 0.5f, 0.6f, 0.04f, 2.0f, 0.6f},
                         71);
            AddFall(s, 2.35f, 0.9f, 40.0f, rng);
            break;
        case BodySize::Medium:
            s = Vocalize({2.3f, {{0, 240}, {0.3f, 200}, {1.0f, 120}, {1.5f, 80}}, {{0, 0}, {0.06f, 1}, {0.9f, 0.6f}, {1.5f, 0}},
                          {{0, 0.9f}, {1.5f, 0.2f}}, 0.6f, 0.35f, 0.5f, 0.03f, 2.0f, 0.3f},
                         72);
            AddFall(s, 1.6f, 0.6f, 60.0f, rng);
            break;
        case BodySize::Small:
            s = Vocalize({1.2f, {{0, 1300}, {0.1f, 1600}, {0.4f, 700}, {0.7f, 400}}, {{0, 0}, {0.03f, 1}, {0.45f, 0.5f}, {0.7f, 0}},
                          {{0, 1}, {0.7f, 0.3f}}, 1.4f, 0.2f, 0.45f, 0.02f, 1.8f, 0.0f},
                         73);
            AddFall(s, 0.8f, 0.35f, 90.0f, rng);
            break;
    }
    Normalize(s, -2.0f, 0.0f);
    return s;
}

}  // namespace sound
