/*
 * Answers the game's questions about input from one shared InputState, without easing or advancing
 * anything itself. The game-facing readers go through the local State(), which swaps in an empty
 * state while the UI-only flag is set. Settings, ResetInputAxes and the Overlay functions use
 * detail::State() directly and so work in either mode. Named axes and buttons are put together
 * from the same key, mouse and pad lookups as the plain readers.
 */
#include "engine/input/input.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/input/detail/input_state.h"

namespace engine {
namespace detail {
// Built on first use, so callers don't depend on static initialization order. Access isn't locked,
// so readers and writers must not run on different threads at the same time.
InputState& State() {
    static InputState state;
    return state;
}
}  // namespace detail

namespace Input {
namespace {
constexpr float kStickDeadZone = 0.19f;
bool g_uiOnly = false;

// What the readers see: nothing while the UI alone takes the input.
const detail::InputState& State() {
    // Static because Key, Mouse, Pad and touches() hand out pointers and references into it that
    // outlive this call.
    static const detail::InputState nothing;
    return g_uiOnly ? nothing : detail::State();
}

// Index 0 and anything from Count up give null, which the GetKey functions read as false. Button
// dereferences the result unchecked, so it may only name real keys.
const detail::ButtonState* Key(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i > 0 && i < State().keys.size() ? &State().keys[i] : nullptr;
}

const detail::ButtonState* Mouse(int button) {
    return button >= 0 && button < 3 ? &State().mouse[static_cast<size_t>(button)] : nullptr;
}

const detail::ButtonState& Pad(GamepadButton b) { return State().pad[static_cast<size_t>(b)]; }

// Values inside the dead zone become 0 and the rest pass unscaled: 0.1 reads 0, 0.5 stays 0.5, and
// the output steps straight from 0 to about 0.19.
float Stick(GamepadAxis axis) {
    float v = State().padAxes[static_cast<size_t>(axis)];
    return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

// The stick wins over the keys when pushed further.
float Combine(float keys, float stick) { return std::abs(stick) > std::abs(keys) ? stick : keys; }

// The sources are joined with "or" per flag, so Fire1 reports down when the mouse button is
// pressed even while LeftControl is already held.
template <class Pick>
bool Button(std::string_view name, Pick pick) {
    if (name == "Fire1") return pick(*Key(KeyCode::LeftControl)) || pick(State().mouse[0]) || pick(Pad(GamepadButton::South));
    if (name == "Jump") return pick(*Key(KeyCode::Space)) || pick(Pad(GamepadButton::North));
    Debug::LogError("Input Button " + std::string(name) + " is not setup.");
    return false;
}
}  // namespace

bool GetKey(KeyCode key) { auto* k = Key(key); return k && k->held; }
bool GetKeyDown(KeyCode key) { auto* k = Key(key); return k && k->down; }
bool GetKeyUp(KeyCode key) { auto* k = Key(key); return k && k->up; }

bool anyKey() {
    for (const auto& k : State().keys) if (k.held) return true;
    for (const auto& m : State().mouse) if (m.held) return true;
    return false;
}

bool anyKeyDown() {
    for (const auto& k : State().keys) if (k.down) return true;
    for (const auto& m : State().mouse) if (m.down) return true;
    return false;
}

bool GetMouseButton(int button) { auto* m = Mouse(button); return m && m->held; }
bool GetMouseButtonDown(int button) { auto* m = Mouse(button); return m && m->down; }
bool GetMouseButtonUp(int button) { auto* m = Mouse(button); return m && m->up; }
glm::vec2 mousePosition() { return State().mousePosition; }
glm::vec2 mouseScrollDelta() { return State().scroll; }

int touchCount() { return static_cast<int>(State().touches.size()); }

Touch GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " out of range (" +
                        std::to_string(touchCount()) + " touches)");
        return {};
    }
    return State().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& touches() { return State().touches; }
// Read past the UI-only switch, since the empty state would report the default instead of the
// value that was set.
bool multiTouchEnabled() { return detail::State().multiTouch; }
void SetMultiTouchEnabled(bool on) { detail::State().multiTouch = on; }
bool simulateTouchesWithMouse() { return detail::State().mouseTouches; }
void SetSimulateTouchesWithMouse(bool on) { detail::State().mouseTouches = on; }
void SetUiOnly(bool on) { g_uiOnly = on; }

// Repeats Key's bounds check on the real state, because Key itself sees nothing while an overlay
// is up.
bool OverlayKeyDown(KeyCode key) {
    const size_t i = static_cast<size_t>(key);
    const auto& keys = detail::State().keys;
    return i > 0 && i < keys.size() && keys[i].down;
}

bool OverlayPadButtonDown(GamepadButton button) { return detail::State().pad[static_cast<size_t>(button)].down; }
bool uiOnly() { return g_uiOnly; }

// Opposite keys cancel out, and two keys for the same direction still count as 1: D with
// RightArrow gives 1, D with A gives 0.
float GetAxisRaw(std::string_view name) {
    auto held = [](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
    if (name == "Horizontal")
        return Combine(held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow), Stick(GamepadAxis::LeftX));
    if (name == "Vertical")
        return Combine(held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow), Stick(GamepadAxis::LeftY));
    if (name == "Mouse X") return State().mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return State().mouseDelta.y * 0.1f;
    if (name == "Mouse ScrollWheel") return State().scroll.y * 0.1f;
    Debug::LogError("Input Axis " + std::string(name) + " is not setup.");
    return 0.0f;
}

float GetAxis(std::string_view name) {
    if (name == "Horizontal") return Combine(State().horizontal, Stick(GamepadAxis::LeftX));
    if (name == "Vertical") return Combine(State().vertical, Stick(GamepadAxis::LeftY));
    return GetAxisRaw(name);
}

bool GetButton(std::string_view name) { return Button(name, [](const detail::ButtonState& b) { return b.held; }); }
bool GetButtonDown(std::string_view name) { return Button(name, [](const detail::ButtonState& b) { return b.down; }); }
bool GetButtonUp(std::string_view name) { return Button(name, [](const detail::ButtonState& b) { return b.up; }); }
bool GetPadButtonDown(GamepadButton button) { return Pad(button).down; }
float GetPadAxis(GamepadAxis axis) { return Stick(axis); }

// Release raises the up flag only on buttons that were held, so readers see an ordinary release.
// Touches stay in the list, marked to end as Canceled; one already due to end keeps its own phase.
void ResetInputAxes() {
    auto& s = detail::State();
    for (auto& k : s.keys) k.Release();
    for (auto& m : s.mouse) m.Release();
    for (auto& p : s.pad) p.Release();
    s.padAxes = {};
    s.horizontal = s.vertical = 0.0f;
    for (auto& t : s.tracked) {
        if (!t.endNextFrame) {
            t.endNextFrame = true;
            t.endPhase = TouchPhase::Canceled;
        }
    }
}

}  // namespace Input
}  // namespace engine
