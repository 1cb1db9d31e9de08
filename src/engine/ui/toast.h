// Toasts: a short message at the bottom of the screen, over every page, that fades in, stays a
// moment and fades out. Messages that come while one shows wait their turn (the newest
// kMaxWaiting; older waiting ones are dropped). Toasts run on real time, so they show while the
// game is paused, and never take pointers.
//
// UiHost (ui_host.h) shows Application::ShowToast's messages here; it makes the view on its own
// canvas, above every other, kept across scene loads.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/platform/application.h"
#include "engine/ui/sprite.h"

namespace engine {

class CanvasGroup;
class Image;
class RectTransform;
class Text;

class ToastView : public Component {
public:
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kShortSeconds = 2.0f;  // fully shown, between the fades
    static constexpr float kLongSeconds = 3.5f;
    static constexpr size_t kMaxWaiting = 4;
    static constexpr int kFontSize = 34;            // canvas units
    static constexpr float kMaxTextWidth = 1100.0f;  // canvas units; longer messages wrap
    static constexpr float kBottomMargin = 110.0f;   // canvas units above the safe area's bottom

    void Show(std::string_view text, ToastLength length = ToastLength::Short);
    // The sliced picture behind the text; none: a plain dark rectangle.
    void SetBackground(std::shared_ptr<const Sprite> sprite);

    bool showing() const { return !current_.empty(); }
    const std::string& text() const { return current_; }
    float alpha() const;  // 0..1, the current fade
    size_t waiting() const { return waiting_.size(); }

    void Awake() override;
    void Update() override;

private:
    struct Message {
        std::string text;
        ToastLength length;
    };
    void Begin(Message message);
    void Present();  // sizes the panel to the current message and shows it
    float Duration() const;

    std::deque<Message> waiting_;
    std::string current_;
    ToastLength length_ = ToastLength::Short;
    float age_ = 0.0f;  // real seconds since the current message began
    std::shared_ptr<const Sprite> backgroundSprite_;
    RectTransform* panel_ = nullptr;
    Image* background_ = nullptr;
    Text* label_ = nullptr;
    CanvasGroup* group_ = nullptr;
};

}  // namespace engine
