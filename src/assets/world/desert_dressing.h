// The desert look of Forest_19: its own surface over the shared terrain, sand and sandstone
// props, mesas in the distance and a hot, hazy light.
#pragma once

#include <glm/glm.hpp>

#include "assets/world/world.h"

namespace content {

engine::MaterialPtr DesertSky();
glm::vec4 DesertFogColor();
// Fills `set` (the desert root, mg_Desrt); its blockers join ground.obstacles.
void DressDesert(engine::Transform* set, WorldGround& ground);

}  // namespace content
