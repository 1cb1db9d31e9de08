// The movement joystick: deflection clamped to length 1, the knob following it, and the input
// axes standing in for a part that is exactly 0.
#include "ui/level/virtualjoystick.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "support/ui_window.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

class VirtualjoystickTest : public testing_support::UiWindowTest {
protected:
    VirtualjoystickTest() {
        // A base of radius 150 units centred at (300, 300).
        RectTransform* base = Element("Joystick", {0, 0}, {300, 300});
        base->anchoredPosition = {300, 300};
        base->gameObject()->AddComponent<Image>();
        knob = Element("Handle", {0.5f, 0.5f}, {120, 120}, base->gameObject());
        knob->gameObject()->AddComponent<Image>()->raycastTarget = false;
        stick = base->gameObject()->AddComponent<Virtualjoystick>();
        stick->knob = knob;
        Frame();
    }
    void Touch(Type type, glm::vec2 canvasPoint, long long finger = 0) { Frame({Event(type, Pixel(canvasPoint), finger)}); }

    RectTransform* knob;
    Virtualjoystick* stick;
};

TEST_F(VirtualjoystickTest, DeflectionFollowsTheFingerAndIsAtMostOneLong) {
    struct Case {
        glm::vec2 at;
        glm::vec2 expected;
    } cases[] = {{{375, 300}, {0.5f, 0}}, {{300, 150}, {0, -1}}, {{300 + 900, 300 + 1200}, {0.6f, 0.8f}},
                 {{300 - 150, 300 + 150}, {-0.70711f, 0.70711f}}};
    Touch(Type::TouchDown, {300, 300});
    for (const Case& c : cases) {
        Touch(Type::TouchMove, c.at);
        EXPECT_NEAR(stick->deflection().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(stick->deflection().y, c.expected.y, 1e-4f);
        EXPECT_LE(glm::length(stick->deflection()), 1.0f + 1e-6f);
        EXPECT_NEAR(knob->anchoredPosition.x, c.expected.x * 150, 0.02f);
        EXPECT_NEAR(knob->anchoredPosition.y, c.expected.y * 150, 0.02f);
    }
    Touch(Type::TouchUp, {300, 500});
    EXPECT_EQ(stick->deflection(), glm::vec2(0));
    EXPECT_EQ(knob->anchoredPosition, glm::vec2(0));
    EXPECT_FALSE(stick->held());
}

TEST_F(VirtualjoystickTest, APartThatIsExactlyZeroReadsTheInputAxis) {
    InputEvent d;
    d.type = Type::KeyDown;
    d.key = KeyCode::D;
    Frame({d});
    Frames(10);
    float axis = Input::GetAxis("Horizontal");
    ASSERT_GT(axis, 0.0f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), axis);
    EXPECT_EQ(stick->Vertical(), 0.0f);  // the keyboard's "Vertical" is at rest

    Touch(Type::TouchDown, {300, 420});  // straight up: x exactly 0
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), Input::GetAxis("Horizontal"));
    Touch(Type::TouchMove, {240, 420});  // now a real sideways part wins over the key
    EXPECT_NEAR(stick->Horizontal(), -0.4f, 1e-5f);
}

TEST_F(VirtualjoystickTest, OnlyTheFingerThatPressedItDrivesIt) {
    Touch(Type::TouchDown, {375, 300}, 1);
    Touch(Type::TouchDown, {300, 300}, 2);  // a second finger on the base
    Touch(Type::TouchMove, {300, 150}, 2);
    EXPECT_NEAR(stick->deflection().x, 0.5f, 1e-4f);
    Touch(Type::TouchUp, {300, 150}, 2);
    EXPECT_TRUE(stick->held());
    stick->gameObject()->SetActive(false);  // switched off mid-drag: re-centred
    EXPECT_EQ(stick->deflection(), glm::vec2(0));
}

}  // namespace
