// Picks the drawing quality level by the device's graphics memory, before its first frame:
// up to 512 MB level 0, up to 1024 MB level 2, more level 3.
#pragma once

#include "engine/core/component.h"

class QualitySettingsInGame : public engine::Component {
public:
    // The level for `megabytes` of graphics memory.
    static int LevelFor(int megabytes);

    void Start() override;
};
