// ShowDesktopNotification (local_push_scheduler.h): libnotify, loaded at run time when the
// session has a message bus; without either the in-game toast is the only showing.
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "services/local_push_scheduler.h"

namespace {

// Resolves the library's entry points once, in the constructor. The pointers may be called only
// when ready is true, which needs the four of them found and notify_init to succeed; an early
// return leaves it false.
struct Libnotify {
    using Init = int (*)(const char*);
    using New = void* (*)(const char*, const char*, const char*);
    using Show = int (*)(void*, void**);
    using Unref = void (*)(void*);
    Init init = nullptr;
    New create = nullptr;
    Show show = nullptr;
    Unref unref = nullptr;
    bool ready = false;

    Libnotify() {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
        void* lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        init = reinterpret_cast<Init>(dlsym(lib, "notify_init"));
        create = reinterpret_cast<New>(dlsym(lib, "notify_notification_new"));
        show = reinterpret_cast<Show>(dlsym(lib, "notify_notification_show"));
        // This one belongs to GObject, not libnotify; dlsym on a library's handle also searches
        // the libraries it depends on.
        unref = reinterpret_cast<Unref>(dlsym(lib, "g_object_unref"));
        ready = init && create && show && unref && init("Primeval Hunt");
        if (!ready) engine::Debug::Log("---- libnotify found but not usable; reminders show in the game only");
    }
};

}  // namespace

bool ShowDesktopNotification(const std::string& title, const std::string& body) {
    // The static makes the first call do the loading, and its result, failure included, holds for
    // the rest of the run.
    static Libnotify notify;
    if (!notify.ready) return false;
    void* n = notify.create(title.c_str(), body.c_str(), nullptr);
    if (!n) return false;
    const bool shown = notify.show(n, nullptr) != 0;
    // Gives back the reference from create whether or not the message was shown.
    notify.unref(n);
    return shown;
}
