// The only component that talks to the ad networks: pre-loads, shows with fall-backs to the other
// networks, and turns each network's events into one outcome for the ad manager
// (VideoWatchedSuccessfully when a rewarded video closes).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "services/ad_clients.h"

class AdController : public engine::Component {
public:
    // [SECTION] fields
    std::shared_ptr<AdmobInterstitialAd> AdmobInterstitial;
    AdmobRewardBasedVideoAd* AdmobRewardBasedVideo = nullptr;
    std::string AdmobAdUnitID;
    std::string AdmobRewardID;
    std::string UnityGameID;
    std::string IronSourceID;
    std::string UnityPlacementId = "rewardedVideo";
    static inline AdController* instance = nullptr;
    bool IsUnityVideoRequested = false;
    bool IsUnityAdRequested = false;
    bool IsRequestedAdmobRewardBasedVideo = false;
    bool IsRewardVideoRequested = false;
    bool IsVideoRewarded = false;
    bool IsEnableUnityInterstital = false;
    bool IsEnableUnityReward = false;
    int RequestCount = 0;

    // The network clients (desktop test networks).
    AdmobClient admob;
    IronSourceClient ironSource;
    UnityAdsClient unity;

    void Awake() override;
    void Start() override;
    void Update() override;  // the clients report their loads
    void OnDestroy() override;
    void OnApplicationPause(bool isPaused) override;

    // [SECTION] pre-loading
    void RequestAdmobInterstitial();
    void RequestAdmobRewardBasedVideo();
    void LoadIronSourceInterstitial();
    AdRequest CreateAdRequest();
    void ValidateIntegration();

    // [SECTION] showing, with fall-backs
    void ShowAdmobInterstitial();
    void ShowIronSourceInterstitial();
    void ShowUnityAd();
    void ShowAdmobRewardBasedVideo();
    void ShowIronSourceRewardVideo();
    void ShowUnityRewardedVideoAd();
    // True when some network could show a rewarded video now (the ad manager's check before it
    // promises a reward).
    bool CanShowRewardVideo() const;

    // [SECTION] outcomes
    void UnityAdCallbackHandler(UnityAdsClient::ShowResult result);
    void UnityVideoAdCallbackhandler(UnityAdsClient::ShowResult result);
    // Reports a closed rewarded video to the ad manager.
    static void ReportVideo(bool isRewarded);
    static void Toast(const std::string& msg);

private:
    void AttachAdmobVideoHandlers();
    void AttachIronSourceHandlers();
    void AttachAdmobInterstitialHandlers(AdmobInterstitialAd& ad);
};
