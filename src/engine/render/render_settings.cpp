/*
 * Restores the scene-wide drawing settings and works out fog cover from distance.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace engine {

// These values repeat the header's initialisers, so change both together.
void RenderSettings::Reset() {
    ambientLight = {0.42f, 0.45f, 0.52f};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogMode = FogMode::Linear;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    skybox = nullptr;
}

float RenderSettings::FogAmount(float distance) {
    if (!fog) return 0.0f;
    switch (fogMode) {
    case FogMode::Linear: {
        // The floor avoids dividing by zero when start and end meet; fog then becomes almost a
        // hard step.
        float span = std::max(fogEndDistance - fogStartDistance, 1e-4f);
        return std::clamp((distance - fogStartDistance) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential: return 1.0f - std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
        float d = fogDensity * distance;
        // At density 0.01 and distance 100, d is 1 and the cover about 0.63.
        return 1.0f - std::exp(-d * d);
    }
    }
    return 0.0f;
}

}  // namespace engine
