// The start of the application: settings, the session count, the welcome gift, the menu scene
// and its ad.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "services/ad_manager.h"
#include "services/reward_pages.h"
#include "services/service_settings.h"

namespace {
using engine::Debug::Log;
// Build index of the menu scene, used both to load it and to recognise it in OnSceneLoaded.
constexpr int kMenuScene = 1;
// Longest time in seconds the start holds back the menu to give its ad picture a chance to arrive.
constexpr float kMenuAdWait = 8.0f;
}  // namespace

std::string AdManager::CategoryDocument(int category) {
    const std::vector<std::string>& documents = ServiceSettings::Get().categoryDocuments;
    // With three documents, category 2 gives documents[2], while 3 or -1 gives the empty string.
    return category >= 0 && category < static_cast<int>(documents.size()) ? documents[category] : "";
}

void AdManager::ApplySettings() {
    const ServiceSettings& s = ServiceSettings::Get();
    // The position of the name in kGameCategoryNames becomes the enum value, so that array and
    // GameCategory must keep the same order. An unknown name is logged and leaves Game_Category as
    // it was.
    const auto* found = std::find_if(std::begin(kGameCategoryNames), std::end(kGameCategoryNames), [&](const char* c) { return s.Game_Category == c; });
    if (found == std::end(kGameCategoryNames)) engine::Debug::LogError("services.json: adManager.Game_Category: unknown category '" + s.Game_Category + "'");
    else Game_Category = static_cast<GameCategory>(found - std::begin(kGameCategoryNames));
    // Server and document are simply joined and no slash is added, so the settings must supply it.
    AllCommonUrl = s.configServer + s.commonDocument;
    const std::string document = CategoryDocument(static_cast<int>(Game_Category));
    // A category without a document leaves the address empty instead of pointing at the bare
    // server.
    MenuAdUrl = document.empty() ? "" : s.configServer + document;
    ShareUrl = s.ShareUrl;
    RatingPopInLevels = s.RatingPopInLevels;
    SharingPopInLevels = s.SharingPopInLevels;
    WelcomeGiftReward = s.WelcomeGiftReward;
    RewardToWatchAnotherVideo = s.RewardToWatchAnotherVideo;
    RateDesc = s.RateDesc;
    ShareDesc = s.ShareDesc;
    LcAdDelay = s.LcAdDelay;
    LfAdDelay = s.LfAdDelay;
    PreLfAdDelay = s.PreLfAdDelay;
    LsAdDelay = s.LsAdDelay;
    RateCoins = s.RateCoins;
    ShareCoins = s.ShareCoins;
}

void AdManager::Awake() {
    instance = this;
    AdCalls::instance = this;
    // Puts the last ad a full AdDelay in the past: with 90, the value is -90, so at time 0 the 90
    // seconds already count as elapsed.
    LastAdShownTime = -static_cast<float>(AdDelay);
    const std::string document = CategoryDocument(static_cast<int>(Game_Category));
    MenuAdUrl = document.empty() ? "" : ServiceSettings::Get().configServer + document;
    // One listener for the run; it acts only while this component lives and is enabled.
    engine::SceneManager::AddSceneLoadedListener([self = engine::Ref<AdManager>(this)](const engine::Scene& scene) {
        // OnDestroy does not remove the listener, so the reference is tested before enabled_ is
        // read.
        if (self && self->enabled_) self->OnSceneLoaded(scene);
    });
}

void AdManager::OnEnable() { enabled_ = true; }
void AdManager::OnDisable() { enabled_ = false; }

void AdManager::OnDestroy() {
    // Cleared only if still pointing here, so destroying an older manager does not wipe out one
    // whose Awake ran later.
    if (instance == this) instance = nullptr;
    if (AdCalls::instance == this) AdCalls::instance = nullptr;
}

void AdManager::Start() {
    // A test start skips only the loading sign and the first scene; the session is still counted.
    if (!IsTestStart) {
        engine::SetActive(Loading, true);
        LoadFirstScene();
    }
    SessionCount = engine::PlayerPrefs::GetInt("SessionCount", 0);
    // SessionCount keeps the number of earlier sessions, 0 on the first run, while the stored
    // value already includes this one.
    engine::PlayerPrefs::SetInt("SessionCount", SessionCount + 1);
    gameObject()->name = "AdManager";
    SetInitialAdIndex();
}

void AdManager::LoadFirstScene() {
    Log("------- LoadFirstScene");
    engine::SetActive(Loading, false);
    // The mere presence of the key counts, not its value. A run that finds it goes to the menu;
    // the first run without it opens the welcome gift instead.
    if (engine::PlayerPrefs::HasKey("IsGotWelcomeGift")) {
        if (IsMenuLoaded) return;
        Log("------OpenMenuScene");
        engine::SetActive(Loading, true);
        // The menu opens without delay when the picture is here or known not to come; otherwise
        // the routine waits 8 seconds.
        StartCoroutine(OpenMenuScene(menuAdImg || NoMenuAdComing ? 0.0f : kMenuAdWait, false));
        return;
    }
    Log("------Give welcome gift");
    // Stored before the page is opened, which also ends the recursion below: the second call finds
    // the key and takes the menu branch.
    engine::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    if (WelcomeGiftPage* page = WelcomeGiftPage::instance) page->Open();
    else LoadFirstScene();  // no page to show it: the run goes on to the menu
}

engine::Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    co_await engine::WaitForSeconds(waitTime);
    // Several of these routines may be waiting at once; the first to finish loads the menu and the
    // later ones stop here.
    if (IsMenuLoaded) co_return;
    Log(std::string("-------- CallToOpenMenuScene IsFromXml=") + (IsFromXml ? "True" : "False"));
    CancelInvoke("OpenMenuScene");
    engine::SceneManager::LoadScene(kMenuScene);
    IsMenuLoaded = true;
}

void AdManager::OnSceneLoaded(const engine::Scene& scene) {
    Log("------- OnSceneLoaded " + scene.name + " mode=Single");
    if (scene.buildIndex != kMenuScene) return;
    engine::SetActive(Loading, false);
    // Slot 0 is on while AdInPages[0] equals 1, its default. IsMenuAdOpened is set even when no
    // page exists, so returning to the menu does not try again.
    if (SlotOn(0) && menuAdImg && !IsMenuAdOpened) {
        if (MenuAdPage* page = MenuAdPage::instance) page->Open();
        IsMenuAdOpened = true;
    }
}

bool AdManager::isWifi_OR_Data_Availble() {
    const engine::NetworkReachability r = engine::Application::internetReachability();
    // Any state other than these two counts as offline, which holds back the rate and share
    // prompts.
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork || r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void AdManager::GoToPush() { engine::SceneManager::LoadScene("PushController"); }
