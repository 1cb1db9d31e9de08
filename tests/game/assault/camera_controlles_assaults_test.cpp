// The assault aim camera: turning by touch scaled by the sensitivity step, the joystick's finger
// left alone until it lifts, the pause holding the view, and the vertical bounds.
#include "game/assault/camera_controlles_assaults.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/assault/assault_fixture.h"
#include "game/state/checkslidervalue.h"

namespace {

using testing_support::AssaultTest;
using Type = engine::InputEvent::Type;

class AssaultCameraTest : public AssaultTest {
protected:
    ~AssaultCameraTest() override { Checkslidervalue::Sensitivityvalue = 5; }
    // A drag of `pixels` to the right by finger 3, starting at `from`; the turn it gave.
    float DragRight(glm::vec2 from, float pixels) {
        const float before = look()->rotationX;
        Touch(Type::TouchDown, from, 3);
        Frames(2);
        for (int i = 1; i <= 10; ++i) {
            Touch(Type::TouchMove, from + glm::vec2(pixels * static_cast<float>(i) / 10.0f, 0.0f), 3);
            Frames(1);
        }
        Frames(2);
        Touch(Type::TouchUp, from + glm::vec2(pixels, 0.0f), 3);
        Frames(3);
        return look()->rotationX - before;
    }
    const glm::vec2 kOpenView{900.0f, 500.0f};
};

TEST_F(AssaultCameraTest, TheSensitivityStepScalesTheTurn) {
    Play(2);
    // 1280 px wide at 96 dpi: 120 px are 9 "screen inches"; one finger turns by F/40 x 1/1.5.
    const float base = 120.0f / (1280.0f / 96.0f) * (60.0f / 40.0f) / 1.5f;
    for (auto [step, factor] : {std::pair{5, 1.0f}, {0, 0.3f}, {10, 6.0f}}) {
        SCOPED_TRACE(step);
        Checkslidervalue::Sensitivityvalue = step;
        EXPECT_NEAR(DragRight(kOpenView, 120.0f), base * factor, 1e-3f * factor);
    }
}

TEST_F(AssaultCameraTest, AFingerThatStartsOnTheJoystickTurnsNothingUntilItLifts) {
    Play(6);  // the joystick shows from level 6
    ASSERT_TRUE(ui()->mg_Joystick->activeInHierarchy());
    const glm::vec2 stick = Pixel({260, 260});
    EXPECT_FLOAT_EQ(DragRight(stick, 700.0f), 0.0f);  // slides off the joystick, still claimed
    EXPECT_EQ(look()->Ignorevalue, -1);
    EXPECT_GT(DragRight(kOpenView, 100.0f), 0.0f);
}

// Steps are rarer than frames here, so a finger can go down and move before any step saw it
// down: it turns by its own movement, not from where the last finger with its id lifted.
TEST_F(AssaultCameraTest, ANewFingerTurnsOnlyByItsOwnMovement) {
    Play(2);
    const float savedStep = engine::Time::fixedDeltaTime;
    engine::Time::fixedDeltaTime = 0.1f;
    const float perPixel = 1.0f / (1280.0f / 96.0f) * (60.0f / 40.0f) / 1.5f;
    DragRight(kOpenView, 300.0f);
    for (int wait = 0; wait < 6; ++wait) {
        SCOPED_TRACE(wait);
        Frames(wait);
        const float before = look()->rotationX;
        const glm::vec2 far = kOpenView - glm::vec2(600.0f, 0.0f);
        Touch(Type::TouchDown, far, 4);
        Frames(1);
        Touch(Type::TouchMove, far + glm::vec2(50.0f, 0.0f), 4);
        Frames(12);
        Touch(Type::TouchUp, far + glm::vec2(50.0f, 0.0f), 4);
        Frames(12);
        EXPECT_NEAR(look()->rotationX - before, 50.0f * perPixel, 1e-3f);
        DragRight(kOpenView, 300.0f);
    }
    engine::Time::fixedDeltaTime = savedStep;
}

TEST_F(AssaultCameraTest, APausedGameKeepsTheView) {
    Play(2);
    engine::Time::timeScale = 0.0f;
    const glm::quat before = look()->transform()->localRotation();
    DragRight(kOpenView, 300.0f);
    EXPECT_FLOAT_EQ(look()->rotationX, 2.0f);
    EXPECT_EQ(look()->transform()->localRotation(), before);
}

TEST_F(AssaultCameraTest, TheVerticalAngleStaysWithinTheRaisedBounds) {
    Play(2);
    look()->_minYAngle = -30.0f;
    look()->_maxYAngle = 30.0f;
    for (float dy : {3000.0f, -6000.0f}) {
        Touch(Type::TouchDown, kOpenView, 2);
        Frames(2);
        Touch(Type::TouchMove, kOpenView + glm::vec2(0.0f, dy), 2);
        Frames(2);
        Touch(Type::TouchUp, kOpenView + glm::vec2(0.0f, dy), 2);
        Frames(2);
        EXPECT_FLOAT_EQ(look()->rotationY, dy > 0 ? 33.0f : -28.5f);
    }
}

}  // namespace
