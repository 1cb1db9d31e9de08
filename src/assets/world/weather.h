// Weather and air for the outdoor scenes: emitters that ride above the main camera
// (FollowMainCamera), so a modest box of particles covers wherever the player stands.
#pragma once

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace content {

engine::ParticleSystem* AddRain(engine::Transform* parent);      // streaks falling 24 units/s over 70 x 70
engine::ParticleSystem* AddSnowfall(engine::Transform* parent);  // flakes drifting down over 90 x 90
// Large faint puffs drifting near the ground: rain mist, blown snow or sand haze.
engine::ParticleSystem* AddGroundHaze(engine::Transform* parent, const char* name, glm::vec4 color, float rate);

}  // namespace content
