// The program's window with its OpenGL 3.3 core context (SDL2 on the desktop).
//
//   Window window;
//   if (!window.Open({"Primeval Hunt", 1280, 720})) ...   // an error line says why
//   while (...) { window.PollEvents(handler); ...draw...; window.Present(); }
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

struct WindowDesc {
    std::string title = "Primeval Hunt";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Empty when a display server can be reached (X through DISPLAY, Wayland through
    // WAYLAND_DISPLAY, or a driver chosen in SDL_VIDEODRIVER); else one line saying why not.
    static std::string MissingDisplay();

    // Opens the window and makes its GL context current. False when there is no display or no
    // GL 3.3 context; the error line says which.
    bool Open(const WindowDesc& desc);
    // Hands every pending event to `handler`; resizes and full-screen changes are tracked here
    // and reported to Screen.
    void PollEvents(const std::function<void(const SDL_Event&)>& handler);
    void Present();
    // Applies Screen::fullScreen() when it differs from the window's state.
    void SyncFullScreen();
    // Resizes a windowed window (window units) and reports the new size to Screen.
    void SetSize(int width, int height);

    glm::ivec2 size() const;          // window units
    glm::ivec2 drawableSize() const;  // pixels
    float refreshRate() const;        // Hz; 60 when the display does not say

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
