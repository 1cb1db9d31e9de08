// What the exit prompt asks of the web-view exit page. The services layer implements it and sets
// `instance` while it lives; until then the prompt always uses its native popup.
#pragma once

#include <string>

class WebExitCalls {
public:
    static inline WebExitCalls* instance = nullptr;

    virtual ~WebExitCalls() = default;

    virtual bool isWifi_OR_Data_Availble() = 0;
    virtual std::string ExitLink() = 0;   // from the remote configuration; empty: none
    virtual bool showWebView() = 0;       // a web view is showing
    virtual bool showExitView() = 0;      // the web exit view is showing
    virtual void BackPressedAction() = 0;
};
