// The on-screen movement joystick: a round base (this element, which takes the pointer) with a
// knob (`knob`, a child anchored at the base's centre). The pointer that presses the base drags
// the knob; the deflection is the knob's offset from the centre over the base's radius (half its
// smaller side), at most 1 long. Release, or switching the joystick off, re-centres it.
//
// The HUD names the base and knob objects with "Joystick" and "Handle", which is how the assault
// camera tells a joystick touch from a turning one.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

class Virtualjoystick : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
public:
    engine::RectTransform* knob = nullptr;
    float knobTravel = 1.0f;  // how far the knob moves at full deflection, in base radii

    // Length at most 1; x right, y forward (up the screen).
    glm::vec2 deflection() const { return deflection_; }
    // The deflection's sideways part, or the input axis "Horizontal" when that part is exactly 0.
    float Horizontal() const;
    // The deflection's forward part, or the input axis "Vertical" when that part is exactly 0.
    float Vertical() const;
    bool held() const { return pointerId_ != kNoPointer; }

    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

private:
    static constexpr int kNoPointer = -1000;
    void Follow(const engine::PointerEventData& e);
    void Recentre();
    void PlaceKnob();

    glm::vec2 deflection_{0.0f};
    int pointerId_ = kNoPointer;
};
