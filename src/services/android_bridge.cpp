/*
 * Stands in for static calls to the phone's web view class by comparing method names as text and
 * running a desktop action for each. Class and method are checked here at run time, so a misspelt
 * name shows up as a log line, not a build error.
 */
#include "services/android_bridge.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/bridge_links.h"

namespace {

using engine::Debug::Log;

// A missing argument reads as empty text. The static string keeps the returned reference valid
// after the call.
const std::string& Arg(const std::vector<std::string>& args, size_t i) {
    static const std::string none;
    return i < args.size() ? args[i] : none;
}

void Preload(const std::string& what, const std::string& link) {
    std::string reason;
    // An empty result means the link was refused; nothing is fetched in either case.
    if (CheckBridgeLink(link, &reason).empty()) engine::Debug::LogError("---- " + what + " not loaded: " + reason);
    else Log("---- " + what + " ready: " + link);
}

}  // namespace

void AndroidJavaClass::CallStatic(const std::string& method, const std::vector<std::string>& args) const {
    if (className_ != kWebViewActivity) {
        engine::Debug::LogError("---- no class " + className_ + " on this platform (" + method + ")");
        return;
    }
    if (method == "SetToastObj") return;  // the game's own toasts need no set-up
    if (method == "ShowToastMessage") engine::Application::ShowToast(Arg(args, 0));
    else if (method == "LoadDummyExitView") Preload("exit page", Arg(args, 0));
    else if (method == "LoadDummyMoreGamesView") Preload("more-games page", Arg(args, 0));
    else if (method == "showMoreGamesView") OpenBridgeLink(Arg(args, 0));
    else if (method == "showExitView") {
        // An exit view set by the scenes gets the link as it came; only the browser path runs the
        // link check.
        if (DesktopExitView::show) DesktopExitView::show(Arg(args, 0));
        else OpenBridgeLink(Arg(args, 0));
    } else if (method == "hideWebView") {
        if (DesktopExitView::hide) DesktopExitView::hide();
    } else if (method == "FBShare" || method == "shareIt") {
        Log("---- " + method + " " + Arg(args, 0) + " (no share sheet on this platform)");
    } else {
        engine::Debug::LogError("---- " + className_ + " has no method " + method);
    }
}
