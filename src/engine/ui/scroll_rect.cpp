/*
 * Scrolls content sideways inside a viewport and keeps a scroll bar in step with it. Dragging
 * moves the content's anchoredPosition.x and records a velocity; LateUpdate then coasts, clamps
 * the position to the overflow and sends size and value to the bar. In the other direction, the
 * listener added in Start turns bar changes into content positions. Both sides measure with the
 * rectangles of the last layout.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// [SECTION] scroll bar

void Scrollbar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    // Iterates over a copy, so a listener may add to or clear onValueChanged during the call.
    auto listeners = onValueChanged;
    for (auto& fn : listeners) fn(value_);
}

void Scrollbar::LateUpdate() {
    if (!handleRect) return;
    float s = std::clamp(size, 0.0f, 1.0f);
    // The handle travels only the part it doesn't cover: size 0.2 at value 0.5 puts it from 0.4 to
    // 0.6.
    float left = value_ * (1.0f - s);
    handleRect->anchorMin = {left, 0};
    handleRect->anchorMax = {left + s, 1};
    handleRect->sizeDelta = {0, 0};
    handleRect->anchoredPosition = {0, 0};
}

void Scrollbar::OnPointerDown(const PointerEventData& e) { OnDrag(e); }

void Scrollbar::OnDrag(const PointerEventData& e) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || rt->rect().width <= 0.0f) return;
    glm::vec2 local = glm::vec2(glm::inverse(rt->localToCanvas()) * glm::vec3(e.canvasPosition, 1.0f));
    // Stopping at 0.99 keeps the divisor 1 - s above zero. With size 0.2, a pointer at 0.5 gives
    // (0.5 - 0.1) / 0.8 = 0.5.
    float s = std::clamp(size, 0.0f, 0.99f);
    float t = (local.x - rt->rect().x) / rt->rect().width;  // where the handle's centre should be
    SetValue((t - s * 0.5f) / (1.0f - s));
}

// [SECTION] scroll rect

float ScrollRect::Overflow() const {
    auto* viewport = GetComponent<RectTransform>();
    if (!viewport || !content) return 0.0f;
    return std::max(0.0f, content->rect().width - viewport->rect().width);
}

float ScrollRect::horizontalNormalizedPosition() const {
    float overflow = Overflow();
    return overflow > 0.0f ? std::clamp(-content->anchoredPosition.x / overflow, 0.0f, 1.0f) : 0.0f;
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    if (!content) return;
    content->anchoredPosition.x = -std::clamp(v, 0.0f, 1.0f) * Overflow();
    velocity_ = 0.0f;
}

void ScrollRect::Start() {
    if (horizontalScrollbar) {
        horizontalScrollbar->onValueChanged.push_back([this](float v) {
            // Without this check, the value LateUpdate writes to the bar would come back here and
            // reset velocity_, ending the coasting.
            if (!syncing_) SetHorizontalNormalizedPosition(v);
        });
    }
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // Content is laid out with its left edge at the viewport's left and anchoredPosition.x <= 0.
    if (!dragging_ && velocity_ != 0.0f) {
        content->anchoredPosition.x += velocity_ * Time::unscaledDeltaTime;
        // The power makes the decay independent of frame rate: a rate of 0.1 leaves a tenth of the
        // speed after one second.
        velocity_ *= std::pow(decelerationRate, Time::unscaledDeltaTime);
        if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
    }
    float overflow = Overflow();
    content->anchoredPosition.x = std::clamp(content->anchoredPosition.x, -overflow, 0.0f);
    if (horizontalScrollbar) {
        auto* viewport = GetComponent<RectTransform>();
        syncing_ = true;
        horizontalScrollbar->size = content->rect().width > 0 ? std::min(1.0f, viewport->rect().width / content->rect().width) : 1.0f;
        horizontalScrollbar->SetValue(horizontalNormalizedPosition());
        syncing_ = false;
    }
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
    dragging_ = true;
    velocity_ = 0.0f;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!content) return;
    float dx = e.canvasDelta.x;
    content->anchoredPosition.x += dx;
    // A zero frame time would divide by zero, so the previous velocity stays.
    if (Time::unscaledDeltaTime > 0.0f) velocity_ = dx / Time::unscaledDeltaTime;
}

void ScrollRect::OnPointerUp(const PointerEventData&) { dragging_ = false; }

}  // namespace engine
