/*
 * Polls the back key each frame and routes it: first to a page's own back button, then to the web
 * exit page or the native popup. OnBackKey makes that second choice, Open and Close switch the
 * popup and keep isNativeExtiOpened in step with it, and the popup's buttons come in by name
 * through OnBtnClick.
 */
#include "ui/front/exit_pop_up.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/state/sound_manager.h"
#include "ui/front/web_exit_calls.h"
#include "ui/front/menu_navigation.h"

using engine::Tween;

void ExitPopUp::Awake() {
    instance = this;
    engine::SetActive(ExitInNoNet, false);
}

void ExitPopUp::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ExitPopUp::Update() {
    if (!BackKeyDown()) return;
    // While the popup is open the pages are not asked, so the key closes the popup instead of
    // acting on a page beneath it.
    if (!isNativeExtiOpened && MenuNavigation::TakeBack()) return;
    OnBackKey();
}

void ExitPopUp::OnBackKey() {
    WebExitCalls* web = WebExitCalls::instance;
    const bool offline = !web || !web->isWifi_OR_Data_Availble();
    // A missing web object counts as offline and cannot pass the second test, so web is never null
    // below this block.
    if (offline && !(web && (web->showWebView() || web->showExitView()))) {
        if (isNativeExtiOpened) Close();
        else Open();
        return;
    }
    if (isNativeExtiOpened) {
        Close();
    } else if (!web->ExitLink().empty()) {
        web->BackPressedAction();
    } else {
        Open();
    }
}

void ExitPopUp::Close() {
    engine::SetActive(ExitInNoNet, false);
    isNativeExtiOpened = false;
}

void ExitPopUp::Open() {
    engine::SetActive(ExitInNoNet, true);
    for (engine::GameObject* go : {PopUp, YesBtn, NoBtn})
        if (go) Tween::Cancel(go);
    if (PopUp) {
        if (auto* rt = PopUp->GetComponent<engine::RectTransform>()) {
            rt->anchoredPosition = glm::vec2(0.0f);
            // The tween may outlive the panel, so the callback holds a Ref and tests it before
            // each write.
            engine::Ref<engine::RectTransform> panel(rt);
            Tween::Value(PopUp, 1000.0f, 0.0f, 0.4f).SetEase(engine::Ease::Spring).OnUpdate([panel](float y) {
                if (panel) panel->anchoredPosition.y = y;
            });
        }
    }
    // Yes pops after 0.4 s, just as the panel's drop ends, and No after 0.5 s; a missing button
    // still uses up its step.
    float delay = 0.4f;
    for (engine::GameObject* button : {YesBtn, NoBtn}) {
        if (button) {
            button->transform()->SetLocalScale(glm::vec3(1.0f));
            Tween::Scale(button, glm::vec3(1.0f), 0.5f).SetFrom(glm::vec3(0.0f, 0.0f, 1.0f)).SetDelay(delay).SetEase(engine::Ease::Spring);
        }
        delay += 0.1f;
    }
    isNativeExtiOpened = true;
}

void ExitPopUp::YesClick() {
    engine::Debug::Log("exit prompt: quit");
    engine::Application::Quit();
}

void ExitPopUp::NoClick() { Close(); }

void ExitPopUp::OnBtnClick(const std::string& _str) {
    if (Sound_Manager::_instance) Sound_Manager::PlayClip(Sound_Manager::_instance->Sound_Button);
    if (_str == "Btn_Yes") YesClick();
    else if (_str == "Btn_No") NoClick();
}

const engine::MethodTable& ExitPopUp::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ExitPopUp>("ExitPopUp")
                                                 .Add("YesClick", &ExitPopUp::YesClick)
                                                 .Add("NoClick", &ExitPopUp::NoClick)
                                                 .Add("OnBtnClick", &ExitPopUp::OnBtnClick);
    return table;
}
