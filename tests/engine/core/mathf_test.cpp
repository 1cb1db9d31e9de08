/*
 * Checks the signed difference of two angles against a table of named cases, and the interpolation
 * and stepping helpers with direct calls. The expected values centre on the edges: wrapping past
 * zero, half turns, and factors or steps that reach beyond the end.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/mathf.h"

using namespace engine;

namespace {

// Angles are in degrees, and delta is the signed turn that leads from the first to the second.
struct AngleCase {
    const char* name;
    float from, to, delta;
};

class DeltaAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(DeltaAngleTest, TakesTheShortWayRound) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(mathf::DeltaAngle(c.from, c.to), c.delta, 1e-4f);
}

// Results lie above -180 and up to 180, so a half turn is +180 both ways. 730 is two full turns
// and 10.
INSTANTIATE_TEST_SUITE_P(Angles, DeltaAngleTest,
                         testing::Values(AngleCase{"Small", 10.0f, 30.0f, 20.0f}, AngleCase{"ThroughZero", 350.0f, 10.0f, 20.0f},
                                         AngleCase{"BackThroughZero", 10.0f, 350.0f, -20.0f},
                                         AngleCase{"HalfTurnIsPositive", 0.0f, 180.0f, 180.0f},
                                         AngleCase{"HalfTurnBackIsPositive", 180.0f, 0.0f, 180.0f},
                                         AngleCase{"SeveralTurns", 0.0f, 730.0f, 10.0f}),
                         [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST(MathfTest, StepsNeverOvershoot) {
    EXPECT_FLOAT_EQ(mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(mathf::Lerp(0.0f, 10.0f, 3.0f), 10.0f);  // a large frame-time factor lands on the end
    EXPECT_FLOAT_EQ(mathf::Lerp(4.0f, 10.0f, -1.0f), 4.0f);
    // The distance is 5, so a step of 2.5 goes half way.
    EXPECT_EQ(mathf::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), glm::vec3(1.5f, 2.0f, 0.0f));
    EXPECT_EQ(mathf::MoveTowards({0, 0, 0}, {3, 4, 0}, 5.0f), glm::vec3(3, 4, 0));
    // With no distance to cover, there is no direction to divide out.
    EXPECT_EQ(mathf::MoveTowards({1, 1, 1}, {1, 1, 1}, 0.0f), glm::vec3(1, 1, 1));
}

}  // namespace
