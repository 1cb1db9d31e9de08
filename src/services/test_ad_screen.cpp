/*
 * Runs one simulated ad at a time between Show and Close. Show saves and then freezes the global
 * time scale, volume and game input. Update counts real seconds, grants the reward and turns keys
 * into the same button names that clicks use. Close restores the saved globals and reports the
 * outcome, and Refresh redraws the widgets from the current state without changing it.
 */
#include "services/test_ad_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/service_settings.h"

namespace {
// Applies only while the reward is still pending: if videoSeconds were 0.5 and a frame fell
// between the two marks, the reward would come first and the video would no longer close early.
constexpr float kEarlyCloseSeconds = 1.0f;
}

void TestAdScreen::Awake() {
    instance = this;
    engine::SetActive(mg_Overlay, false);
}

// A screen destroyed during an ad has to undo its global changes here, or the game would stay
// stopped, muted and limited to UI input. onClosed is not called on this path.
void TestAdScreen::OnDestroy() {
    if (showing_) {
        engine::Time::timeScale = savedTimeScale_;
        engine::AudioListener::volume = savedVolume_;
        engine::Input::SetUiOnly(false);
    }
    if (instance == this) instance = nullptr;
}

bool TestAdScreen::Show(Ad ad) {
    if (showing_) return false;
    ad_ = std::move(ad);
    showing_ = true;
    rewarded_ = false;
    shownFor_ = 0.0f;
    // The early return above matters here: a second Show during an ad would save the zeros set
    // below, and Close would then restore a stopped, silent game.
    savedTimeScale_ = engine::Time::timeScale;
    savedVolume_ = engine::AudioListener::volume;
    engine::Time::timeScale = 0.0f;
    engine::AudioListener::volume = 0.0f;
    engine::Input::SetUiOnly(true);
    engine::Debug::Log("---- test ad shown: " + ad_.network + (ad_.kind == Kind::RewardedVideo ? " rewarded video" : " interstitial"));
    engine::SetActive(mg_Overlay, true);
    if (txt_Network) txt_Network->text = ad_.network + " TEST AD";
    if (txt_Kind) txt_Kind->text = ad_.kind == Kind::RewardedVideo ? "Rewarded video" : "Interstitial";
    Refresh();
    return true;
}

bool TestAdScreen::closable() const {
    if (!showing_) return false;
    if (ad_.kind == Kind::RewardedVideo) return rewarded_;
    return shownFor_ >= ServiceSettings::Get().closeDelay;
}

void TestAdScreen::Update() {
    if (!showing_) return;
    shownFor_ += engine::Time::unscaledDeltaTime;
    const ServiceSettings& settings = ServiceSettings::Get();
    if (ad_.kind == Kind::RewardedVideo) {
        // Tested before the reward, so one long frame that passes both marks ends as skipped and
        // unrewarded.
        if (ad_.earlyClose && shownFor_ >= kEarlyCloseSeconds && !rewarded_) {
            Close(Outcome::Skipped);
            return;
        }
        if (!rewarded_ && shownFor_ >= settings.videoSeconds) {
            // Set before the callback and never cleared until the next Show, so an ad pays once.
            rewarded_ = true;
            if (ad_.onRewarded) ad_.onRewarded();
        }
    }
    Refresh();
    // A video becomes closable in the frame that grants its reward, so with autoClose it ends in
    // that same frame. The return keeps the key checks below from acting on a next ad that
    // onClosed may have started.
    if (settings.autoClose && closable()) {
        Close(ad_.kind == Kind::RewardedVideo ? Outcome::Completed : Outcome::Closed);
        return;
    }
    // Keyboard and gamepad: Enter / south closes once it can, Escape / east skips a video or
    // closes once it can.
    using engine::Input::OverlayKeyDown, engine::Input::OverlayPadButtonDown;
    const bool press = OverlayKeyDown(engine::KeyCode::Return) || OverlayPadButtonDown(engine::GamepadButton::South);
    const bool back = OverlayKeyDown(engine::kBackKey) || OverlayPadButtonDown(engine::GamepadButton::East);
    if (back && ad_.kind == Kind::RewardedVideo && !rewarded_) OnBtnClick("Btn_AdSkip");
    else if (press || back) OnBtnClick("Btn_AdClose");
}

void TestAdScreen::OnBtnClick(const std::string& name) {
    if (!showing_) return;
    if (name == "Btn_AdClose" && closable()) Close(ad_.kind == Kind::RewardedVideo ? Outcome::Completed : Outcome::Closed);
    else if (name == "Btn_AdSkip" && ad_.kind == Kind::RewardedVideo && !rewarded_) Close(Outcome::Skipped);
}

void TestAdScreen::Close(Outcome outcome) {
    // Cleared before the callback runs, because Show refuses a new ad while this is set.
    showing_ = false;
    engine::Time::timeScale = savedTimeScale_;
    engine::AudioListener::volume = savedVolume_;
    engine::Input::SetUiOnly(false);
    engine::SetActive(mg_Overlay, false);
    engine::Debug::Log(std::string("---- test ad closed: ") + ad_.network +
                       (outcome == Outcome::Completed ? " (watched)" : outcome == Outcome::Skipped ? " (skipped)" : ""));
    // The callback may show the next ad at once.
    auto onClosed = std::move(ad_.onClosed);
    // Emptied before the call: a Show inside the callback fills ad_ again, and clearing it
    // afterwards would wipe the new ad.
    ad_ = Ad{};
    if (onClosed) onClosed(outcome);
}

void TestAdScreen::Refresh() {
    const float length = ServiceSettings::Get().videoSeconds;
    const bool video = ad_.kind == Kind::RewardedVideo;
    engine::SetActive(mg_Close, closable());
    engine::SetActive(mg_Skip, video && !rewarded_);
    engine::SetActive(mg_Reward, video && rewarded_);
    engine::SetActive(mg_Progress, video);
    if (txt_Countdown) {
        // Rounded up: with a length of 5 and 3.2 seconds shown, 1.8 remain and the text says 2.
        if (video && !rewarded_) txt_Countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(length - shownFor_))) + " s";
        else if (video) txt_Countdown->text = "Close the ad to collect your reward";
        else txt_Countdown->text = closable() ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(ServiceSettings::Get().closeDelay - shownFor_))) + " s";
    }
    // An unclosed video keeps counting past its end, so 7 of 5 seconds gives 1.4, held at 1.
    if (im_Progress) im_Progress->fillAmount = std::clamp(shownFor_ / length, 0.0f, 1.0f);
}
