/*
 * Moves an object by distance, first along a straight joining leg and then along a polyline.
 * SetPath only stores world points; StartMoving builds the polyline and resets the run. Advance
 * then spends each frame's step, places and turns the object, and last sends the messages for
 * waypoints gathered on the way. A generation counter, raised by every start, stop, resume and new
 * path, lets the sending notice that a receiver has changed the run.
 */
#include "engine/anim/path_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/anim/waypoint_path.h"
#include "engine/core/log.h"

namespace engine {

// [SECTION] path

void PathMover::Replace(std::vector<glm::vec3> worldPoints) {
    waypoints_ = std::move(worldPoints);
    // Without a polyline ResumeMoving refuses, so a new path can only be entered through
    // StartMoving.
    path_.reset();
    moving_ = false;
    lastWaypoint_ = -1;
    ++generation_;
}

void PathMover::SetPath(std::vector<glm::vec3> worldPoints) {
    if (worldPoints.empty()) Debug::LogError("PathMover on '" + gameObject()->name + "': the path has no waypoints");
    Replace(std::move(worldPoints));
}

void PathMover::SetPath(const std::vector<Transform*>& waypoints) {
    std::vector<glm::vec3> points;
    for (const Transform* t : waypoints) {
        if (t) points.push_back(t->position());
    }
    SetPath(std::move(points));
}

bool PathMover::SetPath(const GameObject* holder) {
    std::vector<glm::vec3> points;
    if (!holder) {
        Debug::LogError("PathMover on '" + gameObject()->name + "': no path holder given");
    } else if (points = PathOf(*holder); points.empty()) {
        Debug::LogError("PathMover on '" + gameObject()->name + "': '" + holder->name + "' holds no waypoints");
    }
    // This runs after an error too: the old path is dropped and the mover stops instead of
    // carrying on along it.
    Replace(std::move(points));
    return !waypoints_.empty();
}

bool PathMover::SetPath(std::string_view holderName) {
    const GameObject* holder = GameObject::Find(holderName);
    if (!holder) {
        Debug::LogError("PathMover on '" + gameObject()->name + "': no active object named '" +
                        std::string(holderName) + "' to take a path from");
        Replace({});
        return false;
    }
    return SetPath(holder);
}

// [SECTION] motion

void PathMover::StartMoving() {
    if (waypoints_.empty()) {
        Debug::LogError("PathMover on '" + gameObject()->name + "': StartMoving without a path");
        return;
    }
    // Kept as a copy because the polyline is built open or closed to match; changing `loop` during
    // a run has no effect until the next start.
    mode_ = loop;
    path_ = PathPolyline::Build(waypoints_, curved, mode_ == PathLoop::Loop);
    ++generation_;
    moving_ = true;
    distance_ = 0.0f;
    direction_ = 1;
    velocity_ = 0.0f;
    lastWaypoint_ = -1;
    joinFrom_ = transform()->position();
    joinLength_ = joinFromCurrentPosition ? glm::length(waypoints_[0] - joinFrom_) : 0.0f;
    joined_ = 0.0f;
    joining_ = joinLength_ > 1e-4f;
    // With no join to travel, waypoint 0 counts as reached here and its message goes out before
    // StartMoving returns. Otherwise Advance reports it when the join ends.
    if (!joining_) {
        transform()->SetPosition(waypoints_[0]);
        if (orientToPath) Face(path_->DirectionAt(0.0f), 0.0f);
        Reach(0);
        SendReached();
    }
}

void PathMover::StopMoving() {
    moving_ = false;
    ++generation_;
}

void PathMover::ResumeMoving() {
    if (!path_) {
        Debug::LogError("PathMover on '" + gameObject()->name + "': ResumeMoving before StartMoving");
        return;
    }
    moving_ = true;
    // Starts again from rest, so easeTime applies anew, while the distance, the direction and the
    // progress of a join are kept.
    velocity_ = 0.0f;
    ++generation_;
}

void PathMover::OnEnable() { AnimSystem::Get().Add(this); }

void PathMover::OnDisable() {
    if (AnimSystem* system = AnimSystem::Find()) system->Remove(this);
}

// During a join the whole path still lies ahead: with 2 units left to join and a path of 10, the
// stop is 12 away.
float PathMover::DistanceToStop() const {
    float join = joining_ ? joinLength_ - joined_ : 0.0f;
    float length = path_->length();
    switch (mode_) {
        case PathLoop::Once: return join + (joining_ ? length : length - distance_);
        case PathLoop::PingPong: return joining_ ? join + length : (direction_ > 0 ? length - distance_ : distance_);
        case PathLoop::Loop: return -1.0f;
    }
    return -1.0f;
}

void PathMover::Reach(int waypoint) {
    lastWaypoint_ = waypoint;
    if (!waypointMessage.empty()) reached_.push_back(waypoint);
}

// The start of the range is left out and its end included, so a waypoint the last step ended on is
// not reported again. With waypoints at 0, 5 and 10, going from 4 to 10 reaches 1 and 2; going
// back from 10 to 4 reaches only 1.
void PathMover::ReachBetween(float a, float b) {
    const PathPolyline& path = *path_;
    int n = path.waypointCount();
    if (b > a) {
        for (int i = 0; i < n; ++i) {
            float d = path.waypointDistance(i);
            if (d > a && d <= b) Reach(i);
        }
        // A new lap starts at 0, which the test above leaves out, so waypoint 0 is reported at the
        // far end of the closed path.
        if (mode_ == PathLoop::Loop && path.length() > a && path.length() <= b) Reach(0);
    } else {
        for (int i = n - 1; i >= 0; --i) {
            float d = path.waypointDistance(i);
            if (d >= b && d < a) Reach(i);
        }
    }
}

void PathMover::SendReached() {
    // Receivers may restart, stop or replace the path; what they did stands.
    unsigned generation = generation_;
    // The list is taken over first because a receiver may call StartMoving, which notes and sends
    // waypoints of its own through reached_.
    std::vector<int> reached;
    reached.swap(reached_);
    for (int waypoint : reached) {
        if (generation_ != generation) break;
        gameObject()->SendMessage(waypointMessage, waypoint);
    }
}

void PathMover::Advance(float deltaTime) {
    if (!moving_ || !path_ || !(deltaTime > 0.0f)) return;
    float top = std::max(0.0f, speed);
    if (easeTime > 0.0f) {
        float accel = top / easeTime;
        velocity_ = std::min(top, velocity_ + accel * deltaTime);
        // Stopping from speed v at rate a takes v * v / (2 * a), so this is the highest speed that
        // can still stop in time. With speed 4 and easeTime 2 the rate is 2, and 1 unit before the
        // end the cap is 2.
        if (float stop = DistanceToStop(); stop >= 0.0f) velocity_ = std::min(velocity_, std::sqrt(2.0f * accel * stop));
    } else {
        velocity_ = top;
    }

    float step = velocity_ * deltaTime;
    const float length = path_->length();
    // Each pass ends a leg (the join, an end of the path) or the step; a step spans few of them.
    for (int pass = 0; pass < 64 && step > 0.0f && moving_; ++pass) {
        if (joining_) {
            float left = joinLength_ - joined_;
            if (step < left) {
                joined_ += step;
                step = 0.0f;
                break;
            }
            // The remainder goes on along the path in the next pass: a step of 3 with 1 left to
            // join travels 2 of the path.
            step -= left;
            joining_ = false;
            Reach(0);
            continue;
        }
        // A path without length would use up none of the step, and a Loop would spin through the
        // remaining passes.
        if (length <= 0.0f) {
            moving_ = false;
            break;
        }
        float end = direction_ > 0 ? length : 0.0f;
        float left = std::abs(end - distance_);
        float move = std::min(step, left);
        float next = distance_ + direction_ * move;
        float from = distance_;
        distance_ = next;
        step -= move;
        ReachBetween(from, next);
        if (move < left) break;
        switch (mode_) {
            // These breaks leave only the switch; a Once path ends the passes through moving_ in
            // the loop's condition.
            case PathLoop::Once: moving_ = false; break;
            // The closed path ends on its first waypoint, so going back to 0 does not make the
            // object jump.
            case PathLoop::Loop: distance_ = 0.0f; break;
            case PathLoop::PingPong:
                direction_ = -direction_;
                if (easeTime > 0.0f) {  // came to rest at the end; sets off again next frame
                    velocity_ = 0.0f;
                    step = 0.0f;
                }
                break;
        }
    }
    if (!moving_) velocity_ = 0.0f;
    // Has to come before the sending, since it reads path_ and a receiver may replace the path.
    Place(deltaTime);
    SendReached();
}

void PathMover::Place(float deltaTime) {
    glm::vec3 heading;
    if (joining_) {
        glm::vec3 target = waypoints_[0];
        // A join is only entered when longer than 1e-4, so neither this division nor the normalize
        // below meets a zero length.
        transform()->SetPosition(joinFrom_ + (target - joinFrom_) * (joined_ / joinLength_));
        heading = glm::normalize(target - joinFrom_);
    } else {
        transform()->SetPosition(path_->PositionAt(distance_));
        heading = path_->DirectionAt(distance_) * static_cast<float>(direction_);
    }
    if (orientToPath) Face(heading, deltaTime);
}

void PathMover::Face(glm::vec3 heading, float deltaTime) {
    if (glm::length(heading) < 1e-6f) return;
    // A heading straight up or down is parallel to the usual up vector and would leave the look
    // rotation undefined.
    glm::vec3 up = std::abs(heading.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::quat target = glm::quatLookAtLH(heading, up);  // +Z onto the heading: this engine's forward
    glm::quat current = transform()->rotation();
    // A quaternion and its negative are the same rotation, so abs picks the shorter turn; min
    // keeps rounding from pushing acos out of its domain.
    float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
    float angle = glm::degrees(2.0f * std::acos(cosHalf));
    float maxTurn = turnSpeed * deltaTime;
    if (turnSpeed <= 0.0f || deltaTime <= 0.0f || angle <= maxTurn) {
        transform()->SetRotation(target);
    } else {
        // With 90 degrees to go, a turnSpeed of 180 and a step of 0.1 s, 18 degrees are allowed
        // and slerp goes 0.2 of the way.
        transform()->SetRotation(glm::slerp(current, target, maxTurn / angle));
    }
}

}  // namespace engine
