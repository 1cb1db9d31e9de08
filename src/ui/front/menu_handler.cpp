/*
 * Picks the page to open when the menu scene is enabled and then answers its buttons by name.
 * OnEnable applies the sound state, lets ChoosePage decide between level selection, gun shop and
 * main menu, and starts the music. Pages of the main menu change through the Enable_UIObj
 * coroutine, which closes them all before it opens one; the level selection is switched separately
 * by Call_LvlSel. IsShowWatchToUnlockPage holds the outcome of the offer rules.
 */
#include "ui/front/menu_handler.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/state/sound_manager.h"
#include "game/state/static_variables.h"
#include "ui/level/ad_calls.h"
#include "ui/front/level_selection_handler.h"
#include "ui/front/page_anim_handler.h"

using SV = StaticVariables;

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

void PlayClick() {
    if (Sound_Manager::_instance) Sound_Manager::PlayClip(Sound_Manager::_instance->Sound_Button);
}
}  // namespace

bool MenuHandler::AllGunsUnlocked() {
    // Each type's mask is compared whole with its reference string, so a single differing
    // character means that some gun is still locked.
    return SV::UnlockMask(1) == SV::strUnlockedSniperRef && SV::UnlockMask(2) == SV::strUnlockedAssaultRef;
}

// Counts 1, 4, 8 and 12 make an offer; 2, 3 and 5 do not. The test for count > 0 keeps out 0,
// which would otherwise pass as a multiple of 4.
bool MenuHandler::OfferAtCount(int count) { return count == 1 || (count > 0 && count % 4 == 0); }

void MenuHandler::Awake() { _instance = this; }

void MenuHandler::OnDestroy() {
    // Another menu may have registered itself in the meantime, and its entry must not be wiped.
    if (_instance == this) _instance = nullptr;
}

void MenuHandler::OnEnable() {
    engine::Debug::Log(std::string("Menu OnEnable mb_ShowLevelsel=") + TrueFalse(SV::mb_ShowLevelsel) +
                       ":::ismb_showUpgrade=" + TrueFalse(SV::mb_ShowUpgrade));
    Sound_Manager::ApplySoundState();
    checkForSoundButtons();
    ChoosePage();
    // The flag belongs to this object, so enabling the same menu again does not restart the music.
    // It is set only when a sound manager was there, which lets a later OnEnable try again.
    if (!IsBGSoundPlayed && Sound_Manager::_instance) {
        Sound_Manager::PlayClip(Sound_Manager::_instance->Sound_Menu);
        IsBGSoundPlayed = true;
    }
}

void MenuHandler::ChoosePage() {
    if (SV::mb_ShowLevelsel) {
        engine::Debug::Trace(engine::LogLevel::Error, "--- MenuHandler ShowLevelSel");
        if (SV::IsCameFromLC) {
            const int count = engine::PlayerPrefs::GetInt(kFromLCCountKey, 0) + 1;
            engine::PlayerPrefs::SetInt(kFromLCCountKey, count);
            // Assigned in both cases, so a count without an offer, such as 2 after 1, also
            // withdraws one armed earlier.
            IsShowWatchToUnlockPage = !AllGunsUnlocked() && OfferAtCount(count);
        }
        // The page has to be shown first: it registers its instance when it is enabled, and until
        // then the pointer below can be null and the scrolling would be skipped.
        Call_LvlSel(true);
        if (LevelSelectionHandler::_instance) LevelSelectionHandler::_instance->Set_ScrollOnPosition();
    } else if (SV::mb_ShowUpgrade) {
        engine::Debug::Trace(engine::LogLevel::Error, "--- MenuHandler ShowUpgrade");
        engine::SetActive(UpgradeObj, true);
        engine::SetActive(MenuObj, false);
    } else {
        engine::Debug::Trace(engine::LogLevel::Error, "--- MenuHandler ShowMenu");
        engine::Debug::Trace(engine::LogLevel::Error, "-------- Sniper Guns=" + SV::UnlockMask(1));
        engine::Debug::Trace(engine::LogLevel::Error, "-------- Aspault Guns=" + SV::UnlockMask(2));
        // Any one of the three is enough for the plain main menu. A missing session count reads as
        // 0 and so counts as fewer than two launches.
        if (AllGunsUnlocked() || engine::PlayerPrefs::GetInt(kSessionCountKey, 0) < 2 || IsShownWatchToUnlock) {
            IsShowWatchToUnlockPage = false;
            Call_LvlSel(false);
            StartCoroutine(Enable_UIObj(0));
        } else {
            // This flag is static and outlives the menu object, while IsShowWatchToUnlockPage
            // starts as false again with each new menu.
            IsShownWatchToUnlock = true;
            engine::SetActive(MenuObj, false);
            IsShowWatchToUnlockPage = true;
            engine::SetActive(UpgradeObj, true);
        }
    }
}

void MenuHandler::OnBtnClick(const std::string& _str) {
    PlayClick();
    if (_str == "Btn_Play") {
        Call_LvlSel(true);
        if (LevelSelectionHandler::_instance) LevelSelectionHandler::_instance->Set_ScrollOnPosition();
    } else if (_str == "Btn_LSBack") {
        StartCoroutine(Enable_UIObj(0));
        Call_LvlSel(false);
    } else if (_str == "Btn_Settings") {
        StartCoroutine(Enable_UIObj(1));
    } else if (_str == "Btn_SetBack") {
        StartCoroutine(Enable_UIObj(0));
    } else if (_str == "Btn_Sound") {
        if (Sound_Manager::_instance) Sound_Manager::_instance->ChangeSoundState();
        Invoke("checkForSoundButtons", 0.1f);
    } else if (_str == "Btn_FreeCash") {
        if (AdCalls::instance) AdCalls::instance->ShowRewardVideo(1000, AdCalls::RewardType::Coins);
    }
    // "Btn_SignIn", "Btn_LB", "Btn_Ach", "Btn_MG", "Btn_Promo" carry their own service components.
}

void MenuHandler::Call_LvlSel(bool _isactive) {
    engine::SetActive(mg_LvlSel, _isactive);
    if (_isactive && AdCalls::instance) AdCalls::instance->RunActions(AdCalls::PageType::LvlSelection, 1, 0);
}

void MenuHandler::HideLvlSelection() { Call_LvlSel(false); }

engine::Routine MenuHandler::Enable_UIObj(int ID) {
    engine::Debug::Trace(engine::LogLevel::Error, "-- MenuHandler EnableUIObj ID=" + std::to_string(ID));
    co_await engine::WaitForSeconds(0.0f);
    for (engine::GameObject* page : mg_UIObjs) {
        if (!page) continue;
        if (auto* anim = page->GetComponent<PageAnimHandler>()) anim->Call_TweenOut();
        page->SetActive(false);
    }
    co_await engine::WaitForSeconds(0.1f);
    // Checked only after the closing loop, so an ID outside the list, or an empty slot, leaves
    // every page closed.
    if (ID < 0 || ID >= static_cast<int>(mg_UIObjs.size()) || !mg_UIObjs[ID]) co_return;
    mg_UIObjs[ID]->SetActive(true);
    if (auto* anim = mg_UIObjs[ID]->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
    if (ID == 0 && AdCalls::instance) AdCalls::instance->RunActions(AdCalls::PageType::Menu, 1, 0);
}

void MenuHandler::checkForSoundButtons() {
    const bool on = SV::iSoundStatus == 1;
    // The two labels are always opposites; any status other than 1 shows the off label.
    engine::SetActive(Text_SoundOn, on);
    engine::SetActive(Text_SoundOff, !on);
}

void MenuHandler::OnSignedInResponse() {
    engine::Debug::Log("---- Sign OUT");
    engine::SetActive(spr_SignIn, false);
    engine::SetActive(spr_SignOut, true);
}

void MenuHandler::OnSignedOutResponse() {
    engine::Debug::Log("---- Sign IN");
    engine::SetActive(spr_SignIn, true);
    engine::SetActive(spr_SignOut, false);
}

void MenuHandler::GotoUpgrade() { LoadUpgradeScene(); }

void MenuHandler::LoadUpgradeScene() {
    engine::Debug::Log("---- Selected_Lvl :::: " + std::to_string(static_cast<int>(SV::mi_CurrentLevel)));
    // Has to be set before the loading scene starts, because that scene reads the name once in its
    // Start and stays at 0 % if it is empty.
    SV::_sSceneToLoad = "Upgrade";
    engine::SceneManager::LoadScene("LoadingScene");
}

const engine::MethodTable& MenuHandler::methods() const {
    using Self = MenuHandler;
    // Built on the first call and shared by all menus. Invoke in OnBtnClick passes
    // checkForSoundButtons as a string, so the name there and the one here must change together.
    static const engine::MethodTable table = engine::MethodTable::Of<Self>("MenuHandler")
                                                 .Add("OnBtnClick", &Self::OnBtnClick)
                                                 .Add("checkForSoundButtons", &Self::checkForSoundButtons)
                                                 .Add("HideLvlSelection", &Self::HideLvlSelection)
                                                 .Add("Enable_UIObj", &Self::Enable_UIObj)
                                                 .Add("OnSignedInResponse", &Self::OnSignedInResponse)
                                                 .Add("OnSignedOutResponse", &Self::OnSignedOutResponse)
                                                 .Add("GotoUpgrade", &Self::GotoUpgrade);
    return table;
}
