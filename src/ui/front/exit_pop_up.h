// The exit prompt of the menu: the back key (Escape, the gamepad's east or back button) opens
// and closes a native popup asking whether to leave the game, or hands the key to the web exit
// page when one is configured and reachable. A page with its own back button takes the key first
// (see menu_navigation.h).
#pragma once

#include "engine/core/component.h"

class ExitPopUp : public engine::Component {
public:
    static inline ExitPopUp* instance = nullptr;

    engine::GameObject* ExitInNoNet = nullptr;  // root of the native popup
    engine::GameObject* PopUp = nullptr;        // its panel
    engine::GameObject* YesBtn = nullptr;
    engine::GameObject* NoBtn = nullptr;
    bool isNativeExtiOpened = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // What the back key does when no page took it.
    void OnBackKey();
    void YesClick();  // quits the application (every preference is already stored)
    void NoClick();
    void OnBtnClick(const std::string& _str);

    const engine::MethodTable& methods() const override;

private:
    void Open();
    void Close();
};
