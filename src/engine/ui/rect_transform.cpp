/*
 * Computes an element's rectangle from its anchors, pivot and size, along with the matrix that
 * takes local points to canvas space. Layout writes both results and the point and corner queries
 * read them, so a parent must be laid out before its children, and changed fields take effect at
 * the next Layout.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace engine {

void RectTransform::StretchToParent(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Layout(const Rect& parent, const glm::mat3& parentToCanvas) {
    glm::vec2 a0 = parent.min() + anchorMin * glm::vec2(parent.width, parent.height);
    glm::vec2 a1 = parent.min() + anchorMax * glm::vec2(parent.width, parent.height);
    glm::vec2 size = (a1 - a0) + sizeDelta;
    // With a parent 200 wide from 0, stretched anchors, a centred pivot and sizeDelta -20, the
    // width is 180, the pivot lies at 100 and the rect starts at 10.
    glm::vec2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
    rect_ = Rect{pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};

    // Own scale and z rotation act about the pivot.
    glm::vec3 scale = transform()->localScale();
    float angle = glm::radians(transform()->localEulerAngles().z);
    float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 toPivot(1.0f), back(1.0f), rotScale(1.0f);
    toPivot[2] = glm::vec3(pivotPoint, 1.0f);
    back[2] = glm::vec3(-pivotPoint, 1.0f);
    rotScale[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    rotScale[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    // Read right to left: move the pivot to the origin, scale and rotate, move back, then apply
    // the parent's map.
    localToCanvas_ = parentToCanvas * toPivot * rotScale * back;
}

glm::vec2 RectTransform::CanvasPoint(glm::vec2 local) const { return glm::vec2(localToCanvas_ * glm::vec3(local, 1.0f)); }

void RectTransform::CanvasCorners(glm::vec2 out[4]) const {
    out[0] = CanvasPoint({rect_.x, rect_.y});
    out[1] = CanvasPoint({rect_.x + rect_.width, rect_.y});
    out[2] = CanvasPoint({rect_.x + rect_.width, rect_.y + rect_.height});
    out[3] = CanvasPoint({rect_.x, rect_.y + rect_.height});
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 canvasPoint) const {
    float det = glm::determinant(localToCanvas_);
    if (std::abs(det) < 1e-9f) return false;  // scaled to nothing
    glm::vec2 local = glm::vec2(glm::inverse(localToCanvas_) * glm::vec3(canvasPoint, 1.0f));
    return rect_.Contains(local);
}

}  // namespace engine
