#include "engine/audio/detail/sound_library_log.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine::detail {
namespace {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler);

int g_openalLog = -1;  // the terminal end OpenAL Soft's log is read from
std::string g_pending;

void OnAlsaMessage(const char* file, int line, const char* function, int, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Debug::LibraryMessage("ALSA", std::string(file ? file : "?") + ":" + std::to_string(line) + " (" +
                                      (function ? function : "?") + ") " + text);
}

// ALSA is the library OpenAL Soft loads at run time; loading it here first (the same shared
// object) lets its error handler be set before OpenAL opens a device.
void HookAlsa() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<AlsaSetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(OnAlsaMessage);
}

// OpenAL Soft writes its log through stdio without flushing, so a plain file would only fill at
// exit. A pseudo-terminal makes its stream line-buffered: each line is readable at once. Without
// one, its log is switched off rather than left on the console.
void PointOpenalLogAtTerminal() {
    if (std::getenv("ALSOFT_LOGFILE") || std::getenv("ALSOFT_LOGLEVEL")) return;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const char* name = master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
    if (!name) {
        if (master >= 0) ::close(master);
        ::setenv("ALSOFT_LOGLEVEL", "0", 0);
        return;
    }
    // Raw, so lines arrive as written (no carriage returns added, no echo).
    if (const int slave = ::open(name, O_RDWR | O_NOCTTY); slave >= 0) {
        termios mode{};
        if (::tcgetattr(slave, &mode) == 0) {
            ::cfmakeraw(&mode);
            ::tcsetattr(slave, TCSANOW, &mode);
        }
        ::close(slave);
    }
    g_openalLog = master;
    ::setenv("ALSOFT_LOGFILE", name, 0);
}
}  // namespace

void RouteSoundLibraryMessages() {
    static bool routed = false;
    if (routed) return;
    routed = true;
    HookAlsa();
    PointOpenalLogAtTerminal();
}

void DrainSoundLibraryMessages() {
    if (g_openalLog < 0) return;
    char buffer[4096];
    for (ssize_t n; (n = ::read(g_openalLog, buffer, sizeof buffer)) > 0;) g_pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = g_pending.find('\n')) != std::string::npos; g_pending.erase(0, end + 1))
        Debug::LibraryMessage("OpenAL Soft", std::string_view(g_pending).substr(0, end));
}

}  // namespace engine::detail
