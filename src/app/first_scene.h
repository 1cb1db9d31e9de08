// Leaves the boot scene for the first scene of the run: the menu, or the level or scene the
// command line asked for.
#pragma once

#include <string>

#include "engine/core/component.h"

class FirstSceneLoader : public engine::Component {
public:
    int level = 0;      // 1..20 for a test start; 0: the menu
    std::string scene;  // or a scene by name

    void Start() override;
};
