// The scene's directional light (the sun): it shines along its object's +Z.
// The first enabled light of an active object lights the scene; others are ignored.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
public:
    glm::vec3 color{1.0f, 0.95f, 0.85f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;  // 0 no darkening .. 1 black shadows

    static Light* sun();  // the light in use, or null

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
