// A path through waypoints turned into a dense polyline measured by distance, so a mover can
// travel it at an even speed. Internal to the anim module.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class PathPolyline {
public:
    // `curved`: a centripetal Catmull-Rom curve through the waypoints (no loops or cusps where
    // waypoints crowd); otherwise straight legs. `closed`: a last leg back to the first waypoint.
    // Needs at least one waypoint.
    static PathPolyline Build(const std::vector<glm::vec3>& waypoints, bool curved, bool closed);

    float length() const { return distance_.back(); }
    int waypointCount() const { return static_cast<int>(waypointDistance_.size()); }
    // Distance along the path at which waypoint i lies (a closed path's first also lies at length()).
    float waypointDistance(int i) const { return waypointDistance_[i]; }
    glm::vec3 PositionAt(float distance) const;
    // Unit direction of travel (increasing distance) at that distance; zero on a path of no length.
    glm::vec3 DirectionAt(float distance) const;

private:
    size_t SegmentAt(float distance) const;
    void Append(glm::vec3 p);

    std::vector<glm::vec3> points_;
    std::vector<float> distance_;
    std::vector<float> waypointDistance_;
};

}  // namespace engine
