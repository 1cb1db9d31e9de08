// The desktop window: SDL2 video with an OpenGL 3.3 core context.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <string>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

namespace engine {

namespace {

// The drawable's size as the display server has it. SDL's own idea can run ahead of it: on an
// X server with no window manager a full-screen switch is never carried out, yet SDL takes the
// desktop's size at once, and a frame drawn at that size shows only its corner.
glm::ivec2 ServerDrawableSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return {attributes.width, attributes.height};
    }
#endif
    return {w, h};
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullScreen = false;
    bool videoStarted = false;

    void ReportSize() const {
        const glm::ivec2 size = ServerDrawableSize(window);
        Screen::ReportSize(size.x, size.y);
    }
};

std::string Window::MissingDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value ? value : nullptr;
    };
    if (set("SDL_VIDEODRIVER") || set("WAYLAND_DISPLAY")) return {};
    const char* display = set("DISPLAY");
    if (!display) return "no display (DISPLAY is not set)";
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* server = XOpenDisplay(display);
    if (!server) return std::string("no display (DISPLAY=") + display + " cannot be reached)";
    XCloseDisplay(server);
#endif
    return {};
}

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool Window::Open(const WindowDesc& desc) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogError(std::string("window: no display (") + SDL_GetError() + ")");
        return false;
    }
    impl_->videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
    if (!impl_->window) {
        Debug::LogError(std::string("window: cannot be made (") + SDL_GetError() + ")");
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        Debug::LogError(std::string("window: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
    impl_->fullScreen = desc.fullScreen;
    Screen::SetFullScreen(desc.fullScreen);
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl_->window), &ddpi, nullptr, nullptr) == 0) Screen::ReportDpi(ddpi);
    impl_->ReportSize();
    return true;
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
    // The size is read every frame rather than on size events alone: a full-screen switch
    // without a window manager (a bare X server) resizes the window without sending one.
    impl_->ReportSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->ReportSize();
        if (e.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(e.cdevice.which);
        handler(e);
    }
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

void Window::SyncFullScreen() {
    bool wanted = Screen::fullScreen();
    if (wanted == impl_->fullScreen) return;
    if (SDL_SetWindowFullscreen(impl_->window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("window: full-screen switch refused (") + SDL_GetError() + ")");
        Screen::SetFullScreen(impl_->fullScreen);
        return;
    }
    impl_->fullScreen = wanted;
    impl_->ReportSize();
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, width, height);
    impl_->ReportSize();
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0, drawableW = 0, drawableH = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    SDL_GL_GetDrawableSize(impl_->window, &drawableW, &drawableH);
    // Points per pixel as SDL has them, applied to the server's pixels.
    const glm::ivec2 drawable = ServerDrawableSize(impl_->window);
    if (drawableW <= 0 || drawableH <= 0) return drawable;
    return {drawable.x * w / drawableW, drawable.y * h / drawableH};
}

glm::ivec2 Window::drawableSize() const { return ServerDrawableSize(impl_->window); }

float Window::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(impl_->window), &mode) == 0 && mode.refresh_rate > 0)
        return static_cast<float>(mode.refresh_rate);
    return 60.0f;
}

}  // namespace engine
