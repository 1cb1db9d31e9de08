// A horizontal slider: a value in [minValue, maxValue] set by pressing or dragging along it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace engine {

class RectTransform;

class Slider : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    RectTransform* fillRect = nullptr;    // stretched from the left edge to the value
    RectTransform* handleRect = nullptr;  // placed at the value
    std::vector<std::function<void(float)>> onValueChanged;
    std::vector<std::function<void()>> onPress;    // pointer went down on the slider
    std::vector<std::function<void()>> onRelease;  // that pointer went up

    float value() const { return value_; }
    // Clamps (and rounds, with wholeNumbers); listeners hear only real changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    void SetFromPointer(const PointerEventData& e);
    float value_ = 0.0f;
};

}  // namespace engine
