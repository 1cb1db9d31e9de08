// Picks the drawing quality level before its first frame: the level the player chose in the
// settings when there is one, else by the device's graphics memory: up to 512 MB level 0, up to
// 1024 MB level 2, more level 3.
#pragma once

#include <string>

#include "engine/core/component.h"

class QualitySettingsInGame : public engine::Component {
public:
    static inline const std::string kChosenQualityKey = "QualityLevelA";  // set by the settings page

    // The level for `megabytes` of graphics memory.
    static int LevelFor(int megabytes);

    void Start() override;
};
