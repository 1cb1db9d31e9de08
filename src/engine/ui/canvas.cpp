/*
 * Registers canvases with the UI system, converts the screen to canvas units, and fits elements to
 * the safe area.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UiSystem::Get().AddCanvas(this); }

void Canvas::OnDisable() {
    // Find may return null, and then there is no list to leave.
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

void Canvas::Fit(glm::vec2 screenPixels, const Rect& safeAreaPixels) {
    // A 3200x1440 screen gives scale 1.333 and size 2400x1080. A height of 0 would otherwise
    // divide by zero.
    scale_ = screenPixels.y > 0.0f ? screenPixels.y / kReferenceHeight : 1.0f;
    size_ = screenPixels / scale_;
    safeArea_ = Rect{safeAreaPixels.x / scale_, safeAreaPixels.y / scale_, safeAreaPixels.width / scale_,
                     safeAreaPixels.height / scale_};
}

void SafeAreaFitter::LateUpdate() {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rt || !canvas) return;
    const Rect& safe = canvas->safeArea();
    glm::vec2 size = canvas->size();
    // Anchors are fractions: 120 of 2400 units is 0.05.
    rt->anchorMin = safe.min() / size;
    rt->anchorMax = safe.max() / size;
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
}

}  // namespace engine
