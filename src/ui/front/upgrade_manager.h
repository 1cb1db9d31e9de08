// The gun shop, the last stop before a level: the guns of the type the current level needs, one
// at a time on the stand with their statistics, stepping, buying with coins, the recommendation
// panel, and starting the level with the gun on show. Its second view, watch-to-unlock, offers
// one locked gun for a rewarded video.
//
// The two gun types have one `ShopPage` each (page 0 sniper, page 1 assault).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "ui/front/gun_display.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

class WatchVideoPage;

class UpgradeManager : public engine::Component {
public:
    struct ShopPage {
        GunStatsView stats;
        std::vector<GunFigures> guns;  // gun n at index n - 1; their number is the type's gun count
        engine::GameObject* mg_BtnPlay = nullptr;
        engine::GameObject* mg_BtnBuy = nullptr;
        engine::GameObject* mg_BtnYoutube = nullptr;  // kept hidden
        engine::Text* Text_Cost = nullptr;
        engine::GameObject* mg_BtnNext = nullptr;
        engine::GameObject* mg_BtnPrev = nullptr;
    };

    static inline UpgradeManager* _instance = nullptr;
    static inline const std::string kCongratulations = "Congratulations! New Gun Unlocked.";

    int mi_GunID = 1;
    GunModels models;
    std::array<ShopPage, 2> pages;  // by gun type - 1
    engine::GameObject* mg_XRay = nullptr;
    engine::GameObject* mg_WarnPanel = nullptr;
    engine::ParticleSystem* GunChangeEffect = nullptr;
    WatchVideoPage* WatchVideoPageRef = nullptr;
    engine::Text* Text_Warnmsg = nullptr;
    engine::Text* Text_Coins = nullptr;
    std::vector<engine::GameObject*> mg_UIObjs;  // 0 the sniper page, 1 the assault page
    // The 3D stand with camera and lights, drawn only while the shop shows.
    engine::GameObject* mg_Studio = nullptr;
    // The showcase page a purchase opens (null: none).
    engine::GameObject* mg_UnlockPage = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnBtnClick(const std::string& _str);
    void SelectGun(int ID);
    void LoadLevel();
    void WatchVideoUnlockClick();
    void WatchVideoCloseClick();
    void UnlockGun();
    void ShowGunEffect();
    void OnYoutube();
    void Check_Warn();
    void Check_GunAvailability();
    void AdManagerCheck();
    engine::Routine Dispaly_Gun(float _delay);
    engine::Routine Enable_UIObj(int ID);
    engine::Routine Enable_UIObj_WatchPage(int ID);

    // The number of guns of the current type.
    int GunCount() const;
    bool WatchView() const;

    const engine::MethodTable& methods() const override;

private:
    ShopPage& Current() { return pages[CurrentType() - 1]; }
    static int CurrentType();
    void SelectGunType_ID();
    void Assign_GunDetails();
    void HideWarn();
    void StoreUnlock(int gunType, int gunId);
    void RefreshCoins();
    void PageButtons();
    // Every page out, then page `ID` in (all its tweens, or only tween `tweenIndex`).
    engine::Routine SwapPages(int ID, int tweenIndex);
};
