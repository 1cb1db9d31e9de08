// The input state shared by the Input readers and the InputSystem that writes it.
#pragma once

#include <array>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_event.h"

namespace engine::detail {

struct ButtonState {
    bool held = false;
    bool down = false;  // this frame
    bool up = false;    // this frame
    void Press() { if (!held) { held = true; down = true; } }
    void Release() { if (held) { held = false; up = true; } }
    void NewFrame() { down = up = false; }
};

struct TrackedTouch {
    Touch touch;
    long long deviceFinger = 0;  // the device's id; kMouseFinger for the emulating mouse
    glm::vec2 reported{0.0f};    // position at the previous report
    bool endNextFrame = false;
    TouchPhase endPhase = TouchPhase::Ended;
};

struct InputState {
    static constexpr long long kMouseFinger = -1;
    std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> keys{};
    std::array<ButtonState, 3> mouse{};
    std::array<ButtonState, 6> pad{};
    std::array<float, 4> padAxes{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 scroll{0.0f};
    std::vector<TrackedTouch> tracked;
    std::vector<Touch> touches;  // the frame's view of `tracked`
    float horizontal = 0.0f;     // eased key axes
    float vertical = 0.0f;
    bool multiTouch = true;
    bool mouseTouches = true;
};

InputState& State();

}  // namespace engine::detail
