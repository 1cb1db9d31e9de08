// The aiming-sensitivity slider of the settings: stores the chosen step (0..10) and keeps the
// step where the aim cameras read it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/slider.h"

class Checkslidervalue : public engine::Component {
public:
    engine::Slider* _Slidervalue = nullptr;
    static inline int Sensitivityvalue = 5;  // the current step

    void Awake() override;
    void OnEnable() override;
    // The slider's value-changed handler.
    void CheckSlidervaluefunc();
};
