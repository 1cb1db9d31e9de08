// The sky materials and the sun of the outdoor scenes.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace content {

engine::MaterialPtr MakeSky(const char* name, const engine::SkyParams& params);
// A shadow-casting sun on its own object "Sun" under `parent`, shining along `euler` (degrees).
engine::Light* AddSun(engine::Transform* parent, glm::vec3 euler, glm::vec3 color, float intensity, float shadowStrength);
// The scene's fog settings besides its colour (the level sets the colour per look).
void SetLinearFog(glm::vec4 color, float start, float end);

}  // namespace content
