// Rocks that break loose again and again over the front of the sniper ridge and tumble down into
// the valley, in the desert look of Forest_19 and in Snow_19: each a boulder with a rigid body
// and a RandomRockGenerator, on a holder that puts the generator's spots (x -50..50, z -230..-100
// of its space) over the ridge's slope in front of the posts. A rock is drawn only while it falls,
// so the ones waiting to fall do not hang in the sky.
#pragma once

#include <glm/glm.hpp>

#include "assets/world/world.h"

namespace content {

// Adds the rocks under `set`, made once it is first shown; `snow` > 0 caps them with snow. They are
// not obstacles of the nav mesh and leave shots through (layer Ignore Raycast).
void AddFallingRocks(engine::Transform* set, const WorldGround& ground, glm::vec4 color, float snow);

// The rocks of each scene: under the desert look of Forest_19, and in Snow_19.
void AddDesertFallingRocks(const Forest19Environment& env);
void AddSnowFallingRocks(const Snow19Environment& env);

}  // namespace content
