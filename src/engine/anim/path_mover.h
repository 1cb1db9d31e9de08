// The waypoint path mover: carries its object along an authored path at an even speed on game
// time, turning it to face the way it goes. Paths come as world points, as transforms, or from
// a path holder (an object with a WaypointPath, or whose children are the waypoints), by object
// or by its name:
//
//   mover->SetPath(flyingPath);      // or SetPath("FlyPath_3")
//   mover->loop = PathLoop::Loop;
//   mover->StartMoving();
//
// The first run joins the path with a straight leg from where the object stands (unless
// `joinFromCurrentPosition` is off, when it starts on the first waypoint). The path is read
// when it is handed over; later moves of its holder or waypoints do not bend it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/detail/path_polyline.h"
#include "engine/core/component.h"

namespace engine {

enum class PathLoop {
    Once,      // stops on the last waypoint
    Loop,      // closes the path (last waypoint back to the first) and goes round for ever
    PingPong,  // back and forth between the first and the last waypoint
};

class PathMover : public Component {
public:
    // Read when StartMoving is called: `loop`, `curved`, `joinFromCurrentPosition`.
    float speed = 5.0f;  // scene units per second of game time [Limit: >= 0]
    PathLoop loop = PathLoop::Once;
    bool curved = true;  // a smooth curve through the waypoints; false: straight legs
    bool orientToPath = true;
    float turnSpeed = 180.0f;  // degrees per second toward the heading; 0: faces it at once
    // Seconds to reach `speed` from rest; with Once and PingPong also the slowing to a stop at
    // an end. 0: full speed at once.
    float easeTime = 0.0f;
    bool joinFromCurrentPosition = true;
    // Sent to this object, with the waypoint's index, as each waypoint is reached (the last of
    // a Once path when it stops there). Empty: none.
    std::string waypointMessage;

    // [SECTION] path
    // Each replaces the path and stops the mover. A path without waypoints, or a holder that
    // cannot be found, is an error line naming this object; the mover then stays put.
    void SetPath(std::vector<glm::vec3> worldPoints);
    void SetPath(const std::vector<Transform*>& waypoints);
    bool SetPath(const GameObject* holder);
    bool SetPath(std::string_view holderName);  // an active object of that name
    const std::vector<glm::vec3>& waypoints() const { return waypoints_; }

    // [SECTION] motion
    void StartMoving();   // from the beginning of the path
    void StopMoving();    // where it is
    void ResumeMoving();  // from where it stopped
    bool isMoving() const { return moving_; }
    // The index of the waypoint reached last; -1 before the first.
    int lastWaypoint() const { return lastWaypoint_; }

    // One step of `deltaTime` seconds of game time; the animation system calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Replace(std::vector<glm::vec3> worldPoints);
    float DistanceToStop() const;  // < 0: no stop ahead
    // Notes the waypoints crossed going from distance a to b; their messages go out in
    // SendReached, once the object stands at its new place.
    void ReachBetween(float a, float b);
    void Reach(int waypoint);
    void SendReached();
    void Place(float deltaTime);
    void Face(glm::vec3 heading, float deltaTime);

    std::vector<glm::vec3> waypoints_;
    std::optional<PathPolyline> path_;
    PathLoop mode_ = PathLoop::Once;
    bool moving_ = false;
    float distance_ = 0.0f;  // along the path
    int direction_ = 1;
    float velocity_ = 0.0f;
    bool joining_ = false;
    glm::vec3 joinFrom_{0.0f};
    float joinLength_ = 0.0f;
    float joined_ = 0.0f;
    int lastWaypoint_ = -1;
    std::vector<int> reached_;
    unsigned generation_ = 0;  // bumped by every start, stop and new path
};

}  // namespace engine
