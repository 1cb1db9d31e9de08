/*
 * Decides when ads are requested and shown as the player moves between pages, and which network
 * gets each turn. RunActions pre-loads on some pages and schedules ShowAd on others; interstitials
 * and rewarded videos each step through their own list, where 1 is IronSource, 2 Admob, 3 Unity
 * and 0 an empty place. Interstitials are also spaced by AdDelay seconds since the last turn. A
 * rewarded video starts in StartVideo and ends in VideoWatchedSuccessfully, called by the ad
 * controller. SetInitialAdIndex has to run before the first show, as it gives both lists their
 * starting position.
 */
#include "services/ad_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "services/ad_controller.h"
#include "services/callbacks_controller.h"
#include "services/play_services_controller.h"

namespace {
using engine::Debug::Log;
std::string TF(bool b) { return b ? "True" : "False"; }
// Shortens a number for the log by cutting trailing zeros and then a bare point: 2.500000 becomes
// 2.5, and 30.000000 becomes 30.
std::string Num(float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

// Moves to the next non-zero entry, wrapping at the end. For {1, 0, 2} at index 0 with a count of
// 0, it passes the 0 at index 1 and stops at index 2. The count limits the search to three steps,
// so a list of zeros cannot loop forever; callers reset it to 0 first. An empty list leaves both
// values alone.
void AdvanceRotation(const std::vector<int>& list, int& index, int& stepCount) {
    if (list.empty()) return;
    do {
        stepCount += 1;
        index += 1;
        if (index >= static_cast<int>(list.size())) index = 0;
    } while (list[static_cast<size_t>(index)] == 0 && stepCount < 3);
}

const char* AdManager::PageName(PageType page) {
    switch (page) {
    case PageType::Menu: return "Menu";
    case PageType::LvlSelection: return "LvlSelection";
    case PageType::Upgrade: return "Upgrade";
    case PageType::InGame: return "InGame";
    case PageType::LC: return "LC";
    case PageType::LF: return "LF";
    case PageType::PreLF: return "PreLF";
    }
    return "?";
}

// [SECTION] page actions

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    // Slots switch the interstitial of one page each: 1 level selection, 2 upgrade, 3 LC, 4 PreLF,
    // 5 LF. Menu and InGame show none themselves but load ahead for the pages that follow.
    Log(std::string("----- RunActions pageType=") + PageName(CurrentPage));
    switch (CurrentPage) {
    case PageType::Menu:
        if (PlayServicesController* play = PlayServicesController::instance) play->CheckAutoSignIn();
        if (SlotOn(1) || SlotOn(2)) RequestAd();
        RequestRewardVideo();
        break;
    case PageType::LvlSelection:
        RequestRewardVideo();
        if (SlotOn(1)) Invoke("ShowAd", LsAdDelay);
        break;
    case PageType::Upgrade:
        RequestRewardVideo();
        if (SlotOn(2)) Invoke("ShowAd", LsAdDelay);
        break;
    case PageType::InGame:
        RequestRewardVideo();
        if (SlotOn(3) || SlotOn(4) || SlotOn(5)) RequestAd();
        break;
    case PageType::LC:
        isPopUpOpened = CheckAndDisplayPopUp(LvlNo);
        if (SlotOn(3)) Invoke("ShowAd", LcAdDelay);
        UnlockAchievements(LvlNo);
        if (score > 0) SubmitScore(score);
        break;
    case PageType::LF:
        if (SlotOn(5)) Invoke("ShowAd", LfAdDelay);
        break;
    case PageType::PreLF:
        if (SlotOn(4)) Invoke("ShowAd", PreLfAdDelay);
        break;
    }
}

// [SECTION] rotation

void AdManager::SetInitialAdIndex() {
    Log("---- SetInitialAdIndex");
    // Starting at -1 lets the first advance land on index 0, or further on if that entry is 0. An
    // empty list keeps -1, which the show methods treat as no entry.
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    RotationAdCheckCount = 0;
    RotationVideoAdCheckCount = 0;
    AdvanceRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
    AdvanceRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

// [SECTION] interstitials

void AdManager::RequestAd() {
    Log("-------Gameconcontroller RequestAd");
    if (!isWifi_OR_Data_Availble()) return;
    // Drops a request still waiting from an earlier page, so that at most one is pending.
    CancelInvoke("RequestAdWithDelay");
    const float now = engine::Time::time, due = LastAdShownTime + static_cast<float>(AdDelay);
    // Waits half of the time left, so the ad has the other half to load. With the last ad at 100,
    // a delay of 30 and now at 110, the ad is due at 130 and the request runs 10 seconds from now,
    // at 120.
    if (now < due) Invoke("RequestAdWithDelay", (due - now) * 0.5f);
    else RequestAdWithDelay();
    AdController* adapter = AdController::instance;
    Log("------- Request Ad IsEnableUnityInterstitial=" + TF(adapter && adapter->IsEnableUnityInterstital));
}

void AdManager::RequestAdWithDelay() {
    AdController* adapter = AdController::instance;
    if (!adapter) return;
    const std::vector<int>& list = RotationAdsList;
    const int current = AdIndexAtRAdsList >= 0 && AdIndexAtRAdsList < static_cast<int>(list.size()) ? list[static_cast<size_t>(AdIndexAtRAdsList)] : 0;
    // Loads just the network whose turn it is. Admob also needs a non-zero second entry and
    // IronSource a non-zero first one: {1, 2} at index 1 requests Admob, at index 0 IronSource.
    if (list.size() >= 2 && list[1] != 0 && current == 2) adapter->RequestAdmobInterstitial();
    if (!list.empty() && list[0] != 0 && current == 1) adapter->LoadIronSourceInterstitial();
    // Unity has no load call here; a 3 anywhere in the list enables it as a fall-back for the
    // other two.
    if (std::find(list.begin(), list.end(), 3) != list.end()) adapter->IsEnableUnityInterstital = true;
    Log("------- Request Ad IsEnableUnityInterstitial=" + TF(adapter->IsEnableUnityInterstital));
}

void AdManager::ShowAd() {
    const std::vector<int>& list = RotationAdsList;
    const bool inList = AdIndexAtRAdsList >= 0 && AdIndexAtRAdsList < static_cast<int>(list.size());
    const int entry = inList ? list[static_cast<size_t>(AdIndexAtRAdsList)] : 0;
    const float now = engine::Time::time, due = LastAdShownTime + static_cast<float>(AdDelay);
    Log("------------ Show Ad ----------- AdIndexAtRAdsList=" + std::to_string(AdIndexAtRAdsList));
    Log("ShowAd time=" + Num(now) + "ReqTime To AdDisplay=" + Num(due) + ":::Adindex=" + std::to_string(AdIndexAtRAdsList) +
        ":::AdType=" + std::to_string(entry) + ":::count=" + std::to_string(list.size()));
    // Too early or without a valid index, the turn is kept: neither the time nor the rotation
    // moves. With the last ad at 100 and a delay of 30, a call at 129 is refused and one at 130
    // goes through.
    if (!(inList && now >= due)) {
        engine::Debug::Trace(engine::LogLevel::Error, "------- Wait for addelay or Ads Not Activated");
        return;
    }
    AdController* adapter = AdController::instance;
    switch (entry) {
    case 1:
        Log("----- Show Iron source Interstitial Ad");
        if (adapter) adapter->ShowIronSourceInterstitial();
        break;
    case 2:
        Log("----- Show Admobe Interstitial Ad");
        if (adapter) adapter->ShowAdmobInterstitial();
        break;
    case 3:
        Log("----- Show Unity interstitial Ad");
        if (adapter) adapter->ShowUnityAd();
        break;
    default: engine::Debug::Trace(engine::LogLevel::Error, "----------- Ads Not Activated"); break;
    }
    // The turn is used up whichever network the adapter ended up with, so the delay restarts and
    // the next call begins with the next entry.
    LastAdShownTime = now;
    RotationAdCheckCount = 0;
    AdvanceRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

// [SECTION] rewarded videos

void AdManager::RequestRewardVideo() {
    AdController* adapter = AdController::instance;
    if (!adapter) return;
    for (int entry : RotationVideoAdsList) {
        // Repeated 2s in the list are harmless, as the adapter ignores a request while one is
        // loading or loaded.
        if (entry == 2) adapter->RequestAdmobRewardBasedVideo();
    }
    for (int entry : RotationVideoAdsList) {
        if (entry == 3) {
            adapter->IsEnableUnityReward = true;
            break;
        }
        Log("------- Request Ad IsEnableUnityReward=" + TF(adapter->IsEnableUnityReward));
    }
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
    Log("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList=" + std::to_string(AdIndexAtVideoRAdsList));
    VideoRewardCoins = coins;
    VideoRewardType = type;
    StartVideo();
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    Log("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=" + std::to_string(AdIndexAtVideoRAdsList));
    RewardSuccessEvent = std::move(SuccessCallback);
    StartVideo();
}

// When no network can serve, the pending reward is dropped and its caller hears "not rewarded"
// at once: otherwise the next video to close would pay it, or call a caller long gone.
void AdManager::StartVideo() {
    const std::vector<int>& list = RotationVideoAdsList;
    const bool inList = AdIndexAtVideoRAdsList >= 0 && !list.empty();
    const int entry = inList ? list[static_cast<size_t>(std::min<int>(AdIndexAtVideoRAdsList, static_cast<int>(list.size()) - 1))] : 0;
    AdController* adapter = AdController::instance;
    const bool canShow = adapter && entry >= 1 && entry <= 3 && adapter->CanShowRewardVideo();
    RewardVideoCallback failed;
    if (!canShow) {
        // Taken out before the show call, so that an outcome reported during that call cannot
        // reach this caller too.
        failed = std::move(RewardSuccessEvent);
        RewardSuccessEvent = nullptr;
        VideoRewardCoins = 0;
    }
    if (inList) {
        switch (entry) {
        case 1:
            Log("-------- Show Iron Source reward based video");
            if (adapter) adapter->ShowIronSourceRewardVideo();
            break;
        case 2:
            Log("-------- Show Admob reward based video");
            if (adapter) adapter->ShowAdmobRewardBasedVideo();
            break;
        case 3:
            Log("-------- Show Unity reward based video");
            if (adapter) adapter->ShowUnityRewardedVideoAd();
            break;
        default: break;
        }
        RotationVideoAdCheckCount = 0;
        AdvanceRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
    }
    if (!adapter) ShowToast("Video not ready to display");
    // Comes last, after the rotation has moved on, so a callback that starts another video finds
    // the state settled.
    if (failed) failed(false);
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (RewardSuccessEvent) {
        // Moved out and cleared before the call, because the callback may start another video and
        // register a new one, which clearing afterwards would erase. With no callback registered,
        // the outcome goes to the callbacks controller instead.
        RewardVideoCallback callback = std::move(RewardSuccessEvent);
        RewardSuccessEvent = nullptr;
        callback(isRewarded);
        return;
    }
    if (CallbacksController* callbacks = CallbacksController::instance) callbacks->VideoRewardCallback(isRewarded);
}

// The names given to Invoke and CancelInvoke as strings have to match the entries here, so a
// renamed method needs both places changed. The table is built once, on first use.
const engine::MethodTable& AdManager::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AdManager>("AdManager")
                                                 .Add("ShowAd", &AdManager::ShowAd)
                                                 .Add("RequestAdWithDelay", &AdManager::RequestAdWithDelay)
                                                 .Add("ShowRatePopUp", &AdManager::ShowRatePopUp)
                                                 .Add("ShowSharePopUp", &AdManager::ShowSharePopUp);
    return table;
}
