// Gallery shots of the front end as a player meets it, each at 1280x720 and 2400x1080: the main
// menu, settings, the level selection for a new player and with every level unlocked, the gun
// shop on a locked and an unlocked gun of each type, the watch-to-unlock offer, the gun unlock
// page and the exit prompt. The gallery's store is in memory, so the states are set freely.
#include <string>

#include "scenes/gallery/gallery.h"
#include "scenes/pages/front_scenes.h"
#include "assets/ui_art/ui_art.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/state/static_variables.h"
#include "ui/front/exit_pop_up.h"
#include "ui/front/level_selection_handler.h"
#include "ui/front/menu_handler.h"
#include "ui/front/upgrade_manager.h"
#include "ui/front/upgrade_unlock_page.h"

using SV = StaticVariables;

namespace {

struct FrontState {
    int unlocked = 1;
    int level = 1;
    int coins = 0;
    std::string snipers = "100000000000000";
    std::string assaults = "100000000000000";
    int sessions = 0;
};

void Reset(const FrontState& s) {
    SV::mi_UnlockedLevels = s.unlocked;
    SV::mi_CurrentLevel = s.level;
    SV::mi_Guntype = SV::GunTypeOfLevel(s.level);
    SV::mi_TotalCoins = s.coins;
    SV::strUnlockedSnipers = s.snipers;
    SV::strUnlockedAssaults = s.assaults;
    SV::mi_Selected_Sniper = 1;
    SV::mi_Selected_Assault = 1;
    engine::PlayerPrefs::SetInt(MenuHandler::kSessionCountKey, s.sessions);
    SV::mb_ShowLevelsel = SV::mb_ShowUpgrade = SV::IsCameFromLC = false;
    MenuHandler::IsShownWatchToUnlock = false;
}

// Runs `action` once the menu's opening page change is over, as a player's first tap comes.
class AfterOpening : public engine::Component {
public:
    std::function<void()> action;
    void Update() override {
        if ((age_ += engine::Time::deltaTime) < 0.3f || !action) return;
        action();
        action = nullptr;
    }

private:
    float age_ = 0.0f;
};

// The menu scene for `state`, then `action` once it has opened.
void Menu(const FrontState& state, std::function<void(MenuHandler*)> action = {}) {
    content::ui_art::UiArt::PaintAll();
    Reset(state);
    BuildMenuScene();
    if (!action) return;
    MenuHandler* menu = engine::GameObject::Find("MenuObj")->GetComponent<MenuHandler>();
    engine::GameObject::Create("Player")->AddComponent<AfterOpening>()->action = [menu, action] { action(menu); };
}

void LevelSelection(const FrontState& state) {
    Menu(state, [](MenuHandler* menu) { menu->OnBtnClick("Btn_Play"); });
}

// The shop on `level`, stepped to gun `gun`.
void Shop(const FrontState& state, int gun) {
    Menu(state, [gun](MenuHandler* menu) {
        engine::SetActive(menu->UpgradeObj, true);
        engine::SetActive(menu->MenuObj, false);
        if (UpgradeManager::_instance) UpgradeManager::_instance->SelectGun(gun);
    });
}

}  // namespace

void AddFrontGalleryShots(std::vector<GalleryShot>& out) {
    const FrontState fresh;
    const FrontState veteran{.unlocked = 20, .level = 20, .coins = 48250, .snipers = "111111100000000", .assaults = "111111000000000"};
    const FrontState midway{.unlocked = 6, .level = 5, .coins = 7300, .snipers = "110000000000000", .assaults = "110000000000000"};
    const FrontState assault{.unlocked = 6, .level = 6, .coins = 7300, .snipers = "110000000000000", .assaults = "111000000000000"};
    struct Shot {
        const char* name;
        std::function<void()> build;
        int frames;
    };
    const Shot shots[] = {
        {"menu", [fresh] { Menu(fresh); }, 60},
        {"settings", [fresh] { Menu(fresh, [](MenuHandler* m) { m->OnBtnClick("Btn_Settings"); }); }, 90},
        {"levels_new", [fresh] { LevelSelection(fresh); }, 90},
        {"levels_all", [veteran] { LevelSelection(veteran); }, 90},
        {"shop_sniper_unlocked", [midway] { Shop(midway, 2); }, 90},
        {"shop_sniper_locked", [midway] { Shop(midway, 6); }, 90},
        {"shop_assault_unlocked", [assault] { Shop(assault, 3); }, 90},
        {"shop_assault_locked", [assault] { Shop(assault, 9); }, 90},
        {"watch_to_unlock", [midway] {
             FrontState offer = midway;
             offer.sessions = 3;
             Menu(offer);
         }, 90},
        {"unlock_page", [midway] {
             Shop(midway, 2);
             engine::GameObject::Create("Buyer")->AddComponent<AfterOpening>()->action = [] {
                 UpgradeManager* shop = UpgradeManager::_instance;
                 if (!shop || !shop->mg_UnlockPage) return;
                 shop->mg_UnlockPage->GetComponent<UpgradeUnlockPage>()->mi_GunID = shop->mi_GunID;
                 shop->mg_UnlockPage->SetActive(true);
             };
         }, 90},
        {"exit_prompt", [fresh] { Menu(fresh, [](MenuHandler*) { ExitPopUp::instance->OnBackKey(); }); }, 90},
    };
    std::vector<GalleryShot> named;
    for (const Shot& s : shots) named.push_back({std::string("ui_front_") + s.name, s.build, s.frames});
    AddAtPlayerSizes(out, named);
}
