// Tween timing on the game clock, loops, and the transform tweens.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "support/fixtures.h"
#include "support/glm_print.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public testing_support::EngineTest {
protected:
    // A float tween 0 → 1 whose every update and completion is recorded.
    Tweener Recorded(float seconds) {
        return Tween::Value(go, 0.0f, 1.0f, seconds)
            .OnUpdate([this](float v) { values.push_back(v); })
            .OnComplete([this] { ++completions; });
    }
    // -1 means no update has arrived, a value outside the 0 to 1 range of the recorded tween.
    float last() const { return values.empty() ? -1.0f : values.back(); }

    GameObject* go = GameObject::Create("target");
    std::vector<float> values;
    int completions = 0;
};

// 0.5 s is 30 frames: halfway after 15, unfinished after 29, complete on the 30th. The size check
// at the end proves one update per frame, the final one included, and none afterwards.
TEST_F(TweenTest, ValueTweenFollowsTheGameClockAndEndsExactlyOnTime) {
    TweenId id = Recorded(0.5f);
    Frames(15);  // 0.25 s
    EXPECT_NEAR(last(), 0.5f, 1e-4f);
    EXPECT_TRUE(Tween::IsTweening(id));
    Frames(14);
    EXPECT_EQ(completions, 0);
    Frames(1);  // 0.5 s
    EXPECT_EQ(last(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(id));
    Frames(10);
    EXPECT_EQ(values.size(), 30u);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheCallbacks) {
    Recorded(0.25f).SetDelay(0.25f);
    Frames(14);
    EXPECT_TRUE(values.empty());
    // Frame 29 in all. The delay used up 15 of them, so the tween is 14 frames in and stands near
    // 14 / 15 = 0.933.
    Frames(15);  // 0.4833 s: the run is 0.2333 s in
    EXPECT_NEAR(last(), 0.2333f / 0.25f, 1e-3f);
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeScaleZeroHoldsRunningAndNewTweens) {
    Recorded(0.5f);
    Frames(10);
    const float held = last();
    Time::timeScale = 0.0f;
    // Made while the clock stands still, this tween must not apply its start value either: the
    // object stays at the origin, not at x = -5, until time runs again.
    Tween::MoveLocal(go, {5, 0, 0}, 0.1f).SetFrom(glm::vec3(-5, 0, 0));
    Frames(120);
    EXPECT_EQ(values.size(), 10u);  // no update while paused
    EXPECT_EQ(last(), held);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(0.0f));
    Time::timeScale = 1.0f;
    // Completes both: the recorded tween had 20 of its 30 frames left, and the move needs only 6.
    Frames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(5, 0, 0));
}

// Started in a component's Update, a tween shows its start value in that same frame, so the
// frame drawn never shows the object where it was before.
class StartsADropIn : public Component {
public:
    void Update() override {
        // Limited to one frame, since a new tween on every Update would start the drop over again.
        if (Time::frameCount == 1) Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.4f).SetFrom(glm::vec3(0, 1000, 0));
    }
};

TEST_F(TweenTest, TweenMadeDuringAFrameShowsItsStartThatFrame) {
    go->AddComponent<StartsADropIn>();
    Frames(1);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(0, 1000, 0));
    // The frame in which the tween was made shows the start value and uses up none of its time, so
    // the full 24 frames of 0.4 s follow. A tween made between frames, as in the tests above,
    // already advances on its first frame.
    Frames(24);  // 0.4 s after the frame it was made in
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(0.0f));
}

struct LoopCase {
    const char* name;
    LoopType loop;
    int cycles;
    int frames;          // of 1/60 s, for a 0.25 s tween 0 → 1
    float value;         // expected last value
    bool stillRunning;
};

// TweenTest already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class TweenLoopTest : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsAndPingPongsRunTheirCyclesAndEndWhereTheyShould) {
    const LoopCase& c = GetParam();
    TweenId id = Recorded(0.25f).SetLoop(c.loop, c.cycles);
    Frames(c.frames);
    EXPECT_NEAR(last(), c.value, 1e-4f);
    EXPECT_EQ(Tween::IsTweening(id), c.stillRunning);
    // Completion is reported once, after the last cycle, and not at the end of each run.
    EXPECT_EQ(completions, c.stillRunning ? 0 : 1);
}

// One run is 15 frames. Loop at frame 21 is 6 into its second run, 6 / 15 = 0.4; PingPong there is
// on its way back, 1 - 0.4 = 0.6. Frame 603 is 40 whole runs and 3 frames, 0.2. A ping-pong cycle
// is out and back, 30 frames, so two cycles at frame 33 give 0.2 again. None ignores its cycle
// count.
INSTANTIATE_TEST_SUITE_P(
    Cycles, TweenLoopTest,
    testing::Values(LoopCase{"NoneClampsAtTheEnd", LoopType::None, 5, 30, 1.0f, false},
                    LoopCase{"LoopSecondRunHalfway", LoopType::Loop, 2, 21, 0.4f, true},
                    LoopCase{"LoopEndsAtTheEndOfItsLastRun", LoopType::Loop, 2, 30, 1.0f, false},
                    LoopCase{"LoopForeverKeepsGoing", LoopType::Loop, Tweener::kForever, 603, 0.2f, true},
                    LoopCase{"PingPongOnTheWayBack", LoopType::PingPong, 1, 21, 0.6f, true},
                    LoopCase{"PingPongEndsAtItsStart", LoopType::PingPong, 1, 30, 0.0f, false},
                    LoopCase{"PingPongSecondTripOut", LoopType::PingPong, 2, 33, 0.2f, true}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// The tween is still made: it jumps to its end value on the first frame and completes, so code
// waiting for the callback is not left hanging.
TEST_F(TweenTest, NegativeDurationWarnsAndEndsAtOnce) {
    LogCapture log;
    Recorded(-1.0f);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    Frames(1);
    EXPECT_EQ(last(), 1.0f);
    EXPECT_EQ(completions, 1);
}

// [SECTION] transform tweens

TEST_F(TweenTest, MoveOnOneAxisLeavesTheOthersLive) {
    go->transform()->SetLocalPosition({3, 0, 7});
    Tween::MoveLocal(go, {0, 150, 0}, 0.5f).OnAxes(Axes::Y);
    Frames(15);
    // Changes x halfway through. A tween that wrote back all three axes would return x to 3 or
    // pull it towards the target's 0.
    go->transform()->SetLocalPosition({4, go->transform()->localPosition().y, 7});  // moved by someone else
    Frames(15);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(4, 150, 7));
}

TEST_F(TweenTest, MoveWorldAndMoveByOwnAxes) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    go->transform()->SetParent(parent->transform(), false);
    // The parent stands at x = 10 and go kept its local zero, so reaching this world position
    // means ending at local (-10, 2, 0).
    Tween::Move(go, {0, 2, 0}, 0.25f);
    Frames(15);
    EXPECT_LT(glm::distance(go->transform()->position(), glm::vec3(0, 2, 0)), 1e-5f);

    GameObject* camera = GameObject::Create("camera");
    camera->transform()->SetEulerAngles({0, 90, 0});  // forward is +X
    // The offset is measured along the object's own axes: 15 units backwards, with forward turned
    // to +X, is -15 on the world's x.
    Tween::MoveBy(camera, {0, 0, -15}, 1.0f);
    Frames(60);
    EXPECT_LT(glm::distance(camera->transform()->position(), glm::vec3(-15, 0, 0)), 1e-4f);
}

TEST_F(TweenTest, ScaleOnTwoAxesKeepsTheThird) {
    go->transform()->SetLocalScale({0, 0, 0.5f});
    // The target's z of 1 must be ignored, leaving 0.5, and x and y have to land exactly on 1
    // although the spring curve is not linear.
    Tween::Scale(go, {1, 1, 1}, 0.5f).SetEase(Ease::Spring).OnAxes(Axes::XY);
    Frames(30);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1, 1, 0.5f));
}

TEST_F(TweenTest, RotateTakesTheShortWayRound) {
    go->transform()->SetLocalEulerAngles({0, 350, 0});
    Tween::RotateLocal(go, {0, -300, 0}, 1.0f);  // -300 is 60: 70 degrees forward, not 290 back
    // Half of the 70 degrees: 350 + 35 = 385, which reads as 25.
    Frames(30);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 25.0f, 1e-2f);
    Frames(30);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 60.0f, 1e-2f);
}

TEST_F(TweenTest, PunchSwingsOutByItsAmountAndReturnsExactly) {
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({2, 3, 4});
    // Three runs of 30 frames, exactly the 90 stepped below. The position punch runs once, ends at
    // frame 30 and must then stay at its start.
    Tween::PunchScale(go, {0.5f, 0.5f, 0}, 0.5f).SetLoop(LoopType::Loop, 3);
    Tween::PunchPosition(go, {0, 1, 0}, 0.5f);
    // Both begin beyond the range the scale can reach, so the first sample replaces them.
    float largest = 0.0f, smallest = 2.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        largest = std::max(largest, go->transform()->localScale().x);
        smallest = std::min(smallest, go->transform()->localScale().x);
        EXPECT_EQ(go->transform()->localScale().z, 1.0f);
    }
    // The punch curve peaks at 1, so x reaches 1 + 0.5 * 1 = 1.5; the tolerance allows for the
    // peak falling between two frames. Its trough below -0.1 takes x under 1 - 0.05 = 0.95.
    EXPECT_NEAR(largest, 1.5f, 0.05f);
    EXPECT_LT(smallest, 0.95f);  // it swings back past its size
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(2, 3, 4));
    EXPECT_FALSE(Tween::IsTweening(go));
}

TEST_F(TweenTest, ShakeJoltsOnlyItsAxesWithinItsAmountAndSettlesAtTheStart) {
    go->transform()->SetLocalPosition({1, 1, 1});
    Tween::ShakePosition(go, {2.5f, 0, 0}, 0.3f).SetEase(Ease::InOutElastic);
    float farthest = 0.0f;
    // 0.3 s is 18 frames. This loop stops one short, so the limits are tested while the shake is
    // running, and the frame after it must restore the start exactly.
    for (int i = 0; i < 17; ++i) {
        Frames(1);
        const glm::vec3 p = go->transform()->localPosition();
        farthest = std::max(farthest, std::abs(p.x - 1.0f));
        EXPECT_EQ(p.y, 1.0f);
        EXPECT_EQ(p.z, 1.0f);
    }
    EXPECT_GT(farthest, 0.5f);
    EXPECT_LT(farthest, 2.5f * 1.2f);  // the elastic curve overshoots a little
    Frames(1);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(1, 1, 1));
}

// A press squash: down to 0.85 at once, back to 1 after 0.1 s; each press takes the scale as it
// finds it when its half starts, so two quick presses still end at exactly 1.
TEST_F(TweenTest, OverlappingScaleTweensEndWithTheLastStarted) {
    auto press = [this] {
        Tween::Scale(go, glm::vec3(0.85f), 0.1f);
        Tween::Scale(go, glm::vec3(1.0f), 0.1f).SetDelay(0.1f).SetEase(Ease::OutBounce);
    };
    press();
    // Only 4 of the squash's 6 frames pass before the second press. Counted from the first press,
    // its halves run over frames 0 to 6 and 6 to 12, the second's over 4 to 10 and 10 to 16. The
    // last to end is a return to 1, well within the 30 frames that follow.
    Frames(4);
    press();
    Frames(30);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.0f));
}

}  // namespace
