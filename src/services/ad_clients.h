// The clients of the three ad networks, with the operations and events the adapter uses. On the
// desktop each is a test network: loads finish after the network's latency (real time), fill and
// failures follow its settings (ServiceSettings::testAds, read at each use), and ads are shown
// by the game's TestAdScreen. Events are reported on the main thread, from Tick or from the
// screen's callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/service_settings.h"

// Timers on real time for a network's loads, run by Tick.
class TestAdNetwork {
public:
    explicit TestAdNetwork(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const TestAdSettings& settings() const;
    // Runs `fn` once `settings().loadLatency` real seconds have passed.
    void AfterLatency(std::function<void()> fn);
    // The outcome of a load: empty when it fills, else its error message.
    std::string LoadError() const;
    void Tick();
    // Shows a test ad; false (and nothing shown) when the network fails to show.
    bool ShowAd(bool video, std::function<void()> onRewarded, std::function<void(bool watched)> onClosed);

private:
    std::string name_;
    std::vector<std::pair<float, std::function<void()>>> timers_;
};

struct AdRequest {};

// [SECTION] Admob
class AdmobInterstitialAd : public std::enable_shared_from_this<AdmobInterstitialAd> {
public:
    explicit AdmobInterstitialAd(TestAdNetwork& network) : network_(network) {}
    std::function<void()> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    std::function<void(const std::string&)> OnAdFailedToLoad;
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    void Show();
    void Destroy() { destroyed_ = true; }

private:
    TestAdNetwork& network_;
    bool loaded_ = false, destroyed_ = false;
};

class AdmobRewardBasedVideoAd {
public:
    explicit AdmobRewardBasedVideoAd(TestAdNetwork& network) : network_(network) {}
    std::function<void()> OnAdLoaded, OnAdOpening, OnAdStarted, OnAdClosed, OnAdLeavingApplication;
    std::function<void(const std::string&)> OnAdFailedToLoad;
    std::function<void(const std::string& type, double amount)> OnAdRewarded;
    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return loaded_; }
    // A show that fails closes at once, unrewarded.
    void Show();

private:
    TestAdNetwork& network_;
    bool loading_ = false, loaded_ = false;
};

class AdmobClient {
public:
    void Initialize(const std::string& appId);
    std::shared_ptr<AdmobInterstitialAd> CreateInterstitial(const std::string& unitId);
    AdmobRewardBasedVideoAd& RewardBasedVideo() { return video_; }
    void Tick() { network_.Tick(); }

private:
    TestAdNetwork network_{"Admob"};
    AdmobRewardBasedVideoAd video_{network_};
};

// [SECTION] IronSource
class IronSourceClient {
public:
    enum class Unit { RewardedVideo, Interstitial };
    // interstitial events
    std::function<void()> InterstitialAdReadyEvent, InterstitialAdShowSucceededEvent, InterstitialAdShowFailedEvent,
        InterstitialAdClickedEvent, InterstitialAdOpenedEvent, InterstitialAdClosedEvent;
    std::function<void(const std::string&)> InterstitialAdLoadFailedEvent;
    // rewarded-video events
    std::function<void()> RewardedVideoAdOpenedEvent, RewardedVideoAdClosedEvent, RewardedVideoAdStartedEvent,
        RewardedVideoAdEndedEvent, RewardedVideoAdRewardedEvent, RewardedVideoAdShowFailedEvent;
    std::function<void(bool)> RewardedVideoAvailabilityChangedEvent;

    void Init(const std::string& appKey, Unit unit);
    void ShouldTrackNetworkState(bool track) { tracking_ = track; }
    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_; }
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const { return videoAvailable_; }
    void ShowRewardedVideo();
    void OnApplicationPause(bool paused) { paused_ = paused; }
    void ValidateIntegration();
    void Tick() { network_.Tick(); }

private:
    void LoadVideo();
    TestAdNetwork network_{"IronSource"};
    bool interstitialLoading_ = false, interstitialReady_ = false, videoAvailable_ = false;
    bool tracking_ = false, paused_ = false;
};

// [SECTION] Unity
class UnityAdsClient {
public:
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    using ResultCallback = std::function<void(ShowResult)>;

    static bool isSupported() { return true; }
    void Initialize(const std::string& gameId);
    bool IsReady() const { return ready_; }
    void ShowInterstitial(ResultCallback callback);
    void Show(const std::string& placementId, ResultCallback callback);
    void Tick() { network_.Tick(); }

private:
    void Load();
    void ShowAd(bool video, ResultCallback callback);
    TestAdNetwork network_{"Unity"};
    bool ready_ = false;
};
