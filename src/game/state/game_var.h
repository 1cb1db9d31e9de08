// The control scheme the aim cameras follow: 1 mouse, 3 touch. Set before the first frame:
// touch on Android, mouse elsewhere, touch whenever Is_Test is set.
#pragma once

#include "engine/core/component.h"

class GameVar : public engine::Component {
public:
    static inline GameVar* myScript = nullptr;
    static inline int GameControlles = 1;
    static constexpr int kMouseControl = 1;
    static constexpr int kTouchControl = 3;

    bool Is_Test = false;  // authored: touch control on any platform

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
