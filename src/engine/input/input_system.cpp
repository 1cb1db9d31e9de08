/*
 * Turns a frame's queued events into the shared State(): keys, buttons, pointer, touches and two
 * smoothed axes. FrameBegin ages the previous frame's state first, then applies the queue in
 * order, then publishes the touch list and eases the axes. Ageing has to come first, because it
 * would otherwise wipe the presses and phases the new events set. The left mouse button can also
 * act as a finger under a reserved device id, so mouse and touch events share the same tracking
 * functions.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/detail/input_state.h"

namespace engine {
namespace {
using detail::InputState;
using detail::State;
using detail::TrackedTouch;
using Type = InputEvent::Type;

constexpr float kAxisSensitivity = 3.0f;  // units per second toward the pressed direction
constexpr float kAxisGravity = 3.0f;      // units per second back to 0
// Fingers tracked at once, ending ones included; further fingers are ignored until some lift.
// Screens report ten at most, so this only bounds what a script or a faulty device sends.
constexpr size_t kMaxTrackedTouches = 32;

// A touch that went down and up in one frame still shows Began but is no longer live, so another
// press of that device finger starts a second touch.
bool Live(const TrackedTouch& t) {
    return !t.endNextFrame && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled;
}

TrackedTouch* FindLive(long long deviceFinger) {
    for (auto& t : State().tracked) {
        if (t.deviceFinger == deviceFinger && Live(t)) return &t;
    }
    return nullptr;
}

// A repeated down for a live finger only moves it. A new touch takes the lowest id no tracked
// touch holds, ended ones included: with 0 and 2 in use it gets 1.
void TouchDown(long long deviceFinger, glm::vec2 pos) {
    InputState& s = State();
    if (TrackedTouch* t = FindLive(deviceFinger)) {
        t->touch.position = pos;
        return;
    }
    bool anyLive = std::any_of(s.tracked.begin(), s.tracked.end(), Live);
    if ((!s.multiTouch && anyLive) || s.tracked.size() >= kMaxTrackedTouches) return;
    int id = 0;
    while (std::any_of(s.tracked.begin(), s.tracked.end(), [&](const TrackedTouch& t) { return t.touch.fingerId == id; })) ++id;
    TrackedTouch t;
    t.touch = Touch{id, pos, glm::vec2(0.0f), 0.0f, TouchPhase::Began, 1};
    t.deviceFinger = deviceFinger;
    t.reported = pos;
    s.tracked.push_back(t);
}

void TouchMove(long long deviceFinger, glm::vec2 pos) {
    TrackedTouch* t = FindLive(deviceFinger);
    if (!t) return;
    t->touch.position = pos;
    // Began survives moves within the same frame, so the game cannot miss the start of a touch.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
}

void TouchEnd(long long deviceFinger, glm::vec2 pos, TouchPhase phase) {
    TrackedTouch* t = FindLive(deviceFinger);
    if (!t) return;
    t->touch.position = pos;
    if (t->touch.phase == TouchPhase::Began) {
        t->endNextFrame = true;  // it must be seen as Began once
        t->endPhase = phase;
    } else {
        t->touch.phase = phase;
    }
}

// Real fingers block the mouse's touch; the mouse's own touch is left out of the test.
bool MouseTouchAllowed() {
    InputState& s = State();
    return s.mouseTouches && std::none_of(s.tracked.begin(), s.tracked.end(), [](const TrackedTouch& t) {
        return Live(t) && t.deviceFinger != InputState::kMouseFinger;
    });
}

void Apply(const InputEvent& e) {
    InputState& s = State();
    switch (e.type) {
    case Type::KeyDown:
    case Type::KeyUp: {
        size_t i = static_cast<size_t>(e.key);
        if (i == 0 || i >= s.keys.size()) return;
        if (e.type == Type::KeyDown) s.keys[i].Press();
        else s.keys[i].Release();
        return;
    }
    case Type::MouseMove:
        // Deltas add up over the frame: moves from 10 to 13 to 18 give 3 + 5 = 8.
        s.mouseDelta += e.position - s.mousePosition;
        s.mousePosition = e.position;
        if (FindLive(InputState::kMouseFinger)) TouchMove(InputState::kMouseFinger, e.position);
        return;
    case Type::MouseDown:
    case Type::MouseUp:
        if (e.button < 0 || e.button >= 3) return;
        // A button event carries its own position, so a jump to it counts as mouse movement.
        s.mouseDelta += e.position - s.mousePosition;
        s.mousePosition = e.position;
        if (e.type == Type::MouseDown) {
            s.mouse[static_cast<size_t>(e.button)].Press();
            if (e.button == 0 && MouseTouchAllowed()) TouchDown(InputState::kMouseFinger, e.position);
        } else {
            s.mouse[static_cast<size_t>(e.button)].Release();
            if (e.button == 0) TouchEnd(InputState::kMouseFinger, e.position, TouchPhase::Ended);
        }
        return;
    case Type::MouseWheel: s.scroll.y += e.value; return;
    case Type::TouchDown: TouchDown(e.finger, e.position); return;
    case Type::TouchMove: TouchMove(e.finger, e.position); return;
    case Type::TouchUp: TouchEnd(e.finger, e.position, TouchPhase::Ended); return;
    case Type::TouchCancel: TouchEnd(e.finger, e.position, TouchPhase::Canceled); return;
    case Type::GamepadAxisMove: s.padAxes[static_cast<size_t>(e.axis)] = std::clamp(e.value, -1.0f, 1.0f); return;
    case Type::GamepadButtonDown:
    case Type::GamepadButtonUp:
        if (e.button < 0 || e.button >= static_cast<int>(s.pad.size())) return;
        if (e.type == Type::GamepadButtonDown) s.pad[static_cast<size_t>(e.button)].Press();
        else s.pad[static_cast<size_t>(e.button)].Release();
        return;
    case Type::ReleaseAll: Input::ResetInputAxes(); return;
    }
}

// Steps without overshooting, and a reversal starts from 0. With value 0.5, target -1 and dt 0.1,
// the value snaps to 0 and then moves 3 * 0.1 to -0.3.
void Ease(float& value, float target, float dt) {
    if (target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f)) value = 0.0f;
    float rate = target == 0.0f ? kAxisGravity : kAxisSensitivity;
    float step = rate * dt;
    value = std::abs(target - value) <= step ? target : value + (target > value ? step : -step);
}

// Opposite keys cancel to 0, and two keys of the same direction count once.
float KeyAxis(KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
    return (Input::GetKey(plusA) || Input::GetKey(plusB) ? 1.0f : 0.0f) -
           (Input::GetKey(minusA) || Input::GetKey(minusB) ? 1.0f : 0.0f);
}
}  // namespace

InputSystem::InputSystem() {
    State() = detail::InputState{};
    Engine::instance->AddSystem(this);
}

// The engine may already be gone here, while the constructor needs it to exist.
InputSystem::~InputSystem() {
    if (Engine::instance) Engine::instance->RemoveSystem(this);
    State() = detail::InputState{};
}

void InputSystem::FrameBegin() {
    InputState& s = State();
    for (auto& k : s.keys) k.NewFrame();
    for (auto& m : s.mouse) m.NewFrame();
    for (auto& p : s.pad) p.NewFrame();
    s.mouseDelta = s.scroll = glm::vec2(0.0f);

    // Ended touches are dropped one frame late so that the game sees the final phase. This must
    // run before the loop below, or a postponed ending would be erased unseen.
    std::erase_if(s.tracked, [](const TrackedTouch& t) {
        return !t.endNextFrame && (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled);
    });
    for (auto& t : s.tracked) {
        if (t.endNextFrame) {
            t.endNextFrame = false;
            t.touch.phase = t.endPhase;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
        t.reported = t.touch.position;
    }

    std::vector<InputEvent> events;
    // Swapping empties the queue before anything is applied, so an event queued meanwhile would
    // wait for the next frame.
    events.swap(queued_);
    for (const InputEvent& e : events) Apply(e);

    s.touches.clear();
    for (auto& t : s.tracked) {
        t.touch.deltaPosition = t.touch.phase == TouchPhase::Began ? glm::vec2(0.0f) : t.touch.position - t.reported;
        t.touch.deltaTime = Time::unscaledDeltaTime;
        s.touches.push_back(t.touch);
    }

    float dt = Time::unscaledDeltaTime;
    // Keys are read after the events, so a press moves the axis in its own frame. Unscaled time
    // keeps the easing independent of the game's time scale.
    Ease(s.horizontal, KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow), dt);
    Ease(s.vertical, KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow), dt);
}

}  // namespace engine
