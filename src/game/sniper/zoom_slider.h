// The HUD's zoom slider (on the `mg_Slider` object): its value sets the rifle's scope field of
// view, 45 - value x the rifle's ZoomMiltiplier, each time the slider is pressed or released, and
// a value of 1 or more opens the scope view. It also carries the assault level's zoom button.
#pragma once

#include "engine/core/component.h"

class ZoomSlider : public engine::Component {
public:
    static inline ZoomSlider* myScript = nullptr;
    static constexpr float kScopeFOVBase = 45.0f;

    engine::GameObject* MySlider = nullptr;  // carries the engine::Slider
    bool Is_AtSlider = false;                // a finger is on the slider

    void Awake() override;
    void OnDestroy() override;

    // Press (true) and release (false) of the slider.
    void SliderState(bool Is_SliderState);
    void Btn_Zoom();

    // The slider's value; 0 without a slider.
    float Value() const;

    const engine::MethodTable& methods() const override;
};
