// Small feedback components for buttons: a press squash, an attention pulse, an endless drift.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

// Squashes the button's parent when a pointer goes down on the button.
class ButtonClickEffect : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Image* _img = nullptr;
    engine::GameObject* _obj = nullptr;  // the button's parent, taken before the first frame

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
};

// After `delayTime` seconds, pulses the element for as long as it stays on, if it rests at
// scale 1 when the delay ends.
class ButtonHighLightScript : public engine::Component {
public:
    float changeAmount = 0.1f;
    float totalTime = 0.25f;  // seconds; one pulse lasts twice this
    float delayTime = 2.0f;   // seconds
    bool isLocal = false;

    void OnEnable() override;
    void OnDisable() override;
    engine::Routine StartWithDelay();
    const engine::MethodTable& methods() const override;

private:
    bool pulsing_ = false;
};

// Drifts the element up to y = 150 over 5 s, again and again.
class EffectSlide : public engine::Component {
public:
    void Start() override;
};
