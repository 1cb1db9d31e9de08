/*
 * Drives three ad networks behind one component, for full-screen ads between pages and for videos
 * that pay a reward. Update ticks the clients, whose events come back through the handlers
 * attached in Start and before each Admob interstitial load. A show call tries its own network
 * first and then the others, with Unity as a fall-back only when its enable flag is set.
 * IsRewardVideoRequested is shared by all three networks, so one rewarded video runs at a time,
 * while IsVideoRewarded carries the reward from the reward event to the close event, where the
 * outcome is reported. Awake must run before Start, which uses the ids it copies.
 */
#include "services/ad_controller.h"

#include "engine/core/log.h"
#include "services/ad_manager.h"

namespace {
using engine::Debug::Log;
using Result = UnityAdsClient::ShowResult;

std::string TF(bool b) { return b ? "True" : "False"; }
}  // namespace

// Last step of a rewarded video, whichever network played it. With no ad manager alive the outcome
// is dropped.
void AdController::ReportVideo(bool isRewarded) {
    if (AdManager* ads = AdManager::instance) ads->VideoWatchedSuccessfully(isRewarded);
}

void AdController::Toast(const std::string& msg) {
    if (AdManager* ads = AdManager::instance) ads->ShowToast(msg);
}

// [SECTION] start

void AdController::Awake() {
    instance = this;
    const ServiceSettings& s = ServiceSettings::Get();
    AdmobAdUnitID = s.AdmobAdUnitID;
    AdmobRewardID = s.AdmobRewardID;
    UnityGameID = s.UnityGameID;
    IronSourceID = s.IronSourceID;
    UnityPlacementId = s.UnityPlacementId;
}

// The check matters when another controller's Awake has already taken over the instance:
// destroying the older one must not clear the newer pointer.
void AdController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Order matters here: the video pointer has to be set before AttachAdmobVideoHandlers dereferences
// it, and the IronSource handlers are in place before its Init calls so that no early event is
// missed.
void AdController::Start() {
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
    admob.Initialize(AdmobAdUnitID);
    // Points at a member of the admob client, so it is not owned here and stays valid as long as
    // this controller does.
    AdmobRewardBasedVideo = &admob.RewardBasedVideo();
    AttachAdmobVideoHandlers();
    AttachIronSourceHandlers();
    if (UnityAdsClient::isSupported()) unity.Initialize(UnityGameID);
    ironSource.Init(IronSourceID, IronSourceClient::Unit::RewardedVideo);
    ironSource.Init(IronSourceID, IronSourceClient::Unit::Interstitial);
    ironSource.ShouldTrackNetworkState(true);
}

void AdController::Update() {
    admob.Tick();
    ironSource.Tick();
    unity.Tick();
}

void AdController::OnApplicationPause(bool isPaused) {
    Log("----------- OnApplicationPause isPaused=" + TF(isPaused));
    ironSource.OnApplicationPause(isPaused);
}

AdRequest AdController::CreateAdRequest() {
    Log("---- CreateAdRequest");
    return AdRequest{};
}

void AdController::ValidateIntegration() {
    Log("---- IronSource Validate Integration");
    ironSource.ValidateIntegration();
}

// [SECTION] pre-loading

void AdController::RequestAdmobInterstitial() {
    Log("----------  Admob RequestInterstitial Ad 11111111");
    // An ad that is loaded and not destroyed is kept for the next show. A closed or failed ad has
    // been destroyed, reports not loaded, and is therefore replaced by a new object below.
    if (AdmobInterstitial && AdmobInterstitial->IsLoaded()) {
        Log("------ Admob Ad Ready Already(interstitial) so returning");
        return;
    }
    Log("---------- Admob RequestInterstitial Load ad call ..");
    AdmobInterstitial = admob.CreateInterstitial(AdmobAdUnitID);
    // The handlers belong to the ad object, so each new one needs them again, and before LoadAd so
    // that the result of the load is heard.
    AttachAdmobInterstitialHandlers(*AdmobInterstitial);
    AdmobInterstitial->LoadAd(CreateAdRequest());
}

void AdController::RequestAdmobRewardBasedVideo() {
    // The flag covers both a load in progress and a loaded video waiting to be shown. It is
    // cleared when a load fails and when a video closes, which is what lets the next request
    // through.
    if (IsRequestedAdmobRewardBasedVideo) {
        Log("---- Request Admob Reward based video alreay loaded so returing");
        return;
    }
    Log("---------- Request Admob RewardBasedVideo Load call..");
    IsRequestedAdmobRewardBasedVideo = true;
    if (AdmobRewardBasedVideo) AdmobRewardBasedVideo->LoadAd(CreateAdRequest(), AdmobRewardID);
}

void AdController::LoadIronSourceInterstitial() {
    Log("---- Load Ironsource Interstitial is available=" + TF(ironSource.IsInterstitialReady()));
    if (!ironSource.IsInterstitialReady()) ironSource.LoadInterstitial();
}

// [SECTION] interstitials

void AdController::ShowAdmobInterstitial() {
    Log("---------- Show Admob Interstitial Ad");
    // Falls back in the order Admob, IronSource, Unity. When none of them qualifies, nothing is
    // shown and the call simply ends.
    if (AdmobInterstitial && AdmobInterstitial->IsLoaded()) {
        Log("---------- Show Admob Interstitial Ad call..");
        AdmobInterstitial->Show();
    } else if (ironSource.IsInterstitialReady()) {
        Log("---------- Show Irsonsource Interstitial Ad call.. as admob not ready");
        ShowIronSourceInterstitial();
    } else if (IsEnableUnityInterstital) {
        Log("---------- Show Unity Interstitial Ad call.. as admob not ready");
        ShowUnityAd();
    }
}

void AdController::ShowIronSourceInterstitial() {
    Log("---- Show Ironsource Interstitial is Available=" + TF(ironSource.IsInterstitialReady()) +
        ":::IsEnableUnityInterstital=" + TF(IsEnableUnityInterstital));
    if (ironSource.IsInterstitialReady()) {
        Log("---- Show Ironsource Interstitial call");
        ironSource.ShowInterstitial();
    } else if (AdmobInterstitial && AdmobInterstitial->IsLoaded()) {
        Log("------ Show Admob Interstitial call as IronSource Failed");
        AdmobInterstitial->Show();
    } else if (IsEnableUnityInterstital) {
        Log("------ Show Unity Interstitial call as IronSource Failed");
        ShowUnityAd();
    } else {
        Log("------- Interstital ads not ready to display");
    }
}

void AdController::ShowUnityAd() {
    Log("--------- Show UnityAd isRequested=" + TF(IsUnityAdRequested) + "::IsReady=" + TF(unity.IsReady()));
    // Refuses a second show while one is awaiting its result. The enable flag is not checked here,
    // because the fall-back callers test it first and a direct call means that Unity's own turn
    // has come.
    if (!IsUnityAdRequested && unity.IsReady()) {
        // Set before the show, since the callback clears it: setting it afterwards would leave it
        // stuck if the result arrived during the call.
        IsUnityAdRequested = true;
        unity.ShowInterstitial([this](Result r) { UnityAdCallbackHandler(r); });
    }
}

// Ends an interstitial show. Finished and skipped are just logged, as interstitials pay nothing; a
// failure hands the turn to another network.
void AdController::UnityAdCallbackHandler(Result result) {
    IsUnityAdRequested = false;
    Log("-------- Unity AdCallbackHandler");
    switch (result) {
    case Result::Finished: Log("-------- Unity Ad Finished. Rewarding player..."); break;
    case Result::Skipped: Log("-------- Unity Ad skipped."); break;
    case Result::Failed:
        Log("-------- Unity Interstitial Ads Failed trying to call other ads");
        if (AdmobInterstitial && AdmobInterstitial->IsLoaded()) {
            Log("--------show Admob Interstitial call as Unity Failed");
            AdmobInterstitial->Show();
        } else if (ironSource.IsInterstitialReady()) {
            Log("-------- Show IronSrouce Interstitial call as Unity Failed");
            // Reached only when IronSource is ready, so the method called takes its first branch
            // and does not come back round to Unity, which has just failed.
            ShowIronSourceInterstitial();
        } else {
            Log("-------- Unity Ads Failed");
        }
        break;
    }
}

// [SECTION] rewarded videos

bool AdController::CanShowRewardVideo() const {
    if (IsRewardVideoRequested) return true;  // refused with its own log line; no outcome
    return (AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded()) || ironSource.IsRewardedVideoAvailable() ||
           (IsEnableUnityReward && unity.IsReady());
}

// Tries Admob, then IronSource, then Unity if enabled. The shared flag is tested before any
// network, so a call made while a video is pending changes nothing.
void AdController::ShowAdmobRewardBasedVideo() {
    const bool loaded = AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded();
    Log("--------- ShowAdmobRewardBasedVideo isloaded=" + TF(loaded));
    if (IsRewardVideoRequested) {
        Log("-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true");
    } else if (loaded) {
        Log("---------- Show Admob RewardBased Video call.. ");
        // Must come before Show: a show that fails closes at once, and the close handler clears
        // this flag. Set afterwards, it would stay true and every later video would be refused.
        IsRewardVideoRequested = true;
        AdmobRewardBasedVideo->Show();
    } else if (ironSource.IsRewardedVideoAvailable()) {
        Log("---------- Show IronSource RewardBased Video call.. as Admob not ready ");
        IsRewardVideoRequested = true;
        ironSource.ShowRewardedVideo();
    } else if (IsEnableUnityReward) {
        Log("---------- Show Unity RewardBased Video call.. as Admob not ready ");
        // The shared flag is left for the called method to set, because that method returns early
        // when it finds the flag already true.
        ShowUnityRewardedVideoAd();
    } else {
        // Only the player is told here. The ad manager has already checked CanShowRewardVideo and
        // answers its own caller.
        Toast("--------- Video not ready to display");
        Log("-------- Show Admob Video not ready to display");
    }
}

void AdController::ShowIronSourceRewardVideo() {
    Log("---- Show IronSource RewardVideo available=" + TF(ironSource.IsRewardedVideoAvailable()) +
        ":::IsEnableUnityReward=" + TF(IsEnableUnityReward));
    if (IsRewardVideoRequested) {
        Log("-------- Show IronSource Reward is returning ISRewardVideoRequested true");
    } else if (ironSource.IsRewardedVideoAvailable()) {
        Log("---- Show IronSource RewardVideo call");
        // Needed before the show, because the show-failed handler ignores the event unless a video
        // is marked as requested, and the failure would then go unreported.
        IsRewardVideoRequested = true;
        ironSource.ShowRewardedVideo();
    } else if (AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded()) {
        Log("---- Show Admob RewardVideo call as IronSource Reward Failed");
        IsRewardVideoRequested = true;
        AdmobRewardBasedVideo->Show();
    } else if (IsEnableUnityReward) {
        Log("---- Show Unity RewardVideo call as IronSource Reward Failed");
        ShowUnityRewardedVideoAd();
    } else {
        Toast("Video not ready to display");
        Log("----------- Show IronSource Video Not Ready to display");
    }
}

void AdController::ShowUnityRewardedVideoAd() {
    Log("-------- Show Unity RewardVideo 11111");
    if (IsRewardVideoRequested) {
        Log("-------- Show Unity RewardVideo returning as IsRewardVideoRequested");
        return;
    }
    Log("--------- Show Unity RewardBasedVideo IsUnityVideoRequested=" + TF(IsUnityVideoRequested));
    IsUnityVideoRequested = true;
    // Both flags are raised before the show and cleared first thing in the callback, so a result
    // that arrives during the call still leaves them false.
    IsRewardVideoRequested = true;
    unity.Show(UnityPlacementId, [this](Result r) { UnityVideoAdCallbackhandler(r); });
}

// Turns Unity's single result into the outcome that the other networks spread over several events:
// finished reports true, skipped reports false, and a failure tries IronSource, then Admob.
void AdController::UnityVideoAdCallbackhandler(Result result) {
    IsUnityVideoRequested = false;
    // Cleared before anything is reported, so that code reacting to the outcome can start another
    // video. The fall-backs below raise it again for the video they show.
    IsRewardVideoRequested = false;
    Log("------- Unity Video AdCallbackhandler");
    switch (result) {
    case Result::Finished:
        Log("------- Unity Reward Ad Finished. Rewarding player...");
        ReportVideo(true);
        break;
    case Result::Skipped:
        Log("------- Unity Reward Ad skipped.");
        ReportVideo(false);
        break;
    case Result::Failed:
        Log("-------- Unity Reward Ads Failed trying to call other ads");
        if (ironSource.IsRewardedVideoAvailable()) {
            Log("-------- Show IronSource Reward video call as Unity Failed..");
            // No outcome is reported on this path, because the IronSource close or show-failed
            // event will do it. Reporting here as well would answer the caller twice.
            IsRewardVideoRequested = true;
            ironSource.ShowRewardedVideo();
        } else if (AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded()) {
            Log("-------- Show Admobe Reward video call as Unity Failed..");
            IsRewardVideoRequested = true;
            AdmobRewardBasedVideo->Show();
        } else {
            Toast("Video not ready to display");
            Log("-------- Unity Video Not ready to display");
            ReportVideo(false);  // nothing will close: the caller hears now
        }
        break;
    }
}

// [SECTION] network events

void AdController::AttachAdmobInterstitialHandlers(AdmobInterstitialAd& ad) {
    ad.OnAdLoaded = [] { Log("------- Admob HandleAdLoaded event received"); };
    ad.OnAdFailedToLoad = [this](const std::string& message) {
        Log("------- Admob HandleFailedToReceiveAd event received with message: " + message);
        if (AdmobInterstitial) AdmobInterstitial->Destroy();
    };
    ad.OnAdOpening = [] { Log("------- Admob HandleAdOpened event received"); };
    ad.OnAdClosed = [this] {
        Log("-------- Admob HandleAdClosed event received");
        // Destroying the ad makes IsLoaded return false, so a shown ad is not offered again and
        // the next request creates a fresh one.
        if (AdmobInterstitial) AdmobInterstitial->Destroy();
    };
    ad.OnAdLeavingApplication = [] { Log("-------- Admob HandleAdLeftApplication event received"); };
}

void AdController::AttachAdmobVideoHandlers() {
    AdmobRewardBasedVideoAd& v = *AdmobRewardBasedVideo;
    v.OnAdLoaded = [] { Log("-------- Admob HandleRewardBasedVideoLoaded event received"); };
    v.OnAdFailedToLoad = [this](const std::string& message) {
        Log("-------- Admob HandleRewardBasedVideoFailedToLoad event received with message: " + message);
        IsRequestedAdmobRewardBasedVideo = false;
        // Allows one automatic retry. With the count at 0 the first failure loads again and sets
        // it to 1; a second failure stops there, until a reward or a close resets the count. Later
        // requests from the ad manager still pass, because the request flag was cleared above.
        if (RequestCount == 0) {
            RequestAdmobRewardBasedVideo();
            RequestCount = 1;
        }
    };
    v.OnAdOpening = [this] {
        Log("-------- Admob HandleRewardBasedVideoOpened event received");
        // Drops any reward left from an earlier video, so that this one has to earn its own.
        IsVideoRewarded = false;
    };
    v.OnAdStarted = [this] {
        Log("-------- Admob HandleRewardBasedVideoStarted event received");
        IsVideoRewarded = false;
    };
    v.OnAdRewarded = [this](const std::string& type, double amount) {
        Log("-------- Admob HandleRewardBasedVideoRewarded event received for " + std::to_string(amount) + " " + type);
        IsVideoRewarded = true;
        RequestCount = 0;
        RequestAdmobRewardBasedVideo();
    };
    v.OnAdClosed = [this] {
        Log("-------- Admob HandleRewardBasedVideoClosed event received");
        // Copied before the state is reset, because the report comes last. A watched video goes
        // opening (false), rewarded (true), closed (copy is true, field back to false) and reports
        // true; without the reward event it reports false.
        const bool rewarded = IsVideoRewarded;
        IsVideoRewarded = false;
        RequestCount = 0;
        // Has to be cleared before the request below, which would otherwise return at its guard
        // and leave no video loading for next time.
        IsRequestedAdmobRewardBasedVideo = false;
        IsRewardVideoRequested = false;
        RequestAdmobRewardBasedVideo();
        ReportVideo(rewarded);
    };
    v.OnAdLeavingApplication = [] { Log("-------- Admob HandleRewardBasedVideoLeftApplication event received"); };
}

void AdController::AttachIronSourceHandlers() {
    IronSourceClient& s = ironSource;
    s.InterstitialAdReadyEvent = [] { Log("------- IronSource Interstitial Ad Ready Event"); };
    s.InterstitialAdLoadFailedEvent = [](const std::string& error) { Log("------- IronSource Interstitial Ad load Failed Event=" + error); };
    s.InterstitialAdShowSucceededEvent = [] { Log("------- IronSource Interstitial Ad Show Success Event"); };
    s.InterstitialAdShowFailedEvent = [] { Log("------- IronSource Interstitial Ad Show Failed Event"); };
    s.InterstitialAdClickedEvent = [] { Log("------- IronSource Interstitial Ad Clicked Event"); };
    s.InterstitialAdOpenedEvent = [] { Log("------- IronSource Interstitial Ad Opened Event"); };
    s.InterstitialAdClosedEvent = [] { Log("------- IronSource Interstitial Ad Closed Event"); };
    s.RewardedVideoAdOpenedEvent = [this] {
        Log("----- IronSource Reward video Opened event");
        IsVideoRewarded = false;
    };
    s.RewardedVideoAdStartedEvent = [] { Log("----- IronSource Reward video Started event"); };
    s.RewardedVideoAdEndedEvent = [] { Log("----- IronSource Reward video Ended event"); };
    s.RewardedVideoAdShowFailedEvent = [this] {
        Log("----- IronSource Reward video show failed event");
        // No close follows a failed show: the video is over, unrewarded.
        if (!IsRewardVideoRequested) return;
        // Cleared before the report, so that whoever hears the outcome can ask for another video.
        IsRewardVideoRequested = false;
        ReportVideo(false);
    };
    s.RewardedVideoAvailabilityChangedEvent = [](bool available) {
        Log("----- IronSource Reward video Availablity event available=" + TF(available));
    };
    s.RewardedVideoAdRewardedEvent = [this] {
        Log("----- IronSource Reward video rewarded event");
        IsRewardVideoRequested = false;
        // Only notes the reward. The outcome is reported by the close event, which reads this
        // field.
        IsVideoRewarded = true;
    };
    s.RewardedVideoAdClosedEvent = [this] {
        Log("----- IronSource Reward video Closed event IsVideoRewarded=" + TF(IsVideoRewarded));
        IsRewardVideoRequested = false;
        const bool rewarded = IsVideoRewarded;
        IsVideoRewarded = false;
        ReportVideo(rewarded);
    };
}
