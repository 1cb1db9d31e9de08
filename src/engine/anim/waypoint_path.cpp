/*
 * Gathers a path's waypoints in world space from the holder's own points or, failing those, from
 * its children.
 */
#include "engine/anim/waypoint_path.h"

namespace engine {

std::vector<glm::vec3> WaypointPath::WorldPoints() const {
    std::vector<glm::vec3> out;
    out.reserve(points.size());
    for (glm::vec3 p : points) out.push_back(transform()->TransformPoint(p));
    return out;
}

std::vector<glm::vec3> PathOf(const GameObject& holder) {
    // A WaypointPath with no points falls through to the children, just like a missing one.
    if (const auto* path = holder.GetComponent<WaypointPath>(); path && !path->points.empty()) {
        return path->WorldPoints();
    }
    std::vector<glm::vec3> out;
    for (const Transform* child : holder.transform()->children()) out.push_back(child->position());
    return out;
}

}  // namespace engine
