// Ease curves against Penner's equations as commonly published, written out independently.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using namespace engine;

namespace {

struct Reference {
    Ease ease;
    float at03;  // the published formula's value at t = 0.3
    float at08;  // and at t = 0.8 (the second half of the in-out curves)
};

// One row per curve that runs from 0 to 1. For example InOutQuad gives 2 * 0.3² = 0.18 in its
// first half and 1 - (2 - 2 * 0.8)² / 2 = 0.92 in its second, so the two columns test both
// branches of an in-out curve.
constexpr Reference kReferences[] = {
    {Ease::Linear, 0.3000000f, 0.8000000f},
    {Ease::Spring, 0.7614199f, 0.9723576f},
    {Ease::InQuad, 0.0900000f, 0.6400000f},
    {Ease::OutQuad, 0.5100000f, 0.9600000f},
    {Ease::InOutQuad, 0.1800000f, 0.9200000f},
    {Ease::InCubic, 0.0270000f, 0.5120000f},
    {Ease::OutCubic, 0.6570000f, 0.9920000f},
    {Ease::InOutCubic, 0.1080000f, 0.9680000f},
    {Ease::InQuart, 0.0081000f, 0.4096000f},
    {Ease::OutQuart, 0.7599000f, 0.9984000f},
    {Ease::InOutQuart, 0.0648000f, 0.9872000f},
    {Ease::InQuint, 0.0024300f, 0.3276800f},
    {Ease::OutQuint, 0.8319300f, 0.9996800f},
    {Ease::InOutQuint, 0.0388800f, 0.9948800f},
    {Ease::InSine, 0.1089935f, 0.6909830f},
    {Ease::OutSine, 0.4539905f, 0.9510565f},
    {Ease::InOutSine, 0.2061074f, 0.9045085f},
    {Ease::InExpo, 0.0078125f, 0.2500000f},
    {Ease::OutExpo, 0.8750000f, 0.9960938f},
    {Ease::InOutExpo, 0.0312500f, 0.9921875f},
    {Ease::InCirc, 0.0460608f, 0.4000000f},
    {Ease::OutCirc, 0.7141428f, 0.9797959f},
    {Ease::InOutCirc, 0.1000000f, 0.9582576f},
    {Ease::InBack, -0.0801995f, 0.2941978f},
    {Ease::OutBack, 0.9071323f, 1.0464506f},
    {Ease::InOutBack, -0.0788335f, 1.0925557f},
    {Ease::InElastic, -0.0039062f, -0.1250000f},
    {Ease::OutElastic, 0.8750000f, 1.0019531f},
    {Ease::InOutElastic, 0.0239389f, 1.0039062f},
    {Ease::InBounce, 0.0693750f, 0.6975000f},
    {Ease::OutBounce, 0.6806250f, 0.9400000f},
    {Ease::InOutBounce, 0.0450000f, 0.8862500f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMatchesTheReference) {
    std::set<Ease> covered;
    for (const Reference& r : kReferences) {
        SCOPED_TRACE(std::string(EaseName(r.ease)));
        covered.insert(r.ease);
        EXPECT_EQ(EaseValue(r.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(r.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(r.ease, 0.3f), r.at03, 1e-5f);
        EXPECT_NEAR(EaseValue(r.ease, 0.8f), r.at08, 1e-5f);
        // The formulas themselves reach their ends (the exact ends are not a patch over a jump),
        // and the in-out halves meet in the middle.
        EXPECT_NEAR(EaseValue(r.ease, 1e-6f), 0.0f, 2e-3f);
        // The tolerance leaves room for curves that are steep or not quite at rest near an end: at
        // 1e-6 InExpo, 2^(10(t - 1)), is still about 0.00098, and OutCirc is already at about
        // 0.0014.
        EXPECT_NEAR(EaseValue(r.ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
        // InOutCirc is vertical at its middle, so these two points differ by about 0.002 even
        // though its halves meet; hence the wider tolerance.
        EXPECT_NEAR(EaseValue(r.ease, 0.5f - 1e-6f), EaseValue(r.ease, 0.5f + 1e-6f), 5e-3f);
    }
    // Relies on the enum running without gaps from 0 to kEaseCount - 1. A curve added without a
    // row above fails here by name. Punch is left out because it ends at 0, not 1.
    for (int i = 0; i < kEaseCount; ++i) {
        if (static_cast<Ease>(i) == Ease::Punch) continue;
        EXPECT_TRUE(covered.count(static_cast<Ease>(i))) << EaseName(static_cast<Ease>(i)) << " has no reference";
    }
}

TEST(EaseTest, ProgressOutsideZeroToOneIsClamped) {
    EXPECT_EQ(EaseValue(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(Ease::InElastic, 2.0f), 1.0f);
    // NaN fails every ordered comparison, so a plain std::clamp would hand it back; the curve has
    // to turn it into the start value.
    EXPECT_EQ(EaseValue(Ease::Linear, std::nanf("")), 0.0f);
}

TEST(EaseTest, PunchRisesToOneEarlySwingsBackAndEndsAtZero) {
    EXPECT_EQ(EaseValue(Ease::Punch, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(Ease::Punch, 1.0f), 0.0f);
    float peak = 0.0f, peakAt = 0.0f, trough = 0.0f;
    // Samples at steps of 0.001. The strict comparison keeps the earliest time at which the
    // highest value is reached, and trough stays 0 unless the curve really goes negative.
    for (int i = 0; i <= 1000; ++i) {
        const float t = i / 1000.0f;
        const float v = EaseValue(Ease::Punch, t);
        if (v > peak) { peak = v; peakAt = t; }
        trough = std::min(trough, v);
    }
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    EXPECT_LT(peakAt, 0.15f);
    EXPECT_LT(trough, -0.1f);  // it swings past the start
    EXPECT_LT(std::abs(EaseValue(Ease::Punch, 0.9f)), 0.01f);  // and has settled well before the end
}

}  // namespace
