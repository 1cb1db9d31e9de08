#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace {

// After 145 hours a float clock no longer moves by a 1/60 s frame; the game clock must.
TEST(GameClock, KeepsAdvancingAfterDaysOfUptime) {
    engine::Engine engine;
    constexpr double kUptime = 145.0 * 3600.0;
    engine::Time::time = engine::Time::unscaledTime = static_cast<float>(kUptime);
    engine::Time::timeAsDouble = engine::Time::unscaledTimeAsDouble = kUptime;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(engine::Time::timeAsDouble - kUptime, 1.0, 1e-4);
    EXPECT_NEAR(engine::Time::time - static_cast<float>(kUptime), 1.0f, 0.07f);  // within a float step there
    EXPECT_NEAR(engine::Time::unscaledTime - static_cast<float>(kUptime), 1.0f, 0.07f);
}

}  // namespace
