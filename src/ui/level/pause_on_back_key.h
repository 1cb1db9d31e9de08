// The back key in a level (Escape, the gamepad's east or back button): pauses play, and resumes
// it from the pause page, as desktop players expect.
#pragma once

#include "engine/core/component.h"

class PauseOnBackKey : public engine::Component {
public:
    void Update() override;
};
