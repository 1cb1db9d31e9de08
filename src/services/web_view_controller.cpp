/*
 * Passes requests to static methods of an Android activity class and remembers in two flags which
 * web page is open. Awake publishes an adapter through which the exit prompt reads those flags and
 * triggers BackPressedAction. Calls in the other direction arrive by the names registered in
 * methods().
 */
#include "services/web_view_controller.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/ad_manager.h"
#include "services/android_bridge.h"
#include "services/bridge_links.h"
#include "services/service_settings.h"
#include "ui/front/web_exit_calls.h"

namespace {

using engine::Debug::Log;

void Call(const std::string& method, const std::vector<std::string>& args = {}) { AndroidJavaClass(kWebViewActivity).CallStatic(method, args); }

// Read from the ad manager at each call, so a link that changes later is used from the next call
// on; without a manager the result is empty.
std::string MgLink() { return AdManager::instance ? AdManager::instance->MgLink : ""; }
std::string ExitLink() { return AdManager::instance ? AdManager::instance->ExitLink : ""; }

// What the exit prompt asks of the controller.
class ExitCalls final : public WebExitCalls {
public:
    // The controller owns this adapter through exitCalls_, so the reference stays valid for the
    // adapter's whole life.
    explicit ExitCalls(WebViewController& web) : web_(web) {}
    bool isWifi_OR_Data_Availble() override { return AdManager::instance && AdManager::instance->isWifi_OR_Data_Availble(); }
    // The leading :: picks the free function; without it the method would call itself endlessly.
    std::string ExitLink() override { return ::ExitLink(); }
    bool showWebView() override { return web_.showWebView; }
    bool showExitView() override { return web_.showExitView; }
    void BackPressedAction() override { web_.BackPressedAction(); }

private:
    WebViewController& web_;
};

}  // namespace

// Defined here and not in the header, where WebExitCalls is only declared: unique_ptr needs the
// complete type to delete it.
WebViewController::WebViewController() = default;
WebViewController::~WebViewController() = default;

void WebViewController::Awake() {
    instance = this;
    exitCalls_ = std::make_unique<ExitCalls>(*this);
    WebExitCalls::instance = exitCalls_.get();
}

void WebViewController::Start() { Call("SetToastObj"); }

void WebViewController::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The adapter is freed with this object, so the shared pointer must not outlive it. The
    // comparison leaves the adapter of a newer controller in place.
    if (WebExitCalls::instance == exitCalls_.get()) WebExitCalls::instance = nullptr;
}

void WebViewController::LoadDummyUrls() {
    Call("LoadDummyExitView", {ExitLink()});
    Call("LoadDummyMoreGamesView", {MgLink()});
}

void WebViewController::ShowToastMsg(const std::string& msg) {
    Log("----------- callToShowToastMsg");
    Call("ShowToastMessage", {msg});
}

void WebViewController::ShowMoreGames() {
    showWebView = true;
    Call("showMoreGamesView", {MgLink(), ServiceSettings::Get().packageId});
}

// One press does one step. With the more-games page open, the first press hides it, the second
// opens the exit page and the third hides that.
void WebViewController::BackPressedAction() {
    if (showWebView) {
        Call("hideWebView");
        showWebView = false;
    } else if (showExitView) {
        Call("hideWebView");
        showExitView = false;
    } else {
        Call("showExitView", {ExitLink(), ServiceSettings::Get().packageId});
        showExitView = true;
    }
}

void WebViewController::OpenLink(std::string str) {
    Log("---------- OpenLink=" + str);
    // The argument is appended unchanged, so it has to be a bare application id and not a full
    // link.
    OpenBridgeLink("market://details?id=" + str);
}

void WebViewController::ExitApp(std::string) {
    Log("----------ExitApp---");
    engine::Application::Quit();
}

void WebViewController::unityhideWebView(std::string) { Log("----------unityhidewebview---"); }

// Built once, on the first call. The strings are what callers outside C++ use, so renaming a
// method must leave its string as it is.
const engine::MethodTable& WebViewController::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<WebViewController>("WebViewController")
                                                 .Add("OpenLink", &WebViewController::OpenLink)
                                                 .Add("ExitApp", &WebViewController::ExitApp)
                                                 .Add("unityhideWebView", &WebViewController::unityhideWebView);
    return table;
}
