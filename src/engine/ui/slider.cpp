/*
 * Turns presses and drags along the element's rect into a value between two bounds. Pointer input
 * goes through SetFromPointer to SetValue, which tells listeners of a change. LateUpdate then
 * places the fill and handle by their anchors from value_, so a value set by code shows the same
 * way.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValueWithoutNotify(float v) {
    // Ordering the bounds keeps std::clamp's requirement, low <= high, even when minValue is above
    // maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    value_ = v;
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    if (value_ == before) return;
    // Calling a copy lets a listener change onValueChanged without upsetting this loop.
    auto listeners = onValueChanged;
    for (auto& fn : listeners) fn(value_);
}

void Slider::LateUpdate() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {t, 1};
        fillRect->sizeDelta = {0, 0};
        fillRect->anchoredPosition = {0, 0};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, 0};
        handleRect->anchorMax = {t, 1};
        handleRect->anchoredPosition = {0, 0};
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || rt->rect().width <= 0.0f) return;
    glm::vec2 local = glm::vec2(glm::inverse(rt->localToCanvas()) * glm::vec3(e.canvasPosition, 1.0f));
    // With a rect 200 wide from x -100, local.x 50 gives t = 0.75: 7.5 in a 0..10 range, or 8 with
    // wholeNumbers.
    float t = std::clamp((local.x - rt->rect().x) / rt->rect().width, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!interactable) return;
    auto listeners = onPress;
    for (auto& fn : listeners) fn();
    SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable) SetFromPointer(e);
}

void Slider::OnPointerUp(const PointerEventData&) {
    if (!interactable) return;
    auto listeners = onRelease;
    for (auto& fn : listeners) fn();
}

}  // namespace engine
