// A walker on the nav mesh, steered by DetourCrowd: it plans a path to its destination, follows
// it with the given speed and acceleration, keeps clear of other agents and turns its object
// toward where it walks.
//
// An enabled agent is placed on the mesh at the nearest point to its object (which moves there);
// disabling it takes it out of the crowd and freezes its object where it stands; enabling it
// again places it anew and resumes its last destination. A position set by code on the object
// moves the agent there (a warp). Settings may be changed at any time.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

namespace detail {
struct AgentSlot;
class NavWorld;
}  // namespace detail

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    float speed() const { return speed_; }  // units per second
    void SetSpeed(float value);
    float acceleration() const { return acceleration_; }  // units per second squared
    void SetAcceleration(float value);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float value);
    // The agent stops this far before its destination (scene units).
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);

    // Plans a path to the mesh point nearest `target`. False when the agent is not on a mesh or
    // no mesh point lies near the target.
    bool SetDestination(glm::vec3 target);
    glm::vec3 destination() const;  // the last destination asked for; the object's position before
    void ResetPath();               // stops walking; the destination is forgotten
    // Moves the agent to the mesh point nearest `position`, dropping its path.
    bool Warp(glm::vec3 position);

    bool isOnNavMesh() const;
    bool pathPending() const;  // a path has been asked for and is not planned yet
    bool hasPath() const;
    // Length of the rest of the path (scene units): 0 while there is no path yet and once the
    // agent stands at its goal.
    float remainingDistance() const;
    // remainingDistance() where it is at most `limit`; a longer path answers some value above
    // `limit`, often without measuring the path (the straight line to its end is never longer).
    float remainingDistanceUpTo(float limit) const;
    glm::vec3 velocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::NavWorld;
    void ParametersChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool hasDestination_ = false;  // kept while disabled, so the walk resumes
    glm::vec3 destination_{0.0f};
    detail::AgentSlot* slot_ = nullptr;  // owned by the nav world; null while not in it
};

}  // namespace engine
