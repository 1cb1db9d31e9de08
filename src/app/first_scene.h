// Leaves the boot scene for the first scene of the run: the level being played (the stored
// current level, or the one the command line asked for) until the menu takes this over.
#pragma once

#include "engine/core/component.h"

class FirstSceneLoader : public engine::Component {
public:
    int level = 0;  // 1..20 for a test start; 0: the stored current level

    void Start() override;
};
