/*
 * Provides application services: opening URLs, quit and focus flags, network reachability and
 * toasts. State lives in file-level variables without locking. A spawner, toast handler or
 * reachability override that has been set takes the place of the built-in behaviour.
 */
#include "engine/platform/application.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/platform/url_policy.h"

extern char** environ;

namespace engine::Application {
namespace {
ProcessSpawner g_spawner;
ToastHandler g_toast;
std::optional<NetworkReachability> g_reachability;
bool g_quit = false;
bool g_focused = true;

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // Interfaces without an address have a null ifa_addr, which must be ruled out before the
        // family is read. Loopback is skipped because it is up even with no network.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}
}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // These pointers borrow the strings in `argv`, which outlive the spawn call. The list must end
    // with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads an empty stdin instead of sharing the program's own.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Searches PATH for the program, and returns an error number directly instead of setting
    // errno.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // Reaped off the main thread so the browser's launcher never becomes a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

bool OpenURL(std::string_view url) {
    UrlCheck check = CheckUrlForBrowser(url);
    if (!check.ok) {
        Debug::LogError("OpenURL refused: " + check.reason);
        return false;
    }
    // Passes on the URL returned by the check, not the raw input. It is a single argument and no
    // shell parses it.
    std::vector<std::string> argv{"xdg-open", check.url};
    bool started = g_spawner ? g_spawner(argv) : SpawnDetached(argv);
    if (!started) Debug::LogError("OpenURL: could not start xdg-open");
    return started;
}

void SetProcessSpawner(ProcessSpawner spawner) { g_spawner = std::move(spawner); }

void Quit() { g_quit = true; }
bool quitRequested() { return g_quit; }
void ClearQuitRequest() { g_quit = false; }

bool isFocused() { return g_focused; }
void ReportFocus(bool focused) { g_focused = focused; }

NetworkReachability internetReachability() {
    // An override wins over probing; setting it to nullopt brings the probe back.
    if (g_reachability) return *g_reachability;
    // The probe tells only whether an interface is up, so any kind of connection is reported as
    // local area network.
    return AnyInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void SetReachabilityOverride(std::optional<NetworkReachability> value) { g_reachability = value; }

void ShowToast(std::string_view text, ToastLength length) {
    if (g_toast) g_toast(text, length);
    else Debug::Log("toast: " + std::string(text));
}

void SetToastHandler(ToastHandler handler) { g_toast = std::move(handler); }

}  // namespace engine::Application
