// The controller of the menu scene: switches between the main menu with its pages (`MenuObj`),
// the level selection (`mg_LvlSel`) and the gun shop (`UpgradeObj`) from the hand-over flags that
// levels and the shop leave, starts the menu music and answers the menu's buttons by name.
//
// The watch-to-unlock offer: at most once per run of the app, from the second launch on
// ("SessionCount" >= 2) and while some gun is locked, the first menu start opens the gun shop
// on the offer instead of the main menu; besides, every opening of the level selection after a
// completed level counts "FromLCCount" up and arms the offer for the next shop visit when the
// count is 1 or a multiple of 4.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

class MenuHandler : public engine::Component {
public:
    static inline const std::string kFromLCCountKey = "FromLCCount";
    static inline const std::string kSessionCountKey = "SessionCount";

    static inline MenuHandler* _instance = nullptr;

    std::vector<engine::GameObject*> mg_UIObjs;  // 0 the main menu page, 1 the settings page
    engine::GameObject* mg_LvlSel = nullptr;
    engine::GameObject* Text_SoundOn = nullptr;
    engine::GameObject* Text_SoundOff = nullptr;
    engine::GameObject* spr_SignIn = nullptr;
    engine::GameObject* spr_SignOut = nullptr;
    // The level entries' highlights; the level selection switches them.
    std::vector<engine::Ref<engine::Component>> animators;
    engine::GameObject* MenuObj = nullptr;
    engine::GameObject* UpgradeObj = nullptr;
    bool IsBGSoundPlayed = false;
    bool IsShowWatchToUnlockPage = false;
    static inline bool IsShownWatchToUnlock = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnBtnClick(const std::string& _str);
    void Call_LvlSel(bool _isactive);
    void HideLvlSelection();
    engine::Routine Enable_UIObj(int ID);
    void checkForSoundButtons();
    void OnSignedInResponse();
    void OnSignedOutResponse();
    void GotoUpgrade();
    // Loads the scene "Upgrade" through the loading page: the menu scene opened on the gun shop
    // for the chosen level. The level selection's GotoUpgrade does the same.
    static void LoadUpgradeScene();

    // Every gun of both types unlocked.
    static bool AllGunsUnlocked();
    // The offer rule for a "FromLCCount" just reached: 1 or a multiple of 4.
    static bool OfferAtCount(int count);

    const engine::MethodTable& methods() const override;

private:
    void ChoosePage();
};
