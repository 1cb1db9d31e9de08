/*
 * Simulates three ad networks behind client classes that share one pattern. A load request queues
 * a callback through TestAdNetwork::AfterLatency, and Tick runs it once the delay has passed, when
 * the settings decide between success and an error. A show request uses up the loaded ad, passes
 * it to the TestAdScreen and turns the screen's callbacks into the client's own events. Tick
 * therefore has to be called regularly, or no load ever finishes.
 */
#include "services/ad_clients.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "services/test_ad_screen.h"

// [SECTION] the test network

const TestAdSettings& TestAdNetwork::settings() const {
    // Any name other than the two tested here gets the Unity settings.
    const ServiceSettings& s = ServiceSettings::Get();
    if (name_ == "Admob") return s.admob;
    if (name_ == "IronSource") return s.ironSource;
    return s.unity;
}

void TestAdNetwork::AfterLatency(std::function<void()> fn) {
    // The deadline uses unscaled time, so a slowed or stopped game clock doesn't hold up loads. It
    // is fixed now; a latency changed later affects only new requests.
    timers_.emplace_back(engine::Time::unscaledTime + settings().loadLatency, std::move(fn));
}

// An empty string means success. The clients ask when the delay ends, so the settings at that
// moment count, not those at the time of the request.
std::string TestAdNetwork::LoadError() const {
    if (settings().loadFailure) return "network error (test setting)";
    if (!settings().fill) return "no fill";
    return {};
}

// Due callbacks are moved out and erased from timers_ before any of them runs, because a callback
// may start another load, and adding to the vector during the loop would invalidate its iterators.
void TestAdNetwork::Tick() {
    std::vector<std::function<void()>> due;
    // Entries still waiting go to the front and due ones to the back. A load queued at 10.0 with a
    // latency of 1.5 runs on the first Tick at 11.5 or later. Callbacks due together run in the
    // order they were queued, not by deadline.
    auto late = std::stable_partition(timers_.begin(), timers_.end(),
                                      [](const auto& t) { return t.first > engine::Time::unscaledTime; });
    for (auto it = late; it != timers_.end(); ++it) due.push_back(std::move(it->second));
    timers_.erase(late, timers_.end());
    for (auto& fn : due) fn();
}

// Returns false when the settings force a failure or there is no screen; neither callback has run
// then, so the caller must report the failure itself. `onRewarded` may be empty, but `onClosed` is
// called without a test.
bool TestAdNetwork::ShowAd(bool video, std::function<void()> onRewarded, std::function<void(bool)> onClosed) {
    TestAdScreen* screen = TestAdScreen::instance;
    if (settings().showFailure || !screen) return false;
    TestAdScreen::Ad ad;
    ad.kind = video ? TestAdScreen::Kind::RewardedVideo : TestAdScreen::Kind::Interstitial;
    ad.network = name_;
    ad.earlyClose = settings().earlyClose;
    ad.onRewarded = std::move(onRewarded);
    // Reduces the outcome to a bool: true for Completed, false for any other.
    ad.onClosed = [onClosed = std::move(onClosed)](TestAdScreen::Outcome o) { onClosed(o == TestAdScreen::Outcome::Completed); };
    return screen->Show(std::move(ad));
}

namespace {
void Fire(const std::function<void()>& event) {
    if (event) event();
}
}  // namespace

// [SECTION] Admob

void AdmobClient::Initialize(const std::string& appId) { engine::Debug::Log("---- Admob test network initialised for " + appId); }

std::shared_ptr<AdmobInterstitialAd> AdmobClient::CreateInterstitial(const std::string&) {
    return std::make_shared<AdmobInterstitialAd>(network_);
}

void AdmobInterstitialAd::LoadAd(const AdRequest&) {
    // The weak pointer lets an ad be dropped while loading: the callback then finds nothing and
    // stops, as it does for a destroyed ad.
    network_.AfterLatency([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        const std::string error = self->network_.LoadError();
        self->loaded_ = error.empty();
        if (error.empty()) Fire(self->OnAdLoaded);
        else if (self->OnAdFailedToLoad) self->OnAdFailedToLoad(error);
    });
}

void AdmobInterstitialAd::Show() {
    if (!IsLoaded()) return;
    // Cleared before showing, so each load allows one show, even if that show fails.
    loaded_ = false;
    // The close callback holds this shared pointer, keeping the ad alive while the screen still
    // has the callback, even if its owner lets go.
    auto self = shared_from_this();
    if (!network_.ShowAd(false, {}, [self](bool) { Fire(self->OnAdClosed); })) {
        Fire(OnAdClosed);
        return;
    }
    Fire(OnAdOpening);
}

void AdmobRewardBasedVideoAd::LoadAd(const AdRequest&, const std::string&) {
    // A repeated request while loading or loaded is dropped without an event.
    if (loading_ || loaded_) return;
    loading_ = true;
    // Unlike the interstitial, this captures `this` directly, so the object must outlive its
    // pending load and any ad on screen.
    network_.AfterLatency([this] {
        loading_ = false;
        const std::string error = network_.LoadError();
        loaded_ = error.empty();
        if (error.empty()) Fire(OnAdLoaded);
        else if (OnAdFailedToLoad) OnAdFailedToLoad(error);
    });
}

void AdmobRewardBasedVideoAd::Show() {
    if (!loaded_) return;
    loaded_ = false;
    const bool shown = network_.ShowAd(
        true, [this] { if (OnAdRewarded) OnAdRewarded("coins", 1.0); }, [this](bool) { Fire(OnAdClosed); });
    // A failed show still fires OnAdClosed, so code waiting for the close can carry on; opening
    // and started are not fired.
    if (!shown) {
        Fire(OnAdClosed);
        return;
    }
    Fire(OnAdOpening);
    Fire(OnAdStarted);
}

// [SECTION] IronSource

void IronSourceClient::Init(const std::string& appKey, Unit unit) {
    engine::Debug::Log("---- IronSource test network initialised with " + appKey +
                       (unit == Unit::RewardedVideo ? " (rewarded video)" : " (interstitial)"));
    // Only the video unit starts loading by itself; interstitials wait for LoadInterstitial.
    if (unit == Unit::RewardedVideo) LoadVideo();
}

void IronSourceClient::LoadVideo() {
    network_.AfterLatency([this] {
        const bool available = network_.LoadError().empty();
        // Listeners hear only about changes: a load that leaves availability as it was stays
        // silent.
        if (available == videoAvailable_) return;
        videoAvailable_ = available;
        if (RewardedVideoAvailabilityChangedEvent) RewardedVideoAvailabilityChangedEvent(available);
    });
}

void IronSourceClient::LoadInterstitial() {
    if (interstitialLoading_ || interstitialReady_) return;
    interstitialLoading_ = true;
    network_.AfterLatency([this] {
        interstitialLoading_ = false;
        const std::string error = network_.LoadError();
        interstitialReady_ = error.empty();
        if (error.empty()) Fire(InterstitialAdReadyEvent);
        else if (InterstitialAdLoadFailedEvent) InterstitialAdLoadFailedEvent(error);
    });
}

void IronSourceClient::ShowInterstitial() {
    if (!interstitialReady_) {
        Fire(InterstitialAdShowFailedEvent);
        return;
    }
    interstitialReady_ = false;
    if (!network_.ShowAd(false, {}, [this](bool) { Fire(InterstitialAdClosedEvent); })) {
        Fire(InterstitialAdShowFailedEvent);
        return;
    }
    Fire(InterstitialAdOpenedEvent);
    Fire(InterstitialAdShowSucceededEvent);
}

void IronSourceClient::ShowRewardedVideo() {
    if (!videoAvailable_) {
        Fire(RewardedVideoAdShowFailedEvent);
        return;
    }
    // Availability drops, and listeners are told, before the ad is shown. The reload after closing
    // can then report true as a real change.
    videoAvailable_ = false;
    if (RewardedVideoAvailabilityChangedEvent) RewardedVideoAvailabilityChangedEvent(false);
    const bool shown = network_.ShowAd(
        true,
        [this] {
            Fire(RewardedVideoAdEndedEvent);
            Fire(RewardedVideoAdRewardedEvent);
        },
        [this](bool) {
            Fire(RewardedVideoAdClosedEvent);
            LoadVideo();
        });
    if (!shown) {
        Fire(RewardedVideoAdShowFailedEvent);
        // The flag was cleared although no ad was shown, so a new load is needed here as well.
        LoadVideo();
        return;
    }
    Fire(RewardedVideoAdOpenedEvent);
    Fire(RewardedVideoAdStartedEvent);
}

void IronSourceClient::ValidateIntegration() {
    engine::Debug::Log(std::string("---- IronSource test network: integration valid, network state ") +
                       (tracking_ ? "tracked" : "not tracked") + (paused_ ? ", paused" : ""));
}

// [SECTION] Unity

void UnityAdsClient::Initialize(const std::string& gameId) {
    engine::Debug::Log("---- Unity test network initialised for " + gameId);
    Load();
}

// Sets the flag silently; Unity callers get no load event and learn of a missing ad through
// ShowResult::Failed.
void UnityAdsClient::Load() {
    network_.AfterLatency([this] { ready_ = network_.LoadError().empty(); });
}

void UnityAdsClient::ShowInterstitial(ResultCallback callback) { ShowAd(false, std::move(callback)); }

void UnityAdsClient::Show(const std::string&, ResultCallback callback) { ShowAd(true, std::move(callback)); }

void UnityAdsClient::ShowAd(bool video, ResultCallback callback) {
    // The callback is copied into the lambda, not moved, because the failure branch below still
    // needs it. Closing an interstitial always counts as Finished; a video closed early gives
    // Skipped.
    if (!ready_ || !network_.ShowAd(video, {}, [this, video, callback](bool watched) {
            Load();
            callback(!video || watched ? ShowResult::Finished : ShowResult::Skipped);
        })) {
        callback(ShowResult::Failed);
        return;
    }
    // Reached only when the ad was shown. After a failed show a ready ad stays ready and can be
    // tried again.
    ready_ = false;
}
