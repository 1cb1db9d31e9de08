// The application's calls into its platform: links in the system browser, quitting, focus,
// network reachability and toasts.
//
// Links are checked by CheckUrlForBrowser (url_policy.h) and then handed, as one argument, to
// `xdg-open` started with posix_spawn and an argument vector; no shell ever reads them. Tests
// replace the spawner so that no browser opens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class ToastLength { Short, Long };

// Starts a program from an argument vector (argv[0] is looked up in PATH). Returns whether it
// was started; it must not wait for the program to end.
using ProcessSpawner = std::function<bool(const std::vector<std::string>& argv)>;
using ToastHandler = std::function<void(std::string_view text, ToastLength length)>;

namespace Application {

// Opens the link in the system browser. A refused link is an error line naming the reason and
// opens nothing. Returns whether the browser was asked.
bool OpenURL(std::string_view url);
// Null restores the real spawner (posix_spawnp of argv[0]).
void SetProcessSpawner(ProcessSpawner spawner);
bool SpawnDetached(const std::vector<std::string>& argv);

// Asks the program's loop to end after the current frame.
void Quit();
bool quitRequested();
void ClearQuitRequest();

// Whether the window has input focus; the program's loop reports it.
bool isFocused();
void ReportFocus(bool focused);

// ReachableViaLocalAreaNetwork when a network interface other than loopback is up with an
// address; an override (tests, the settings) replaces the check.
NetworkReachability internetReachability();
void SetReachabilityOverride(std::optional<NetworkReachability> value);

// A short message for the player. The UI installs a handler that draws it; without one the
// text goes to the log.
void ShowToast(std::string_view text, ToastLength length = ToastLength::Short);
void SetToastHandler(ToastHandler handler);

}  // namespace Application
}  // namespace engine
