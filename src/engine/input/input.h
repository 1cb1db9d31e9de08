// The frame's input: keys, mouse, touches, named axes and buttons. Read it in Update and later;
// the InputSystem (input_system.h) fills it at the start of each frame from the queued events.
// Without an InputSystem everything reads as released, centred and untouched.
//
// Screen positions are pixels, origin at the bottom-left, y up (as Camera and the UI use them).
//
// Touches: fingers get the lowest free id (0, 1, ...) while down. A touch is Began in its first
// frame, then Moved or Stationary each frame, then Ended or Canceled for one frame, after which it
// is gone; a touch lifted in the frame it went down still shows Began, then Ended the next
// frame. deltaPosition is the movement since the previous frame (0 in Began). On the desktop the
// left mouse button acts as a touch while no real finger is down (simulateTouchesWithMouse).
// With multi-touch off only the first finger down is reported until it is lifted.
//
// Named axes: "Horizontal" (A/D, Left/Right, gamepad left stick), "Vertical" (S/W, Down/Up, the
// stick), "Mouse X", "Mouse Y" (mouse movement x 0.1 per pixel), "Mouse ScrollWheel". GetAxis
// eases key input toward -1..1 at 3 units per second (snapping through 0 on reversal); GetAxisRaw
// is -1, 0 or 1 for keys. Named buttons: "Fire1" (LeftControl, left mouse, gamepad South) and
// "Jump" (Space, gamepad North). The back key is Escape (kBackKey).
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input_event.h"
#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    float deltaTime = 0.0f;  // real seconds since this touch's previous report
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

namespace Input {

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);  // went down this frame
bool GetKeyUp(KeyCode key);    // went up this frame
bool anyKey();
bool anyKeyDown();

bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
glm::vec2 mousePosition();
glm::vec2 mouseScrollDelta();

int touchCount();
Touch GetTouch(int index);  // out of range: an error line and a default touch
const std::vector<Touch>& touches();
bool multiTouchEnabled();
void SetMultiTouchEnabled(bool on);
bool simulateTouchesWithMouse();
void SetSimulateTouchesWithMouse(bool on);

// Unknown names are an error line and read 0 / false.
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
// A gamepad button went down this frame; the left stick (dead zone applied), -1..1.
bool GetPadButtonDown(GamepadButton button);
float GetPadAxis(GamepadAxis axis);

// Releases every key, button and axis at once (focus loss does this).
void ResetInputAxes();

// While on (a full-screen overlay such as an ad is up), every reader above reads released,
// centred and untouched; the UI alone still receives the pointers.
void SetUiOnly(bool on);
bool uiOnly();
// For that overlay alone: a key or gamepad button that went down this frame, UI-only or not.
bool OverlayKeyDown(KeyCode key);
bool OverlayPadButtonDown(GamepadButton button);

}  // namespace Input
}  // namespace engine
