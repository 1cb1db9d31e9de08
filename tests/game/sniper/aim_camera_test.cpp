// Dragging to aim, the zoom controls and the camera shake.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/tween/tween.h"
#include "game/sniper/cam_shake_effect.h"
#include "game/sniper/sniper_fixture.h"
#include "game/sniper/zoom_script.h"
#include "game/state/game_var.h"

using namespace testing_support;
using Type = engine::InputEvent::Type;

namespace {

// Play has begun before each test body. The control mode is a static that outlives the test, so
// the destructor puts mouse control back; tests that never set a mode rely on that.
class AimCameraTest : public SniperTest {
protected:
    void SetUp() override { Play(); }
    ~AimCameraTest() override { GameVar::GameControlles = GameVar::kMouseControl; }

    // Each event gets a frame of its own, so a press, a move and a release are never handled in
    // the same update.
    void Send(Type type, glm::vec2 at, long long finger = 1) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        e.finger = finger;
        input_.Queue(e);
        Frames(1);
    }
    glm::vec2 centre() const { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}; }
    // Turn speed and angle limits both scale with this value, so the expectations read it instead
    // of assuming a fixed zoom.
    float F() const { return CameraController::_targetFieldOfView; }

    engine::InputSystem input_;
};

TEST_F(AimCameraTest, TouchTurnsWithoutLimitAcrossAndWithinRaisedLimitsUpAndDown) {
    GameVar::GameControlles = GameVar::kTouchControl;
    const float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
    Send(Type::TouchDown, centre());
    Send(Type::TouchMove, centre() + glm::vec2(2000.0f, 0.0f));
    // By touch, dragging the full screen width turns 180 degrees at a field of view of 40, and 90
    // degrees at 20: zooming in slows the turn.
    EXPECT_NEAR(aim()->rotationX, 2000.0f * 180.0f / W * (F() / 40.0f), 1e-3f);  // far past any limit
    Send(Type::TouchMove, centre() + glm::vec2(0.0f, 5000.0f));
    // The upper limit is raised by F/20 and the lower by F/40; at a field of view of 40 that is 2
    // and 1 degrees.
    EXPECT_FLOAT_EQ(aim()->rotationY, aim()->_maxYAngle + F() / 20.0f);
    Send(Type::TouchMove, centre() + glm::vec2(0.0f, -5000.0f));
    EXPECT_FLOAT_EQ(aim()->rotationY, aim()->_minYAngle + F() / 40.0f);
    Send(Type::TouchMove, centre() + glm::vec2(0.0f, 100.0f));
    // The angle follows the distance from where the finger went down, not the sum of the moves.
    // After being held at both limits, a finger 100 pixels above the start gives just the angle
    // for 100 pixels.
    EXPECT_NEAR(aim()->rotationY, 100.0f * 90.0f / H * (F() / 40.0f), 1e-3f);
}

TEST_F(AimCameraTest, TheMouseTurnsWithinItsLimitsAndTheViewEasesAfterTheDrag) {
    Send(Type::MouseDown, centre());
    Send(Type::MouseMove, centre() + glm::vec2(100.0f, 50.0f));
    const float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
    // The divisor is 80 here against 40 for touch, so the same drag turns half as far: a full
    // width is 90 degrees at a field of view of 40.
    EXPECT_NEAR(aim()->rotationX, 100.0f * 180.0f / W * (F() / 80.0f), 1e-3f);
    EXPECT_NEAR(aim()->rotationY, 50.0f * 90.0f / H * (F() / 80.0f), 1e-3f);
    Send(Type::MouseMove, centre() + glm::vec2(-9000.0f, 0.0f));
    EXPECT_FLOAT_EQ(aim()->rotationX, aim()->_minXAngle + F() / 80.0f);
    Send(Type::MouseUp, centre());
    const float target = aim()->rotationX;
    // rotationX jumps to its target at once while FinalRotWithLerp trails it. The big drag to the
    // left leaves the eased angle more than a degree behind on release, and four seconds bring it
    // within 0.05.
    EXPECT_GT(aim()->FinalRotWithLerp.x, target + 1.0f);  // still easing over
    Seconds(4.0f);
    EXPECT_NEAR(aim()->FinalRotWithLerp.x, target, 0.05f);
    // Dragging up turns the view up.
    Send(Type::MouseDown, centre());
    Send(Type::MouseMove, centre() + glm::vec2(0.0f, 200.0f));
    // The eye follows the eased angle, so its direction is read only after the easing has had time
    // to arrive.
    Seconds(3.0f);
    EXPECT_GT(eye()->forward().y, 0.1f);
}

TEST_F(AimCameraTest, PausedOutOfPlayOrWithAFingerOnTheSliderDraggingDoesNothing) {
    struct Case {
        const char* what;
        std::function<void()> set, unset;
    };
    const Case cases[] = {
        {"paused", [] { engine::Time::timeScale = 0.0f; }, [] { engine::Time::timeScale = 1.0f; }},
        {"pause state", [this] { gm()->m_GameState = e_GameState::Pause; }, [this] { gm()->m_GameState = e_GameState::GamePlay; }},
        {"on the slider", [] { ZoomSlider::myScript->Is_AtSlider = true; }, [] { ZoomSlider::myScript->Is_AtSlider = false; }},
    };
    for (const Case& c : cases) {
        const glm::vec3 before = aim()->transform()->localEulerAngles();
        const float x = aim()->rotationX;
        c.set();
        Send(Type::MouseDown, centre());
        Send(Type::MouseMove, centre() + glm::vec2(300.0f, 100.0f));
        Send(Type::MouseUp, centre());
        EXPECT_FLOAT_EQ(aim()->rotationX, x) << c.what;
        // Only with a zero time step must the transform itself stand still. In the other two cases
        // the test asks just that the target angle is unchanged.
        if (engine::Time::timeScale == 0.0f) {
            EXPECT_EQ(aim()->transform()->localEulerAngles(), before) << c.what;
        }
        // Each block is lifted before the next case, so a refusal can come only from the condition
        // being tried.
        c.unset();
    }
}

TEST_F(AimCameraTest, ASecondFingerDoesNotTurnTheView) {
    GameVar::GameControlles = GameVar::kTouchControl;
    Send(Type::TouchDown, centre(), 1);
    Send(Type::TouchDown, centre() + glm::vec2(200.0f, 0.0f), 2);
    // Read once both fingers are down, so whatever the second press itself does is not counted.
    // The first finger stays down and unmoved while the second travels.
    const float x = aim()->rotationX;
    Send(Type::TouchMove, centre() + glm::vec2(500.0f, 0.0f), 2);
    Send(Type::TouchMove, centre() + glm::vec2(600.0f, 0.0f), 2);
    EXPECT_FLOAT_EQ(aim()->rotationX, x);
}

TEST_F(AimCameraTest, ZTogglesBetweenFortyAndTheZoomStripAndTheStripFollowsThePointer) {
    engine::InputEvent z;
    z.type = Type::KeyDown;
    z.key = engine::KeyCode::Z;
    input_.Queue(z);
    Frames(1);
    EXPECT_FLOAT_EQ(F(), 40.0f);
    // The release between the two presses makes the second one a new key press, which toggles back
    // from 40.
    z.type = Type::KeyUp;
    input_.Queue(z);
    Frames(1);
    z.type = Type::KeyDown;
    input_.Queue(z);
    Frames(1);
    EXPECT_FLOAT_EQ(F(), static_cast<float>(aim()->_targetZoomVal));  // no strip: zoom value 0

    engine::GameObject* knob = engine::GameObject::Create("Knob");
    // The knob's y is a fraction of the screen height, here 0.5 in a strip running from 0.2 to
    // 0.8.
    knob->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    auto* strip = engine::GameObject::Create("ZoomStrip")->AddComponent<ZoomScript>();
    strip->SliderObj = knob;
    strip->Height_Min = 0.2f;
    strip->Height_Max = 0.8f;
    Frames(1);
    strip->Touch_Enable = true;
    Send(Type::MouseMove, {centre().x, engine::Screen::height() * 0.7f});
    // The knob stood halfway up the strip, so the value is about 0.5 * 0.8 * 20 = 8, cut to a
    // whole number. Had the new height of 0.7 been used, it would be 13. The knob moves after the
    // value is taken, so the zoom lags one update behind it.
    EXPECT_EQ(strip->ZoomValue, static_cast<int>((0.5f - 0.2f) / 0.6f * 0.8f * 20.0f));  // from where the knob stood
    EXPECT_NEAR(knob->transform()->position().y, 0.7f, 1e-3f);
    EXPECT_FLOAT_EQ(F(), static_cast<float>(aim()->_targetZoomVal - strip->ZoomValue));
    Send(Type::MouseDown, {centre().x, engine::Screen::height() * 0.7f});
    Send(Type::MouseUp, {centre().x, engine::Screen::height() * 0.7f});
    EXPECT_FALSE(strip->Touch_Enable);
}

TEST_F(AimCameraTest, TheShakeLockDropsRequestsForASecondEvenAfterAnUnknownPreset) {
    CamShakeEffect* shake = CamShakeEffect::myScript;
    ASSERT_NE(shake, nullptr);
    engine::GameObject* target = shake->TargetPlayer;
    shake->CallEffect(3);
    Frames(1);
    EXPECT_TRUE(engine::Tween::IsTweening(target));
    // The shake has ended by now but the lock has about half a second left. With no tween running,
    // the next check can tell a dropped request from an old shake.
    Seconds(0.5f);
    EXPECT_FALSE(engine::Tween::IsTweening(target));
    shake->CallEffect(1);  // 0.5 s later: dropped
    Frames(1);
    EXPECT_FALSE(engine::Tween::IsTweening(target));
    // About 1.1 s after the first request the lock has opened. The dropped request at 0.5 s did
    // not extend it, or the next call could not take it.
    Seconds(0.6f);
    shake->CallEffect(0);  // no such preset: no shake, but the lock
    Frames(1);
    EXPECT_FALSE(engine::Tween::IsTweening(target));
    EXPECT_FALSE(shake->Is_ReadyToShake);
    shake->CallEffect(2);
    Frames(1);
    EXPECT_FALSE(engine::Tween::IsTweening(target));
    // A full second after the unknown preset, its lock has run out too, and a valid preset shakes
    // again.
    Seconds(1.0f);
    shake->CallEffect(2);
    Frames(1);
    EXPECT_TRUE(engine::Tween::IsTweening(target));
}

}  // namespace
