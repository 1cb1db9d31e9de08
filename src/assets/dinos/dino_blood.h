// Blood, for hits on dinosaurs and for whatever they bite: a spray of drops and a stain.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/game_object.h"

namespace content {

// A child "BloodSpray" whose particle system throws a burst of drops along the object's up axis
// each time it plays; it does not play by itself.
engine::GameObject* AddBloodSpray(engine::Transform* parent);
// A child "BloodStain": a decal `size` across on whatever lies under it, along its down axis.
engine::GameObject* AddBloodStain(engine::Transform* parent, float size);
// A splatter `size` across on the ground below `above` (within `reach` units), left for a while;
// null when there is no ground that near. Colliders of the dinosaur bleeding are passed over.
engine::GameObject* SplatterBelow(glm::vec3 above, float size, float reach, const engine::GameObject* bleeding);

}  // namespace content
