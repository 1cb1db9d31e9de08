/*
 * Feeds in frame numbers 0 to kWarmup - 1, which must leave the count and rate at zero, then
 * twelve more, which must all be counted.
 */
#include "app/frame_rate.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameRate, CountsOnlyTheFramesAfterTheLevelsStart) {
    FrameRate rate;
    for (int frame = 0; frame < FrameRate::kWarmup; ++frame) rate.AfterFrame(frame);
    EXPECT_EQ(rate.counted(), 0);
    EXPECT_EQ(rate.rate(), 0.0);
    EXPECT_EQ(rate.Summary(), "fps 0.00 over 0 frames");
    for (int frame = FrameRate::kWarmup; frame < FrameRate::kWarmup + 12; ++frame) rate.AfterFrame(frame);
    EXPECT_EQ(rate.counted(), 12);
    EXPECT_NE(rate.Summary().find("over 12 frames"), std::string::npos);
}

}  // namespace
