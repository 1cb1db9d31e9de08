// The full-screen test ad the desktop test networks show: the network's name and "TEST AD", an
// interstitial with a close button after a short wait, or a rewarded video with a countdown, a
// skip button and its reward at the end. While it shows, game time and sound stand still and its
// canvas, drawn over every other and covering the screen, takes every pointer.
//
// Its clock is real time (game time is stopped). Without its pictures (fields unset) it runs the
// same, which is how tests drive it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TestAdScreen : public engine::Component {
public:
    enum class Kind { Interstitial, RewardedVideo };
    // Closed: an interstitial closed; Skipped: a video closed before its end; Completed: a video
    // watched to its end, then closed.
    enum class Outcome { Closed, Skipped, Completed };

    struct Ad {
        Kind kind = Kind::Interstitial;
        std::string network;
        bool earlyClose = false;                   // the viewer closes a video a second in
        std::function<void()> onRewarded;          // a video reached its end
        std::function<void(Outcome)> onClosed;
    };

    static inline TestAdScreen* instance = nullptr;

    // [SECTION] scene data
    engine::GameObject* mg_Overlay = nullptr;  // shown while an ad is up
    engine::Text* txt_Network = nullptr;
    engine::Text* txt_Kind = nullptr;
    engine::Text* txt_Countdown = nullptr;
    engine::GameObject* mg_Progress = nullptr;  // the video's progress bar
    engine::Image* im_Progress = nullptr;       // its fill
    engine::GameObject* mg_Close = nullptr;
    engine::GameObject* mg_Skip = nullptr;
    engine::GameObject* mg_Reward = nullptr;  // "reward earned" banner

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // False when an ad is already up.
    bool Show(Ad ad);
    bool showing() const { return showing_; }
    const std::string& network() const { return ad_.network; }
    bool closable() const;
    // "Btn_AdClose" (once it shows), "Btn_AdSkip" (videos, before their end).
    void OnBtnClick(const std::string& name);

private:
    void Close(Outcome outcome);
    void Refresh();

    Ad ad_;
    bool showing_ = false;
    bool rewarded_ = false;
    float shownFor_ = 0.0f;  // real seconds
    float savedTimeScale_ = 1.0f;
    float savedVolume_ = 1.0f;
};
