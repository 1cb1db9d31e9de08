// Ease curves: how a tween's progress (0..1 of its time) maps to the share of the way it has
// moved. Every curve but Punch runs from 0 at the start to exactly 1 at the end; Back, Elastic
// and Spring overshoot on the way. Punch is a decaying oscillation for offset tweens: it rises
// to 1 early, swings back and forth with shrinking amplitude, and ends at exactly 0.
#pragma once

#include <string_view>

namespace engine {

// Penner's equations, three shapes per family: In (slow start), Out (slow end), InOut (both).
// Keep each family's three in this order: ease.cpp derives the shape from the position.
enum class Ease {
    Linear,
    Spring,
    Punch,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The curve's value at progress t; t is clamped to [0, 1].
float EaseValue(Ease ease, float t);

// "Linear", "InOutQuad", … as written in the enum, for galleries and logs.
std::string_view EaseName(Ease ease);

}  // namespace engine
