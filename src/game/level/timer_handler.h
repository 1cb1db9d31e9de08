// An on-screen clock for a level scene. Authored in the scene: start value, direction, format and
// whether it runs. Nothing else starts, stops or reads it, and running out ends nothing.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class TimerHandler : public engine::Component {
public:
    enum class e_TimeType { Increment = 0, Decrement = 1 };
    enum class e_TimeFormat { SS = 0, SS_MS = 1, MM_SS = 2, MM_SS_MS = 3, Auto = 4 };

    static inline TimerHandler* _instance = nullptr;

    engine::Text* Text_Timer = nullptr;
    float TimeInSec = 0.0f;  // seconds
    float mf_ElapsedTime = 0.0f;
    e_TimeType m_TimeType = e_TimeType::Decrement;
    e_TimeFormat m_TimeFormat = e_TimeFormat::MM_SS;
    int min = 0;
    int Sec = 0;
    int MilliSec = 0;
    bool TimerCanRun = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The text of the parts last computed, in the given format.
    static std::string Format(e_TimeFormat format, int min, int sec, int milliSec);

private:
    void Step(float signedDelta);
};
