// Limits the main camera's draw distance for far scenery: before its first frame every layer
// is drawn to the camera's far plane except layers::kDistant, culled beyond kDistantCull units
// from the eye (so turning the view never changes what is drawn).
#pragma once

#include "engine/core/component.h"

class CameraRenderingScript : public engine::Component {
public:
    static constexpr float kDistantCull = 70.0f;  // scene units

    void Start() override;
};
