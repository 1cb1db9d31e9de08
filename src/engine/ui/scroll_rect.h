// A horizontally scrolling strip: `content` is dragged inside the viewport (this element, which
// clips it), with a little inertia, and an optional scroll bar shows and sets the position.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace engine {

class RectTransform;

// value 0 is the left end, 1 the right end; `size` is the visible share (0..1) of the content.
class Scrollbar : public Component, public IPointerDownHandler, public IDragHandler {
public:
    RectTransform* handleRect = nullptr;
    float size = 0.2f;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamped to 0..1; listeners hear real changes

    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float value_ = 0.0f;
};

class ScrollRect : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    RectTransform* content = nullptr;
    Scrollbar* horizontalScrollbar = nullptr;
    float decelerationRate = 0.135f;  // share of velocity kept after one second

    // 0 shows the content's left end, 1 its right end.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);

    void Start() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    float Overflow() const;  // content width beyond the viewport, >= 0
    bool dragging_ = false;
    float velocity_ = 0.0f;  // canvas units per second
    bool syncing_ = false;
};

}  // namespace engine
