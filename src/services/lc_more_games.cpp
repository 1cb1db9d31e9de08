/*
 * Fills the strip's entries with the pictures AdManager holds and shows one entry at each opening,
 * in turn. CreateMGList sets the count that SetMGList rotates through; while that count is zero,
 * opening shows no entry. MoreGamesStripHolder ties the strip to a page's visibility by going
 * through AdManager.
 */
#include "services/lc_more_games.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "services/ad_manager.h"
#include "services/bridge_links.h"
#include "services/reward_pages.h"

void LCMoreGames::Awake() {
    instance = this;
    IsCreatedMGList = false;
    gameObject()->SetActive(false);
}

void LCMoreGames::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LCMoreGames::CreateMGList(int count) {
    MgListCount = count;
    IsCreatedMGList = true;
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    // Stops at the shorter of the two lists; an entry whose picture is absent or empty keeps the
    // image it has.
    for (size_t i = 0; i < MGList.size() && i < ads->MgImgList.size(); ++i) {
        const auto& picture = ads->MgImgList[i];
        engine::Image* image = MGList[i] ? MGList[i]->GetComponent<engine::Image>() : nullptr;
        if (image && picture && !picture->empty()) ShowBitmap(image, *picture);
    }
}

void LCMoreGames::Open() {
    AdManager* ads = AdManager::instance;
    if (!ads || ads->MgImgList.empty()) return;
    gameObject()->SetActive(true);
    // Hides the entry left from the previous opening, so that only the next one shows.
    for (engine::GameObject* entry : MGList) engine::SetActive(entry, false);
    SetMGList();
}

void LCMoreGames::SetMGList() {
    // The count comes from the remote configuration: an entry beyond the strip's is not shown.
    const int entries = std::min(MgListCount, static_cast<int>(MGList.size()));
    if (entries <= 0) return;
    int i = engine::PlayerPrefs::GetInt("LastShownMGIndex", -1) + 1;
    // With 3 entries, a stored 2 becomes 3 and wraps to 0. With nothing stored, -1 + 1 gives 0,
    // and an index left from a longer list also restarts at 0.
    if (i >= entries || i < 0) i = 0;
    engine::SetActive(MGList[static_cast<size_t>(i)], true);
    engine::PlayerPrefs::SetInt("LastShownMGIndex", i);
}

void LCMoreGames::MGBtnClick(int index) {
    AdManager* ads = AdManager::instance;
    // The range is checked while index is still signed; a negative one cast to size_t would become
    // huge.
    if (!ads || index < 0 || index >= static_cast<int>(ads->MgLinkToList.size())) {
        engine::Debug::LogError("---- MGBtnClick: no link for game " + std::to_string(index));
        return;
    }
    OpenBridgeLink(ads->MgLinkToList[static_cast<size_t>(index)]);
}

void LCMoreGames::Close() { gameObject()->SetActive(false); }

void MoreGamesStripHolder::OnEnable() {
    if (AdManager* ads = AdManager::instance) ads->ShowLCMoreGames();
}

void MoreGamesStripHolder::OnDisable() {
    if (AdManager* ads = AdManager::instance) ads->HideLCMoreGames();
}
