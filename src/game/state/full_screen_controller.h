// The one-time full-screen switch of the first start: leaves full-screen mode when created and
// enters it again 1 s of game time later, then stores that it was done ("EnableFullScreen" = 1);
// later starts do nothing.
#pragma once

#include <string>

#include "engine/core/component.h"

class FullScreenController : public engine::Component {
public:
    static inline const std::string kEnableFullScreenKey = "EnableFullScreen";

    void Awake() override;
    // Called by name 1 s after Awake.
    void ShowFullScreen();

    const engine::MethodTable& methods() const override;
};
