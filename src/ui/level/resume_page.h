// The continue page, up while the player lies dead: the dinosaurs stand frozen and a ring counts
// down; continuing (a watched video, or at once without an ad manager) resumes play with full
// health, letting the ring run out fails the level. It sits on the page object that
// InGameUIHandler::mg_Resume names, and the countdown tween runs on that object.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ResumePage : public engine::Component {
public:
    static inline ResumePage* instance = nullptr;

    // [SECTION] page parts, authored (the code drives only the ring)
    engine::GameObject* popUp = nullptr;
    engine::GameObject* BG = nullptr;
    engine::GameObject* Continue = nullptr;
    engine::GameObject* Heart = nullptr;
    engine::Image* timerRing = nullptr;  // fill amount 1 (full) to 0 (run out)
    engine::Text* timeCount = nullptr;
    // The player pressed continue at least once while this scene lives; a failure then waits 2 s
    // after the ring empties instead of 1 s.
    bool IsWatchToContinueClicked = false;

    static constexpr float kCountdownDelay = 1.0f;
    static constexpr float kCountdownSeconds = 5.0f;

    void Awake() override;
    void OnDestroy() override;

    // Shown by InGameUIHandler for the Resume state: freezes the dinosaurs and starts the ring.
    void Open();
    // The page's continue button.
    void ContinueClick();
    // [SECTION] called by name: the countdown tween's update and the failure once it ran out
    void FillBar(float value);
    void OpenGameOverPage();
    void Close();
    void animateWatchBtn();

    const engine::MethodTable& methods() const override;

private:
    void OnContinueGranted();
};
