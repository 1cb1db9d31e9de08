// Turns queued device or script events into the frame's input state (input.h). Register it
// with the engine; events queued before Engine::Frame are applied in its FrameBegin, in order.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_event.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    InputSystem();   // clears the input state and registers with Engine::instance
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void Queue(const InputEvent& event) { queued_.push_back(event); }
    void FrameBegin() override;

private:
    std::vector<InputEvent> queued_;
};

}  // namespace engine
