// The phone's Android side, reached by class and static method name with text arguments, as the
// services layer calls it. On the desktop one class is served, "com.qelvar.webviewhandler.
// WebViewActivity": toasts are drawn in the game, the more-games page opens in the system browser
// (through the bridge's link check), the exit page is an in-game view with a link to the same page,
// and pre-loading only checks a link. An unknown class or method is an error line.
#pragma once

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kWebViewActivity = "com.qelvar.webviewhandler.WebViewActivity";

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}
    void CallStatic(const std::string& method, const std::vector<std::string>& args = {}) const;

private:
    std::string className_;
};

// The desktop's exit page: the scenes give its view; without one the page opens in the browser.
struct DesktopExitView {
    static inline std::function<void(const std::string& link)> show;
    static inline std::function<void()> hide;
};
