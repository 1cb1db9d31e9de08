/*
 * Feeds hand-made device events to the input system and checks what the polling functions answer
 * after each frame. Events wait in a queue until the engine runs a frame, so a test queues a
 * batch, advances one frame of 1/60 s and then reads touches, buttons, keys and axes. The answers
 * depend on the frames before as well as the current batch, so the order of the Frame calls in a
 * test matters, and an empty frame is a step of its own: it ends one-frame states such as a key's
 * down edge or a finished touch.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace {
using engine::InputEvent;
using engine::KeyCode;
using engine::TouchPhase;
using Type = InputEvent::Type;
namespace Input = engine::Input;

// The engine is declared before the input system, so it is constructed first and destroyed last.
// The tests never hand one to the other: constructing both is enough for queued events to reach
// the Input functions.
class InputTest : public ::testing::Test {
protected:
    // Queues the whole batch before the one engine frame, so all its events count as happening in
    // the same frame, in list order. With no events, time still advances.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) input.Queue(e);
        engine.Frame(1.0f / 60.0f);
    }
    // The finger is the device's own id, which may be any large number; tests compare it with the
    // small fingerId that GetTouch reports.
    static InputEvent Touch(Type type, long long finger, float x, float y) {
        InputEvent e;
        e.type = type;
        e.finger = finger;
        e.position = {x, y};
        return e;
    }
    static InputEvent Mouse(Type type, float x, float y, int button = 0) {
        InputEvent e;
        e.type = type;
        e.button = button;
        e.position = {x, y};
        return e;
    }
    static InputEvent Key(Type type, KeyCode key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }

    engine::Engine engine;
    engine::InputSystem input;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithDeltasSinceTheLastFrame) {
    Frame({Touch(Type::TouchDown, 7001, 100, 200)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // device ids are mapped to 0, 1, ...
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

    // Two moves in one frame add up: the delta runs from the last frame's (100, 200) to the final
    // (110, 185), giving (10, -15), not the (6, -5) between the two events.
    Frame({Touch(Type::TouchMove, 7001, 104, 190), Touch(Type::TouchMove, 7001, 110, 185)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(110, 185));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -15));
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 1.0f / 60.0f, 1e-6f);

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

    // The lift carries a position of its own, so the ending touch still reports a delta of 112 -
    // 110 = 2. It stays listed for this frame and is gone in the next.
    Frame({Touch(Type::TouchUp, 7001, 112, 185)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(2, 0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchLiftedInTheFrameItWentDownIsSeenBeganThenEnded) {
    // Both events land in one frame, yet a script that polls once per frame must see both phases,
    // so the end is held back until the next frame.
    Frame({Touch(Type::TouchDown, 1, 10, 10), Touch(Type::TouchUp, 1, 10, 10)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndCancelIsReported) {
    Frame({Touch(Type::TouchDown, 50, 0, 0), Touch(Type::TouchDown, 60, 5, 5)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Frame({Touch(Type::TouchCancel, 50, 0, 0)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    // The newcomer reuses id 0 but is listed after the older finger, at index 1. An index into the
    // touch list is therefore not a fingerId.
    Frame({Touch(Type::TouchDown, 70, 9, 9)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // 0 was freed by the cancelled finger
}

// A flood of fingers (a script or a faulty device) is tracked up to a bound and costs little.
TEST_F(InputTest, FingersBeyondTheTrackingBoundAreIgnoredUntilSomeLift) {
    for (long long f = 0; f < 20000; ++f) input.Queue(Touch(Type::TouchDown, f, 1, 1));
    Frame();
    ASSERT_EQ(Input::touchCount(), 32);
    // The lifted finger is still reported as ended in this frame. Its place and id are free by the
    // next one, where the newcomer brings the count from 31 back to 32, at the last index.
    Frame({Touch(Type::TouchUp, 0, 1, 1)});
    Frame({Touch(Type::TouchDown, 99999, 2, 2)});
    ASSERT_EQ(Input::touchCount(), 32);
    EXPECT_EQ(Input::GetTouch(31).fingerId, 0);  // the lifted finger's id, taken by the newcomer
}

TEST_F(InputTest, MultiTouchOffReportsOnlyTheFirstFinger) {
    Input::SetMultiTouchEnabled(false);
    Frame({Touch(Type::TouchDown, 1, 0, 0), Touch(Type::TouchDown, 2, 50, 50)});
    EXPECT_EQ(Input::touchCount(), 1);
    // Moving the unreported second finger must not leak into the first one's touch, which stays
    // stationary.
    Frame({Touch(Type::TouchMove, 2, 60, 60)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Finger 2 is never lifted. Once finger 1 has ended and an empty frame has dropped it, the
    // next finger to go down is reported, not the one still resting.
    Frame({Touch(Type::TouchUp, 1, 0, 0)});
    Frame();
    Frame({Touch(Type::TouchDown, 3, 7, 7)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(7, 7));
}

TEST_F(InputTest, LeftMouseButtonEmulatesATouch) {
    Frame({Mouse(Type::MouseDown, 300, 400)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // The move of (20, -10) shows up twice: unscaled as the touch delta and as 2.0 on the "Mouse
    // X" axis, a tenth of the 20 units moved.
    Frame({Mouse(Type::MouseMove, 320, 390)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -10));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 390));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);

    Frame({Mouse(Type::MouseUp, 320, 390)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseDoesNotEmulateWhenSwitchedOffOrWhileARealFingerIsDown) {
    Input::SetSimulateTouchesWithMouse(false);
    Frame({Mouse(Type::MouseDown, 1, 1)});
    EXPECT_EQ(Input::touchCount(), 0);
    // Releases the button so that the press further down is a new one, made with emulation on.
    Frame({Mouse(Type::MouseUp, 1, 1)});

    Input::SetSimulateTouchesWithMouse(true);
    // The position tells whose touch is listed: (5, 5) is the finger's, while an emulated one
    // would be at (1, 1).
    Frame({Touch(Type::TouchDown, 9, 5, 5), Mouse(Type::MouseDown, 1, 1)});
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(5, 5));
    // Right and middle buttons never emulate a touch.
    Frame({Touch(Type::TouchUp, 9, 5, 5), Mouse(Type::MouseUp, 1, 1), Mouse(Type::MouseDown, 1, 1, 1)});
    // Lets the finger's ended touch drop out, so any touch left would have to come from button 1.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysReportDownHeldAndUpFrames) {
    Frame({Key(Type::KeyDown, KeyCode::Space)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButton("Jump"));
    // In the release frame the up edge is set and the held state is already false; the two never
    // overlap here.
    Frame({Key(Type::KeyUp, KeyCode::Space)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(InputTest, NamedAxesEaseKeysAndTakeTheStick) {
    Frame({Key(Type::KeyDown, KeyCode::D)});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);  // 3 units per second
    // At 3/60 = 0.05 per frame the axis reaches 1 after 20 frames; running 30 more also shows that
    // it stops there.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // The eased value stands at 1 here. Without the snap to 0 it would read 0.95 after this frame
    // instead of -0.05.
    Frame({Key(Type::KeyDown, KeyCode::LeftArrow), Key(Type::KeyUp, KeyCode::D)});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60.0f, 1e-5f);  // snaps through 0 on reversal
    Frame({Key(Type::KeyUp, KeyCode::LeftArrow)});

    InputEvent stick;
    stick.type = Type::GamepadAxisMove;
    stick.axis = engine::GamepadAxis::LeftY;
    stick.value = 0.6f;
    // The stick's value comes through at once; eased like a key it would read only 0.05 after one
    // frame.
    Frame({stick});
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.6f);
    stick.value = 0.1f;  // inside the dead zone
    Frame({stick, Key(Type::KeyDown, KeyCode::S)});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
}

TEST_F(InputTest, FireOneComesFromMouseControlOrPad) {
    Frame({Mouse(Type::MouseDown, 0, 0)});
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    // Fire1 was already held by the mouse, and the control key takes over in the very frame the
    // mouse lets go. A press from any one source still counts as a new down edge.
    Frame({Mouse(Type::MouseUp, 0, 0), Key(Type::KeyDown, KeyCode::LeftControl)});
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    InputEvent pad;
    pad.type = Type::GamepadButtonDown;
    pad.button = static_cast<int>(engine::GamepadButton::South);
    Frame({Key(Type::KeyUp, KeyCode::LeftControl), pad});
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

TEST_F(InputTest, UnknownNamesAreErrorLinesAndReadZero) {
    // Has to exist before the calls below, since it collects the lines they log.
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire9"));
    EXPECT_TRUE(log.Contains("Input Axis Sideways is not setup."));
    EXPECT_TRUE(log.Contains("Input Button Fire9 is not setup."));
    // A bad index yields a touch whose fingerId is 0, the same as a real first finger's, so only
    // the log line tells them apart.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_TRUE(log.ContainsPart("Input.GetTouch: index 3 out of range"));
}

TEST_F(InputTest, ReleaseAllLetsGoOfKeysButtonsAndTouches) {
    // The mouse press also starts an emulated touch, which is the one expected to be cancelled
    // below.
    Frame({Key(Type::KeyDown, KeyCode::W), Mouse(Type::MouseDown, 5, 5)});
    Frame();
    Frame({InputEvent{.type = Type::ReleaseAll}});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Keys and buttons are checked in the release frame itself, the cancelled touch and the eased
    // axis one frame later.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace
