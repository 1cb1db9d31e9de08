/*
 * Connects a scene component to the nav world, which owns the agent's slot and does the walking.
 * Enabling hands the agent over, disabling or destroying it takes it out, and calls in between act
 * only while a slot and a world exist. Setters clamp and store their value with or without a slot,
 * so changes made while disabled are kept.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/nav/detail/nav_world.h"
#include "engine/nav/navigation.h"

namespace engine {
namespace {

// Null while no Navigation system exists, which can happen while an agent is still alive, so
// callers test it as well as the slot.
detail::NavWorld* World() { return Navigation::instance ? &Navigation::instance->world() : nullptr; }

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (slot_ && World()) World()->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
    if (detail::NavWorld* world = World()) {
        world->AddAgent(*this);
        return;
    }
    static bool warned = false;
    if (!warned) {
        warned = true;
        Debug::LogWarning("---- Navigation: no Navigation system exists; the agent on '" + name() + "' and later ones stay still");
    }
}

void NavMeshAgent::OnDisable() {
    if (slot_ && World()) World()->RemoveAgent(*this);
}

// Only marks the slot, so several setters in a row cost one flag. Without a slot nothing is lost,
// because the value is already stored here.
void NavMeshAgent::ParametersChanged() {
    if (slot_) slot_->parametersDirty = true;
}

void NavMeshAgent::SetSpeed(float value) {
    speed_ = std::max(value, 0.0f);
    ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float value) {
    acceleration_ = std::max(value, 0.0f);
    ParametersChanged();
}

void NavMeshAgent::SetAngularSpeed(float value) { angularSpeed_ = std::max(value, 0.0f); }

void NavMeshAgent::SetStoppingDistance(float value) { stoppingDistance_ = std::max(value, 0.0f); }

void NavMeshAgent::SetRadius(float value) {
    // The floor keeps the size positive: SetRadius(0) stores 0.01.
    radius_ = std::max(value, 0.01f);
    ParametersChanged();
}

void NavMeshAgent::SetHeight(float value) {
    height_ = std::max(value, 0.01f);
    ParametersChanged();
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!slot_ || !World()) {
        Debug::LogWarning("---- Navigation: SetDestination on the inactive agent of '" + name() + "'");
        return false;
    }
    return World()->SetDestination(*slot_, target);
}

glm::vec3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : transform()->position();
}

void NavMeshAgent::ResetPath() {
    // Cleared even without a slot, so a disabled agent forgets its walk too.
    hasDestination_ = false;
    if (slot_ && World()) World()->ResetPath(*slot_);
}

bool NavMeshAgent::Warp(glm::vec3 position) { return slot_ && World() && World()->Warp(*slot_, position, false); }

// An agent can hold a slot and still have no place in the crowd; its index is then negative.
bool NavMeshAgent::isOnNavMesh() const { return slot_ && slot_->crowdIndex >= 0; }

bool NavMeshAgent::pathPending() const { return slot_ && World() && World()->PathPending(*slot_); }

bool NavMeshAgent::hasPath() const { return slot_ && World() && World()->HasPath(*slot_); }

float NavMeshAgent::remainingDistance() const { return slot_ && World() ? World()->RemainingDistance(*slot_) : 0.0f; }

float NavMeshAgent::remainingDistanceUpTo(float limit) const {
    return slot_ && World() ? World()->RemainingDistanceUpTo(*slot_, limit) : 0.0f;
}

glm::vec3 NavMeshAgent::velocity() const { return slot_ ? slot_->velocity : glm::vec3(0.0f); }

}  // namespace engine
