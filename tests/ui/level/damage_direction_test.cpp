// The damage direction marker's angle: where on the ring a bite shows for the eye's heading.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/level/damage_direction.h"

namespace {

TEST(DamageDirectionTest, TheArcPointsAheadRightBehindOrLeftOfTheViewForAnyHeading) {
    struct Case { glm::vec3 from, forward; float expected; } cases[] = {
        {{0, 0, 10}, {0, 0, 1}, 0},        // ahead: the arc at the top
        {{10, 0, 0}, {0, 0, 1}, 90},       // to the right
        {{-10, 0, 0}, {0, 0, 1}, -90},     // to the left
        {{0, 5, -10}, {0, 0, 1}, 180},     // behind, whatever its height
        {{10, 0, 0}, {1, -0.8f, 0}, 0},    // the view pitched down still looks toward it
        {{0, 0, 10}, {1, 0, 0}, -90},      // facing +X, +Z is on the left
    };
    for (const Case& c : cases) {
        const float angle = DamageDirection::ScreenAngle(c.from, {0, 0, 0}, c.forward);
        EXPECT_NEAR(std::abs(std::remainder(angle - c.expected, 360.0f)), 0.0f, 1e-3f) << c.expected;
    }
}

}  // namespace
