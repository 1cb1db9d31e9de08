/*
 * Runs the gun shop: it shows one gun of the current type with its price and stats, sells it for
 * coins or offers it for a video, and starts the level with it. Enabling the shop picks the gun
 * and the view, then starts coroutines that bring in the page and the model. The gun type, coins,
 * level and unlocks live in StaticVariables, while the choice between shop and watch view is a
 * flag on the menu handler. Code that changes the selected gun lets Dispaly_Gun bring the screen
 * into line after a short delay.
 */
#include "ui/front/upgrade_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/platform/application.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/state/sound_manager.h"
#include "game/state/static_variables.h"
#include "ui/level/ad_calls.h"
#include "ui/front/menu_handler.h"
#include "ui/front/page_anim_handler.h"
#include "ui/front/upgrade_unlock_page.h"
#include "ui/front/watch_video_page.h"

using SV = StaticVariables;
using engine::Tween;

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

void PlayClick() {
    if (Sound_Manager::_instance) Sound_Manager::PlayClip(Sound_Manager::_instance->Sound_Button);
}

// A level in neither list keeps the present type; one in both lists gets 2, as that check comes
// last.
int LevelGunType(int level) {
    int type = SV::mi_Guntype;
    if (SV::Contains(SV::_iSniperLevels, level)) type = 1;
    if (SV::Contains(SV::_iAssaultLevels, level)) type = 2;
    return type;
}

bool Unlocked(int gunType, int gunId) { return SV::IsGunUnlocked(SV::UnlockMask(gunType), gunId); }

void ShowPage(engine::GameObject* page, int index) {
    // The page is activated first because enabling it puts its tween handlers into their start
    // state and gives them the RectTransform that Call_TweenIn needs. The scale is restored
    // because SwapPages sets it to 0.
    page->SetActive(true);
    page->transform()->SetLocalScale(glm::vec3(1.0f));
    if (auto* anim = page->GetComponent<PageAnimHandler>()) {
        // A negative index plays every handler of the page, any other only that entry.
        if (index < 0) anim->Call_TweenIn();
        else anim->Call_TweenIn(index);
    }
}
}  // namespace

// Any value other than 2 counts as type 1, so CurrentType() - 1 is always 0 or 1 and can index the
// pages.
int UpgradeManager::CurrentType() { return SV::mi_Guntype == 2 ? 2 : 1; }

// Gun ids start at 1, so this is also the highest valid mi_GunID.
int UpgradeManager::GunCount() const { return static_cast<int>(pages[CurrentType() - 1].guns.size()); }

// Asked anew in several places rather than kept, because SelectGunType_ID can clear the flag while
// the shop is being enabled.
bool UpgradeManager::WatchView() const { return MenuHandler::_instance && MenuHandler::_instance->IsShowWatchToUnlockPage; }

void UpgradeManager::Awake() {
    _instance = this;
    if (WatchVideoPageRef) WatchVideoPageRef->Close();
    WatchVideoPage::Instance = WatchVideoPageRef;
}

void UpgradeManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void UpgradeManager::OnDisable() { engine::SetActive(mg_Studio, false); }

void UpgradeManager::OnEnable() {
    if (!_instance) _instance = this;
    engine::SetActive(mg_Studio, true);
    // Clears the model left from the last visit until Dispaly_Gun shows the new one.
    models.HideAll();
    const bool watch = WatchView();
    engine::Debug::Log(std::string("upgrade enable iswatchtounlock=") + TrueFalse(watch));
    if (watch) {
        engine::Debug::Log("unlocked sniper=" + SV::UnlockMask(1));
        engine::Debug::Log("unlocked assualt=" + SV::UnlockMask(2));
        SelectGunType_ID();
    } else {
        if (WatchVideoPageRef) WatchVideoPageRef->Close();
        if (CurrentType() == 1) {
            engine::Debug::Log("--- mi currentlevel=" + std::to_string(static_cast<int>(SV::mi_CurrentLevel)));
            // Level 5 opens on sniper gun 2, whichever one was last selected.
            mi_GunID = SV::mi_CurrentLevel == 5 ? 2 : static_cast<int>(SV::mi_Selected_Sniper);
        } else {
            mi_GunID = SV::mi_Selected_Assault;
        }
        // Keeps the id within the page's list: 7 with five guns becomes 5. The inner max keeps the
        // upper bound from falling below 1 on an empty page, which std::clamp does not allow.
        mi_GunID = std::clamp(mi_GunID, 1, std::max(1, GunCount()));
    }
    RefreshCoins();
    // Type and view are read only now, since SelectGunType_ID may have changed the one and ended
    // the other.
    const int page = CurrentType() - 1;
    if (WatchView()) {
        StartCoroutine(Enable_UIObj_WatchPage(page));
        // Without an ad manager no video can be offered: the page says so.
        if (WatchVideoPageRef) WatchVideoPageRef->Open(AdCalls::instance != nullptr);
    } else {
        StartCoroutine(Enable_UIObj(page));
    }
    Invoke("ShowGunEffect", 0.5f);
    StartCoroutine(Dispaly_Gun(0.1f));
    if (!WatchView() && AdCalls::instance) AdCalls::instance->RunActions(AdCalls::PageType::Upgrade, 1, 0);
}

// The offer goes to the type with fewer guns unlocked (ties to assault); when that type is
// complete it goes to the other, and with both complete there is no offer.
void UpgradeManager::SelectGunType_ID() {
    engine::Debug::Log("SelectGunType_ID");
    const std::string sniper = SV::UnlockMask(1), assault = SV::UnlockMask(2);
    int type = SV::UnlockedGunCount(sniper) < SV::UnlockedGunCount(assault) ? 1 : 2;
    auto firstLocked = [this](int t) {
        // An id past the end of the page's list means nothing is left to offer: with five guns, id
        // 6 becomes 0.
        const int id = SV::FirstLockedGun(SV::UnlockMask(t));
        return id <= static_cast<int>(pages[t - 1].guns.size()) ? id : 0;
    };
    // Swaps the types: 3 - 1 = 2 and 3 - 2 = 1.
    if (firstLocked(type) == 0) type = 3 - type;
    const int id = firstLocked(type);
    if (id == 0) {
        engine::Debug::Log("SelectGunType_ID: every gun is unlocked, no offer");
        // With the flag cleared, the later WatchView() checks in OnEnable follow the normal shop
        // path. No gun was chosen, so the old id is only brought into range.
        if (MenuHandler::_instance) MenuHandler::_instance->IsShowWatchToUnlockPage = false;
        mi_GunID = std::clamp(mi_GunID, 1, std::max(1, GunCount()));
        return;
    }
    // From here on CurrentType() and everything built on it, such as Current() page lookups in
    // this class, follow the offered type.
    SV::mi_Guntype = type;
    if (type == 1) engine::Debug::Log("0 index=" + std::to_string(id - 1));
    mi_GunID = id;
    engine::Debug::Log("gun shop: offer of " + std::string(type == 1 ? "sniper" : "assault") + " gun " + std::to_string(id));
}

void UpgradeManager::OnBtnClick(const std::string& _str) {
    PlayClick();
    const int count = GunCount();
    if (_str == "Btn_NextUpgrade") {
        // At either end of the list the id stays as it is, but the change effect still plays.
        if (mi_GunID < count) {
            ++mi_GunID;
            StartCoroutine(Dispaly_Gun(0.15f));
        }
        ShowGunEffect();
    } else if (_str == "Btn_PrevUpgrade") {
        if (mi_GunID > 1) {
            --mi_GunID;
            StartCoroutine(Dispaly_Gun(0.15f));
        }
        ShowGunEffect();
    } else if (_str == "Btn_Buy") {
        AdManagerCheck();
    } else if (_str == "Btn_Play") {
        // Play on a locked gun becomes an attempt to get it: assault gun 2 goes to the Btn_Youtube
        // branch, the others to Btn_Buy. The level does not start on that same click.
        if (Unlocked(CurrentType(), mi_GunID)) {
            LoadLevel();
        } else if (CurrentType() == 2 && mi_GunID == 2) {
            engine::Debug::Log("---- YOUTUBE SUBSCRIBE");
            OnBtnClick("Btn_Youtube");
        } else {
            OnBtnClick("Btn_Buy");
        }
    } else if (_str == "Btn_Youtube") {
        // Started by name after one second, so the method has to stay in the table returned by
        // methods().
        Invoke("OnYoutube", 1.0f);
    } else if (_str == "Btn_Back") {
        engine::Debug::Log("upgrade back btn click");
        // The flags are set before the menu object is switched on, so code that runs on that
        // switch already finds them.
        SV::mb_ShowLevelsel = true;
        SV::mb_ShowUpgrade = false;
        if (MenuHandler* menu = MenuHandler::_instance) {
            engine::SetActive(menu->MenuObj, true);
            engine::SetActive(menu->UpgradeObj, false);
        }
    } else if (_str == "Btn_WatchUnlock") {
        WatchVideoUnlockClick();
    } else if (_str == "Btn_WatchClose") {
        WatchVideoCloseClick();
    }
}

void UpgradeManager::SelectGun(int ID) {
    mi_GunID = ID;
    StartCoroutine(Dispaly_Gun(0.15f));
}

engine::Routine UpgradeManager::Dispaly_Gun(float _delay) {
    // The id is read only after the wait. Two quick clicks from gun 1 start two of these routines,
    // and if both wake after the second click, both show gun 3.
    co_await engine::WaitForSeconds(_delay);
    const bool watch = WatchView();
    if (!watch) Check_Warn();
    const int type = CurrentType();
    if (type == 1) engine::Debug::Log("gunid=" + std::to_string(mi_GunID));
    if (engine::GameObject* gun = models.ShowOnly(type, mi_GunID)) {
        engine::Transform* t = gun->transform();
        const glm::vec3 place = models.place;
        // A move still running on this model would fight with the new start position. The gun then
        // slides along x from -5 to its place in 0.15 seconds.
        Tween::Cancel(gun);
        t->SetPosition({-5.0f, place.y, place.z});
        Tween::Move(gun, place, 0.15f).SetEase(engine::Ease::Linear);
    }
    // Type 1 shows this for every gun except the first; type 2 never does.
    if (type == 1) engine::SetActive(mg_XRay, mi_GunID != 1);
    else engine::SetActive(mg_XRay, false);
    PageButtons();
    Assign_GunDetails();
    ShopPage& page = Current();
    if (watch) {
        engine::SetActive(page.mg_BtnBuy, false);
        engine::SetActive(page.mg_BtnYoutube, false);
        // Play is switched on both pages, not just the current one, so neither keeps a stale state
        // when the type changes.
        for (ShopPage& p : pages) engine::SetActive(p.mg_BtnPlay, false);
    } else {
        Check_GunAvailability();
        for (ShopPage& p : pages) engine::SetActive(p.mg_BtnPlay, true);
    }
}

// The watch view offers one fixed gun, so both arrows are off. In the shop they stop at the ends:
// with five guns, id 1 shows only Next and id 5 only Prev.
void UpgradeManager::PageButtons() {
    ShopPage& page = Current();
    const bool watch = WatchView();
    engine::SetActive(page.mg_BtnNext, !watch && mi_GunID < GunCount());
    engine::SetActive(page.mg_BtnPrev, !watch && mi_GunID > 1);
}

void UpgradeManager::Assign_GunDetails() { Current().stats.Assign(Current().guns, mi_GunID); }

// Also run after an unlock, where it removes the Buy button and shows the new coin total. The
// price is written only for a locked gun whose id is in range, as guns is indexed with id - 1.
void UpgradeManager::Check_GunAvailability() {
    ShopPage& page = Current();
    engine::SetActive(page.mg_BtnYoutube, false);
    const bool open = Unlocked(CurrentType(), mi_GunID);
    engine::SetActive(page.mg_BtnBuy, !open);
    if (!open && page.Text_Cost && mi_GunID >= 1 && mi_GunID <= GunCount())
        page.Text_Cost->text = std::to_string(page.guns[mi_GunID - 1].price);
    RefreshCoins();
}

// Within a branch the hide check comes after the show check and wins: at level 10 with sniper gun
// 3 locked but gun 4 open, the panel ends up hidden. Having exactly five unlocked levels takes
// precedence over the level checks. In every other case the panel is left as it was.
void UpgradeManager::Check_Warn() {
    auto show = [this](const char* text) {
        engine::SetActive(mg_WarnPanel, true);
        if (Text_Warnmsg) Text_Warnmsg->text = text;
    };
    auto sniperOpen = [](int id) { return Unlocked(1, id); };
    auto assaultOpen = [](int id) { return Unlocked(2, id); };
    const int level = SV::mi_CurrentLevel;
    if (SV::mi_UnlockedLevels == 5) {
        if (!sniperOpen(2)) {
            show("Upgrade you'r Gun, X-Ray Scope recommended");
            engine::Debug::Log("---- Show Upgrade Warn");
        }
        if (sniperOpen(3) || sniperOpen(4)) HideWarn();
    } else if (level == 10) {
        if (!sniperOpen(3)) show("Sniper Gun Upgrade recommended");
        if (sniperOpen(4) || sniperOpen(5)) HideWarn();
    } else if (level == 9) {
        if (!assaultOpen(2)) show("Assault Gun Upgrade recommended.");
        if (assaultOpen(3) || assaultOpen(4)) HideWarn();
    } else if (level == 15) {
        if (!assaultOpen(3)) show("Assault Gun Upgrade recommended.");
        if (assaultOpen(4) || assaultOpen(5)) HideWarn();
    }
}

void UpgradeManager::HideWarn() { engine::SetActive(mg_WarnPanel, false); }

// Only records and logs the unlock; refreshing the page is up to the caller.
void UpgradeManager::StoreUnlock(int gunType, int gunId) {
    SV::UnlockGun(gunType, gunId);
    engine::Debug::Log("gun shop: " + std::string(gunType == 1 ? "sniper" : "assault") + " gun " + std::to_string(gunId) + " unlocked");
}

void UpgradeManager::AdManagerCheck() {
    ShopPage& page = Current();
    // Stops a gun that is already unlocked from being paid for again, and keeps the price lookup
    // in range.
    if (mi_GunID < 1 || mi_GunID > GunCount() || Unlocked(CurrentType(), mi_GunID)) return;
    const int price = page.guns[mi_GunID - 1].price;
    // Having exactly the price is enough: 500 coins buy a gun for 500 and leave 0. With fewer, the
    // click has no effect.
    if (SV::mi_TotalCoins < price) return;
    engine::Debug::Log("---- AdManager  Success");
    HideWarn();
    {
        // Lives only to the end of this block, so the transaction object is gone before the sound
        // and the page updates run.
        engine::PlayerPrefs::Transaction purchase;  // the coins and the unlock together
        SV::mi_TotalCoins = SV::mi_TotalCoins - price;
        StoreUnlock(CurrentType(), mi_GunID);
    }
    if (Sound_Manager::_instance) Sound_Manager::PlayClip(Sound_Manager::_instance->Sound_GunUnlocked);
    Check_GunAvailability();
    if (mg_UnlockPage) {
        // The id is handed over before the page is switched on, so its enabling code can use it.
        // Switching off first makes that code run even if the page was still up.
        if (auto* showcase = mg_UnlockPage->GetComponent<UpgradeUnlockPage>()) showcase->mi_GunID = mi_GunID;
        mg_UnlockPage->SetActive(false);
        mg_UnlockPage->SetActive(true);
    }
}

// Unlocks gun 2 of the current type, whichever gun is on display.
void UpgradeManager::OnYoutube() {
    StoreUnlock(CurrentType(), 2);
    if (CurrentType() == 1) HideWarn();
    Check_GunAvailability();
}

// Takes no coins and checks no price; the reward callback below calls it once the video has been
// rewarded.
void UpgradeManager::UnlockGun() {
    engine::Debug::Log("---- AdManager  Success");
    HideWarn();
    StoreUnlock(CurrentType(), mi_GunID);
}

void UpgradeManager::WatchVideoUnlockClick() {
    if (!AdCalls::instance) return;
    // The answer may come after this object is gone, so the callback holds a reference it can test
    // instead of a plain this.
    engine::Ref<UpgradeManager> self(this);
    AdCalls::instance->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (!rewarded || !self) return;
        engine::Debug::Log("Watch video to unlock success");
        // The unlock has to come before the close, because closing can change the gun type and id
        // that UnlockGun reads.
        self->UnlockGun();
        engine::Application::ShowToast(kCongratulations);
        self->WatchVideoCloseClick();
    });
}

void UpgradeManager::WatchVideoCloseClick() {
    if (WatchVideoPageRef) WatchVideoPageRef->Close();
    MenuHandler* menu = MenuHandler::_instance;
    // Two ways out: with this flag set the player stays in the shop, now set to the current
    // level's gun type; otherwise the menu comes back. The flag is cleared, so it counts for one
    // close only.
    if (SV::IsCameFromLC) {
        const int level = SV::mi_CurrentLevel;
        SV::mi_Guntype = LevelGunType(level);
        mi_GunID = SV::mi_Guntype == 1 ? (level == 5 ? 2 : static_cast<int>(SV::mi_Selected_Sniper)) : static_cast<int>(SV::mi_Selected_Assault);
        SV::IsCameFromLC = false;
        // Must be cleared before OnEnable runs, or WatchView() would still be true and the offer
        // would open again.
        if (menu) menu->IsShowWatchToUnlockPage = false;
        OnEnable();
    } else {
        SV::mb_ShowLevelsel = false;
        SV::mb_ShowUpgrade = false;
        if (menu) {
            menu->IsShowWatchToUnlockPage = false;
            engine::SetActive(menu->MenuObj, true);
            engine::SetActive(menu->UpgradeObj, false);
        }
    }
}

void UpgradeManager::LoadLevel() {
    // Each type keeps its own selection, so choosing an assault gun leaves the chosen sniper gun
    // alone.
    if (CurrentType() == 1) SV::mi_Selected_Sniper = mi_GunID;
    else SV::mi_Selected_Assault = mi_GunID;
    const int level = SV::mi_CurrentLevel;
    // Forest and desert levels share one scene, and all others use the snow scene. The name is
    // only stored here; the scene loaded below is the loading screen.
    SV::_sSceneToLoad = SV::Contains(SV::_iForestLevels, level) || SV::Contains(SV::_iDesertLevels, level) ? "Forest_19" : "Snow_19";
    engine::Debug::Log("gun shop: level " + std::to_string(level) + " with " + (CurrentType() == 1 ? "sniper" : "assault") + " gun " +
                       std::to_string(mi_GunID));
    engine::SceneManager::LoadScene("LoadingScene");
}

void UpgradeManager::ShowGunEffect() {
    if (GunChangeEffect) GunChangeEffect->Play();
}

void UpgradeManager::RefreshCoins() {
    if (Text_Coins) Text_Coins->text = std::to_string(static_cast<int>(SV::mi_TotalCoins));
}

// The -1 makes every handler of the page play its entrance.
engine::Routine UpgradeManager::Enable_UIObj(int ID) {
    engine::Debug::Trace(engine::LogLevel::Error, "UpgradeManager EnableUIObj ID=" + std::to_string(ID));
    co_await SwapPages(ID, -1);
}

// Plays only the handler at index 1, the second in the page's list.
engine::Routine UpgradeManager::Enable_UIObj_WatchPage(int ID) { co_await SwapPages(ID, 1); }

// Waits 0.1 seconds, puts all pages away, waits another 0.15 and shows the one wanted. ID counts
// from 0, one less than the gun type; an ID out of range leaves all pages hidden.
engine::Routine UpgradeManager::SwapPages(int ID, int tweenIndex) {
    co_await engine::WaitForSeconds(0.1f);
    for (engine::GameObject* page : mg_UIObjs) {
        if (auto* anim = page->GetComponent<PageAnimHandler>()) anim->Call_TweenOut();
        // ShowPage undoes both the zero scale and the switch-off.
        page->transform()->SetLocalScale(glm::vec3(0.0f));
        page->SetActive(false);
    }
    co_await engine::WaitForSeconds(0.15f);
    if (ID >= 0 && ID < static_cast<int>(mg_UIObjs.size())) ShowPage(mg_UIObjs[ID], tweenIndex);
}

const engine::MethodTable& UpgradeManager::methods() const {
    using Self = UpgradeManager;
    // ShowGunEffect and OnYoutube are started from this class through Invoke by these names, so
    // the strings must stay the same on both sides.
    static const engine::MethodTable table = engine::MethodTable::Of<Self>("UpgradeManager")
                                                 .Add("OnBtnClick", &Self::OnBtnClick)
                                                 .Add("SelectGun", &Self::SelectGun)
                                                 .Add("LoadLevel", &Self::LoadLevel)
                                                 .Add("WatchVideoUnlockClick", &Self::WatchVideoUnlockClick)
                                                 .Add("WatchVideoCloseClick", &Self::WatchVideoCloseClick)
                                                 .Add("UnlockGun", &Self::UnlockGun)
                                                 .Add("ShowGunEffect", &Self::ShowGunEffect)
                                                 .Add("OnYoutube", &Self::OnYoutube)
                                                 .Add("Dispaly_Gun", &Self::Dispaly_Gun)
                                                 .Add("Enable_UIObj", &Self::Enable_UIObj)
                                                 .Add("Enable_UIObj_WatchPage", &Self::Enable_UIObj_WatchPage);
    return table;
}
