#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };
enum class Shape { In, Out, InOut };

constexpr int kFirstFamilyCurve = static_cast<int>(Ease::InQuad);
static_assert(kEaseCount - kFirstFamilyCurve == 3 * (static_cast<int>(Family::Bounce) + 1),
              "each family in Ease needs exactly its In, Out and InOut, in that order");

// Penner's overshoot for Back (10 % past the end), and the larger one he used for InOut.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Penner's Elastic periods, in units of the tween's time.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

float BackIn(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

float ElasticIn(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float phase = period / 4.0f;  // puts the sine at -1 at t = 1, so the curve ends at 1
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - phase) * 2.0f * kPi / period);
}

float BounceOut(float t) {
    // Four parabolic hops, each lower than the last; 7.5625 = 2.75² makes the first reach 1.
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return k * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return k * t * t + 0.9375f; }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// The family's In curve; Out and InOut are mirrored from it, except where Penner's InOut takes
// a wider parameter (Back, Elastic).
float FamilyIn(Family family, float t, Shape shape) {
    switch (family) {
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Sine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Family::Expo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Family::Circ: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Family::Back: return BackIn(t, shape == Shape::InOut ? kBackInOutOvershoot : kBackOvershoot);
        case Family::Elastic: return ElasticIn(t, shape == Shape::InOut ? kElasticInOutPeriod : kElasticPeriod);
        case Family::Bounce: return 1.0f - BounceOut(1.0f - t);
    }
    return t;
}

float FamilyCurve(Family family, Shape shape, float t) {
    switch (shape) {
        case Shape::In: return FamilyIn(family, t, shape);
        case Shape::Out: return 1.0f - FamilyIn(family, 1.0f - t, shape);
        case Shape::InOut:
            return t < 0.5f ? FamilyIn(family, 2.0f * t, shape) / 2.0f
                            : 1.0f - FamilyIn(family, 2.0f - 2.0f * t, shape) / 2.0f;
    }
    return t;
}

// A wobble that overshoots early and settles (the classic tween-library "spring").
float Spring(float t) {
    const float wobble = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
    return (wobble + t) * (1.0f + 1.2f * (1.0f - t));
}

// e^(-6t)·(1 - t)·sin(2πt / 0.45): first peak at t ≈ 0.08, then lobes of about -0.2, +0.03, …
// The factor scales the first peak to 1, so a punch's amount is its largest offset.
float Punch(float t) {
    constexpr float kPeakScale = 1.9540922f;
    return kPeakScale * std::exp(-6.0f * t) * (1.0f - t) * std::sin(2.0f * kPi * t / 0.45f);
}

constexpr std::string_view kNames[kEaseCount] = {
    "Linear",     "Spring",      "Punch",        "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",    "OutCubic",    "InOutCubic",   "InQuart",   "OutQuart",   "InOutQuart",
    "InQuint",    "OutQuint",    "InOutQuint",   "InSine",    "OutSine",    "InOutSine",
    "InExpo",     "OutExpo",     "InOutExpo",    "InCirc",    "OutCirc",    "InOutCirc",
    "InBack",     "OutBack",     "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
    "InBounce",   "OutBounce",   "InOutBounce",
};

}  // namespace

float EaseValue(Ease ease, float t) {
    // Exact ends whatever rounding the formulas do, so a finished tween lands on its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return ease == Ease::Punch ? 0.0f : 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Spring: return Spring(t);
        case Ease::Punch: return Punch(t);
        default: break;
    }
    const int index = static_cast<int>(ease) - kFirstFamilyCurve;
    return FamilyCurve(static_cast<Family>(index / 3), static_cast<Shape>(index % 3), t);
}

std::string_view EaseName(Ease ease) {
    const int index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? kNames[index] : std::string_view("Unknown");
}

}  // namespace engine
