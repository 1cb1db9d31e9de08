// The bridge to the maker's web views: toasts, the more-games page and the exit page, and the
// Android side's calls back by method name (OpenLink, ExitApp, unityhideWebView). It tells the
// exit prompt which view a back key should close (WebExitCalls).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}
class WebExitCalls;

class WebViewController : public engine::Component {
public:
    engine::GameObject* activityContext = nullptr;
    bool showWebView = false;   // the more-games view is open
    bool showExitView = false;  // the exit page is open
    static inline WebViewController* instance = nullptr;

    WebViewController();
    ~WebViewController() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadDummyUrls();
    void ShowToastMsg(const std::string& msg);
    void ShowMoreGames();
    void BackPressedAction();
    // Called by the Android side.
    void OpenLink(std::string str);
    void ExitApp(std::string str);
    void unityhideWebView(std::string str);

    const engine::MethodTable& methods() const override;

private:
    std::unique_ptr<WebExitCalls> exitCalls_;
};
