// Input scripts, read and played into the input state.
#include "engine/core/engine.h"
#include "fuzz_support.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"

// Plays a script that loads through a fresh engine, queuing the input that is due before each
// frame, and traps if more than 32 touches are counted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<engine::InputScript> script = engine::InputScript::Load(fuzz::WriteInput(data, size, ".txt"));
    if (!script) return 0;
    engine::Engine engine;
    engine::InputSystem input;
    std::vector<engine::ScriptEvent> due;
    // t goes from 0 to 3.5 in half seconds, so even an endless script gets eight frames at most.
    for (double t = 0.0; !script->finished() && t < 4.0; t += 0.5) {
        due.clear();
        script->TakeDue(t, due);
        for (const engine::ScriptEvent& e : due) {
            if (e.kind == engine::ScriptEvent::Kind::Input) input.Queue(e.input);
        }
        engine.Frame(0.5f);
        if (engine::Input::touchCount() > 32) __builtin_trap();
    }
    return 0;
}
