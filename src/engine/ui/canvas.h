// The root of a UI tree, drawn over every camera. A canvas scales its reference resolution to the
// screen by matching the height: the canvas is always 1080 units high and as wide as the screen's
// aspect makes it (1920 at 16:9, 2400 at 20:9, 1440 at 4:3), so layouts anchored to the edges
// hold on every screen and nothing is stretched.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    int sortingOrder = 0;  // higher draws later (on top) and is hit first

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Canvas units per screen pixel are 1 / scaleFactor().
    float scaleFactor() const { return scale_; }
    glm::vec2 size() const { return size_; }
    // Screen pixels (origin lower-left, y up) to canvas units, and back.
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scale_; }
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scale_; }
    // The screen's safe area in canvas units (all of it on desktop).
    const Rect& safeArea() const { return safeArea_; }

    // Sets the canvas size from the screen; called by the UI system before each layout.
    void Fit(glm::vec2 screenPixels, const Rect& safeAreaPixels);

private:
    float scale_ = 1.0f;
    glm::vec2 size_{kReferenceWidth, kReferenceHeight};
    Rect safeArea_{0, 0, kReferenceWidth, kReferenceHeight};
};

// Keeps its element inside the canvas's safe area (for edge-anchored HUD groups).
class SafeAreaFitter : public Component {
public:
    void LateUpdate() override;
};

// Multiplies the alpha of every graphic below it; can make them ignore pointers.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;           // [Limit: 0..1]
    bool interactable = true;     // false: controls below do not react
    bool blocksRaycasts = true;   // false: graphics below are not hit
};

}  // namespace engine
