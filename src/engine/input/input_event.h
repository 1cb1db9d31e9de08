// One raw event from a device or an input script, before the input system turns it into the
// frame's state. Positions are screen pixels, origin at the bottom-left, y up.
#pragma once

#include <glm/glm.hpp>


#include "engine/input/key_code.h"

namespace engine {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY };  // -1..1; LeftY is +1 pushed forward
enum class GamepadButton { South, East, West, North, Start, Back };

struct InputEvent {
    enum class Type {
        KeyDown, KeyUp,
        MouseMove, MouseDown, MouseUp, MouseWheel,
        TouchDown, TouchMove, TouchUp, TouchCancel,
        GamepadAxisMove, GamepadButtonDown, GamepadButtonUp,
        ReleaseAll,  // focus loss: every key, button and touch lets go
    };
    Type type = Type::MouseMove;
    KeyCode key = KeyCode::None;
    int button = 0;          // mouse button 0 left, 1 right, 2 middle; or a GamepadButton
    long long finger = 0;    // the device's finger id (any number; the game sees 0, 1, ...)
    glm::vec2 position{0.0f};
    float value = 0.0f;      // wheel steps, or the gamepad axis value
    GamepadAxis axis = GamepadAxis::LeftX;
};

}  // namespace engine
