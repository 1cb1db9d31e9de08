// A vertical drag strip that turns the pointer's height into a zoom value for the aim camera.
// The strip's control sets Touch_Enable when the finger goes down on it; the knob then follows
// the pointer (in viewport heights, 0 at the bottom, 1 at the top) until the release.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

class ZoomScript : public engine::Component {
public:
    static inline ZoomScript* myScript = nullptr;

    engine::GameObject* SliderObj = nullptr;  // the knob; its world y is a viewport height
    float Height_Min = 0.2f, Height_Max = 0.8f;  // viewport heights bounding the strip
    float Height_Total = 0.6f;                   // Height_Max - Height_Min, set at start
    bool Touch_Enable = false;
    glm::vec2 Pos_Touch{0.0f};  // the pointer in viewport coordinates
    int ZoomValue = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
