// A test start (--level N) leaves the boot scene for that level's scene; otherwise the ad
// manager opens the menu.
#pragma once

#include "engine/core/component.h"

class FirstSceneLoader : public engine::Component {
public:
    int level = 1;  // 1..20

    void Start() override;
};
