// Scene dressing that changes the light while it is on: the rain set darkens the sun and
// thickens the fog, the desert set warms the light. On enable it records the sun, ambient light
// and fog distances it finds and sets its own; on disable it puts back what it recorded.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace content {

struct LightMood {
    glm::vec3 sunColor{1.0f};
    float sunIntensity = 1.0f;
    float shadowStrength = 0.75f;
    glm::vec3 ambientLight{0.45f};
    float fogStartDistance = 0.0f;  // scene units
    float fogEndDistance = 300.0f;
};

// The scene's current mood: the sun (when there is one), ambient light and fog distances.
LightMood CurrentLightMood();
void ApplyLightMood(const LightMood& mood);

class EnvironmentMood final : public engine::Component {
public:
    LightMood mood;

    void OnEnable() override;
    void OnDisable() override;

private:
    LightMood saved_;
};

// Keeps its object above the main camera (x and z follow, y is the camera's plus `height`), so
// a weather emitter of modest size rains or snows wherever the player looks from.
class FollowMainCamera final : public engine::Component {
public:
    float height = 20.0f;

    void LateUpdate() override;
};

}  // namespace content
