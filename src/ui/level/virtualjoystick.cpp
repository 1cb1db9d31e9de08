/*
 * Turns one pointer's position into a deflection that Horizontal and Vertical report. A press
 * claims pointerId_, and drags and releases from other pointers are ignored until Recentre frees
 * it. Follow and Recentre set deflection_, and PlaceKnob derives the knob's position from it.
 */
#include "ui/level/virtualjoystick.h"

#include <algorithm>

#include "engine/input/input.h"

float Virtualjoystick::Horizontal() const {
    return deflection_.x != 0.0f ? deflection_.x : engine::Input::GetAxis("Horizontal");
}

float Virtualjoystick::Vertical() const {
    return deflection_.y != 0.0f ? deflection_.y : engine::Input::GetAxis("Vertical");
}

void Virtualjoystick::OnDisable() { Recentre(); }

// Repeated each frame so the knob keeps its place when the base changes size.
void Virtualjoystick::LateUpdate() { PlaceKnob(); }

void Virtualjoystick::OnPointerDown(const engine::PointerEventData& e) {
    if (held()) return;  // a second finger on the base does not take it over
    pointerId_ = e.pointerId;
    Follow(e);
}

void Virtualjoystick::OnDrag(const engine::PointerEventData& e) {
    if (e.pointerId == pointerId_) Follow(e);
}

void Virtualjoystick::OnPointerUp(const engine::PointerEventData& e) {
    if (e.pointerId == pointerId_) Recentre();
}

void Virtualjoystick::Follow(const engine::PointerEventData& e) {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    const engine::Rect& r = rt->rect();
    float radius = std::min(r.width, r.height) * 0.5f;
    // A base without area would mean a division by zero below.
    if (radius <= 0.0f) return;
    glm::vec2 local = glm::vec2(glm::inverse(rt->localToCanvas()) * glm::vec3(e.canvasPosition, 1.0f));
    glm::vec2 d = (local - r.center()) / radius;
    float length = glm::length(d);
    // Beyond the rim only the direction counts: with radius 100, a pointer 150 right and 200 up
    // gives (1.5, 2), length 2.5, cut to (0.6, 0.8).
    deflection_ = length > 1.0f ? d / length : d;
    PlaceKnob();
}

void Virtualjoystick::Recentre() {
    pointerId_ = kNoPointer;
    deflection_ = glm::vec2(0.0f);
    PlaceKnob();
}

void Virtualjoystick::PlaceKnob() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!knob || !rt) return;
    float radius = std::min(rt->rect().width, rt->rect().height) * 0.5f;
    knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knob->anchoredPosition = deflection_ * radius * knobTravel;
}
