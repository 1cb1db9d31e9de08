// The stars of a won level: a sniper win by the share of vital shots among the shots fired, an
// assault win by the health kept, and the line that says so.
#include "ui/level/result_stars.h"

#include <gtest/gtest.h>

namespace {

// Rates won levels from plain numbers, without a scene, and checks both the star count and the
// line shown with it. The sniper cases run through one parameterized test, each named by its first
// field, while the assault rating is checked directly from health kept and full health.
struct StarCase {
    const char* name;
    int vital, fired;
    int stars;
    const char* line;
};

class SniperStarsTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(SniperStarsTest, RateTheShareOfVitalShots) {
    const StarCase& c = GetParam();
    const StarRating rating = SniperStars(c.vital, c.fired);
    EXPECT_EQ(rating.stars, c.stars);
    EXPECT_EQ(rating.line, c.line);
}

// 80% still earns three stars and 50% still earns two, while a win without a vital shot keeps one.
// The share is rounded for the line, 4 of 6 giving 67%, and a vital count above the shots fired
// raises the total to match, so 5 of 3 reads 5 of 5.
INSTANTIATE_TEST_SUITE_P(Shares, SniperStarsTest,
                         ::testing::Values(StarCase{"Clean", 4, 4, 3, "Vital shots: 4 of 4 (100%)"},
                                           StarCase{"OneMissOfFive", 4, 5, 3, "Vital shots: 4 of 5 (80%)"},
                                           StarCase{"TwoMissesOfSix", 4, 6, 2, "Vital shots: 4 of 6 (67%)"},
                                           StarCase{"HalfVital", 3, 6, 2, "Vital shots: 3 of 6 (50%)"},
                                           StarCase{"OneHeadShotOfSeven", 1, 7, 1, "Vital shots: 1 of 7 (14%)"},
                                           StarCase{"NoVitalShot", 0, 9, 1, "Vital shots: 0 of 9 (0%)"},
                                           StarCase{"MoreVitalThanFiredIsCapped", 5, 3, 3, "Vital shots: 5 of 5 (100%)"}),
                         [](const ::testing::TestParamInfo<StarCase>& info) { return std::string(info.param.name); });

TEST(AssaultStarsTest, RateTheHealthKept) {
    EXPECT_EQ(AssaultStars(100.0f, 100.0f).stars, 3);
    EXPECT_EQ(AssaultStars(50.0f, 100.0f).stars, 2);
    EXPECT_EQ(AssaultStars(10.0f, 100.0f).stars, 1);
    // Health below zero counts as none, so the line never shows a negative share.
    EXPECT_EQ(AssaultStars(-5.0f, 100.0f).line, "Health kept: 0%");
    EXPECT_EQ(AssaultStars(80.0f, 100.0f).line, "Health kept: 80%");
}

}  // namespace
