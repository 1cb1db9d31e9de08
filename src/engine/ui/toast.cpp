/*
 * Shows one short message at a time on a panel that it builds itself, fading it by the message's
 * age. Show starts a message at once when idle and otherwise queues it; Update ages the current
 * one and, when its time is up, begins the next. Begin sets the state and Present turns it into
 * panel size, text and alpha. A non-empty current_ is what marks a message as showing, and Show
 * and SetBackground may be called before Awake.
 */
#include "engine/ui/toast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr float kPadX = 44.0f, kPadY = 22.0f;  // canvas units around the text

// The width of one unwrapped line, in canvas units (measured at one pixel per unit).
float LineWidth(std::string_view text, FontStyle style, int size) {
    FontAtlas& atlas = FontAtlas::Shared();
    float width = 0.0f, widest = 0.0f;
    std::uint32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        std::uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            // Kerning applies between neighbours on one line, so the pair is forgotten at a break.
            prev = 0;
            continue;
        }
        if (prev) width += atlas.Kerning(style, size, prev, cp);
        if (const Glyph* g = atlas.GetGlyph(style, size, cp)) width += g->advance;
        prev = cp;
    }
    return std::max(widest, width);
}

}  // namespace

void ToastView::Awake() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    gameObject()->AddComponent<SafeAreaFitter>();
    group_ = gameObject()->AddComponent<CanvasGroup>();
    group_->blocksRaycasts = false;
    group_->interactable = false;
    group_->alpha = 0.0f;

    GameObject* panel = GameObject::Create("Toast", transform());
    panel_ = panel->AddComponent<RectTransform>();
    panel_->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    panel_->pivot = {0.5f, 0.0f};
    panel_->anchoredPosition = {0.0f, kBottomMargin};
    background_ = panel->AddComponent<Image>();
    background_->color = {0.06f, 0.08f, 0.1f, 0.86f};
    background_->raycastTarget = false;

    GameObject* label = GameObject::Create("Text", panel->transform());
    label->AddComponent<RectTransform>()->StretchToParent(0.0f);
    label_ = label->AddComponent<Text>();
    label_->fontSize = kFontSize;
    label_->color = {1.0f, 1.0f, 1.0f, 1.0f};
    label_->shadow = true;
    label_->effectColor = {0.0f, 0.0f, 0.0f, 0.6f};
    label_->effectDistance = 1.5f;
    panel->SetActive(false);
    // Applies a sprite that was set before background_ existed; with none, this leaves the plain
    // dark look.
    SetBackground(backgroundSprite_);
    if (showing()) Present();  // shown before it woke
}

void ToastView::SetBackground(std::shared_ptr<const Sprite> sprite) {
    backgroundSprite_ = std::move(sprite);
    if (!background_) return;
    background_->sprite = backgroundSprite_;
    background_->type = background_->sprite ? Image::Type::Sliced : Image::Type::Simple;
    background_->color = background_->sprite ? glm::vec4(1.0f) : glm::vec4(0.06f, 0.08f, 0.1f, 0.86f);
}

void ToastView::Show(std::string_view text, ToastLength length) {
    Message message{std::string(text), length};
    if (!showing()) {
        Begin(std::move(message));
        return;
    }
    // The message on screen is not in the queue, so it is not dropped: with four waiting, a fifth
    // pushes out the oldest of those four.
    waiting_.push_back(std::move(message));
    while (waiting_.size() > kMaxWaiting) waiting_.pop_front();
}

void ToastView::Begin(Message message) {
    current_ = std::move(message.text);
    length_ = message.length;
    age_ = 0.0f;
    Present();
}

void ToastView::Present() {
    // Before Awake there is no panel; current_ is kept and Awake calls this again.
    if (!panel_) return;
    float lineWidth = LineWidth(current_, label_->fontStyle, kFontSize);
    float width = std::min(lineWidth, kMaxTextWidth);
    // Counts the wraps of the widest line, then one more for each '\n' below. A width of 2500
    // gives 2500 / 1100 = 2.27, so 3 lines. The small subtraction keeps a width of exactly 1100 at
    // one line despite float error.
    int lines = std::max(1, static_cast<int>(std::ceil(lineWidth / kMaxTextWidth - 1e-3f)));
    for (char c : current_) lines += c == '\n';
    float lineHeight = FontAtlas::Shared().LineHeight(label_->fontStyle, kFontSize);
    panel_->sizeDelta = {std::ceil(width) + 2 * kPadX + 4, lines * lineHeight + 2 * kPadY};
    label_->text = current_;
    panel_->gameObject()->SetActive(true);
    if (group_) group_->alpha = alpha();
}

// Both fades count towards the total: 0.2 + 2.0 + 0.5 = 2.7 seconds for Short, 4.2 for Long.
float ToastView::Duration() const {
    return kFadeInSeconds + (length_ == ToastLength::Long ? kLongSeconds : kShortSeconds) + kFadeOutSeconds;
}

float ToastView::alpha() const {
    if (!showing()) return 0.0f;
    float total = Duration();
    if (age_ < kFadeInSeconds) return age_ / kFadeInSeconds;
    // A Short message at age 2.45 has 0.25 of its 0.5 fade-out seconds left, so alpha is 0.5.
    if (age_ > total - kFadeOutSeconds) return std::max(0.0f, (total - age_) / kFadeOutSeconds);
    return 1.0f;
}

void ToastView::Update() {
    if (!showing()) return;
    age_ += Time::unscaledDeltaTime;
    if (age_ >= Duration()) {
        // Cleared first, so that with nothing waiting showing() turns false and the alpha below
        // becomes 0. Otherwise Begin restarts the age at 0 and Present switches the panel on again
        // in the same frame.
        current_.clear();
        if (panel_) panel_->gameObject()->SetActive(false);
        if (!waiting_.empty()) {
            Message next = std::move(waiting_.front());
            waiting_.pop_front();
            Begin(std::move(next));
        }
    }
    if (group_) group_->alpha = alpha();
}

}  // namespace engine
