// The layout rectangle of a UI element, relative to its parent's rectangle.
//
// Units are canvas units (the canvas is 1080 units high; see canvas.h), y up, origin at the
// parent rectangle's lower-left corner. The element's scale and z rotation come from its
// Transform (so scale and rotate tweens work on UI); its position comes from anchoredPosition
// alone: the Transform's localPosition is not used by UI elements.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};  // pivot relative to the anchor reference point
    glm::vec2 sizeDelta{100.0f, 100.0f};      // size minus the anchors' span

    // Convenience setters for the common layouts.
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min, anchorMax = max; }
    void StretchToParent(float inset = 0.0f);  // anchors 0..1, size = parent minus 2 x inset

    // [SECTION] results of the last layout pass (valid after UiSystem::Layout)
    // The rectangle in the parent's local space, before this element's own scale and rotation.
    const Rect& rect() const { return rect_; }
    // Maps this element's local space (that of rect()) to canvas space.
    const glm::mat3& localToCanvas() const { return localToCanvas_; }
    glm::vec2 CanvasPoint(glm::vec2 local) const;
    // The four corners in canvas space: lower-left, lower-right, upper-right, upper-left.
    void CanvasCorners(glm::vec2 out[4]) const;
    // True when the canvas point lies inside the (scaled, rotated) rectangle.
    bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;

    // Places this element inside `parentRect` (given in the parent's local space) under the
    // parent's local-to-canvas map. Called by the layout pass for every element, parents first.
    void Layout(const Rect& parentRect, const glm::mat3& parentToCanvas);

private:
    Rect rect_;
    glm::mat3 localToCanvas_{1.0f};
};

}  // namespace engine
