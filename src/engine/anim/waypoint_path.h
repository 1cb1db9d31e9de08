// An authored path held by a scene object: points in the holder's own space, or, with no points,
// the holder's children in order. A path mover takes it by object or by the holder's name.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class WaypointPath : public Component {
public:
    std::vector<glm::vec3> points;  // in the holder's local space (scene units)

    // The path in world space as it stands now.
    std::vector<glm::vec3> WorldPoints() const;
};

// The waypoints `holder` holds in world space: its WaypointPath's, or else its children's
// positions in order. Empty when it holds none.
std::vector<glm::vec3> PathOf(const GameObject& holder);

}  // namespace engine
