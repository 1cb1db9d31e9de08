/*
 * Converts one SDL event at a time into the engine's device-neutral InputEvent and keeps nothing
 * between calls. TranslateSdlEvent switches on the SDL type, fills the fields that kind of event
 * uses and leaves the others at their defaults, while the Map helpers turn SDL codes into engine
 * ones. A code without a counterpart comes back as KeyCode::None or -1, which becomes a false
 * result, so the output is meaningful only when the call returns true.
 */
#include "engine/input/detail/sdl_input.h"

namespace engine::detail {
namespace {
using Type = InputEvent::Type;

KeyCode MapKey(SDL_Keycode k) {
    // Letters, digits and F1 to F12 are mapped by offset, which needs both enums to keep each run
    // contiguous and in the same order: SDLK_c is 2 past SDLK_a, so it gives KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

// SDL counts left 1, middle 2, right 3, while the engine has right as 1 and middle as 2, so
// subtracting one would swap those two.
int MapMouseButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }

int MapPadButton(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(GamepadButton::South);
    case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(GamepadButton::East);
    case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(GamepadButton::West);
    case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(GamepadButton::North);
    case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(GamepadButton::Back);
    default: return -1;
    }
}
}  // namespace

bool TranslateSdlEvent(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize, InputEvent& out) {
    // Window units times this give pixels. An 800x600 window with a 1600x1200 drawable has scale
    // 2, so SDL's (100, 50) becomes (200, 1100) after the flip from a top-left to a bottom-left
    // origin. The lower bound of 1 avoids a division by zero when a window side is 0.
    glm::vec2 scale = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    auto toScreen = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * scale.x, static_cast<float>(drawableSize.y) - static_cast<float>(y) * scale.y);
    };
    out = InputEvent{};
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) return false;
        out.type = e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        out.key = MapKey(e.key.keysym.sym);
        return out.key != KeyCode::None;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.type = Type::MouseMove;
        out.position = toScreen(e.motion.x, e.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
        out.button = MapMouseButton(e.button.button);
        out.position = toScreen(e.button.x, e.button.y);
        return out.button >= 0;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        out.type = Type::MouseWheel;
        out.value = e.wheel.preciseY;
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN ? Type::TouchDown : e.type == SDL_FINGERUP ? Type::TouchUp : Type::TouchMove;
        out.finger = static_cast<long long>(e.tfinger.fingerId);
        // Finger coordinates are fractions of the window, so they are multiplied by the drawable
        // size and skip toScreen: (0.25, 0.1) on 1600x1200 gives (400, 1080).
        out.position = {e.tfinger.x * static_cast<float>(drawableSize.x), (1.0f - e.tfinger.y) * static_cast<float>(drawableSize.y)};
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        out.type = Type::GamepadAxisMove;
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out.axis = GamepadAxis::LeftX; out.value = v; return true;
        // SDL's stick Y grows downward, so both Y axes change sign to make up positive.
        case SDL_CONTROLLER_AXIS_LEFTY: out.axis = GamepadAxis::LeftY; out.value = -v; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out.axis = GamepadAxis::RightX; out.value = v; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out.axis = GamepadAxis::RightY; out.value = -v; return true;
        default: return false;
        }
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? Type::GamepadButtonDown : Type::GamepadButtonUp;
        out.button = MapPadButton(e.cbutton.button);
        return out.button >= 0;
    default:
        return false;
    }
}

}  // namespace engine::detail
