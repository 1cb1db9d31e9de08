/*
 * Keeps a body's settings and passes them, along with velocities, forces and torques, to the
 * Bullet body behind body_. Setters store their value before calling SettingsChanged, so it is
 * kept even while body_ is null. Velocity, force and torque calls store nothing here: they act on
 * Bullet directly and return early without a body or on a kinematic one. They end by activating
 * the body, since Bullet does not move a sleeping one.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/detail/body.h"
#include "engine/physics/detail/bt_convert.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

Rigidbody::~Rigidbody() {
    // body_ is null if OnDisable has already taken the body out, so it is not removed twice.
    if (body_ && PhysicsWorld::instance) PhysicsWorld::instance->scene().RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() {
    // With no world this does nothing; a PhysicsWorld made later adopts the components that are
    // active by then.
    if (PhysicsWorld::instance) PhysicsWorld::instance->scene().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (body_ && PhysicsWorld::instance) PhysicsWorld::instance->scene().RemoveRigidbody(*this);
}

void Rigidbody::SettingsChanged() {
    if (body_ && PhysicsWorld::instance) PhysicsWorld::instance->scene().ApplySettings(*this);
}

void Rigidbody::SetMass(float kilograms) {
    // Negated so that NaN is refused too; the old mass stays.
    if (!(kilograms > 0.0f)) {
        Debug::LogError("---- Physics: the mass of the Rigidbody on '" + name() + "' must be positive; got " + std::to_string(kilograms));
        return;
    }
    mass_ = kilograms;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    SettingsChanged();
}

void Rigidbody::SetDrag(float value) {
    // Negative drag is clamped to 0 without an error line, unlike a bad mass.
    drag_ = std::max(value, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
    SettingsChanged();
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->rigid()->getLinearVelocity()) : glm::vec3(0.0f); }

glm::vec3 Rigidbody::angularVelocity() const { return body_ ? ToGlm(body_->rigid()->getAngularVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetVelocity(glm::vec3 value) {
    if (!body_ || isKinematic_) return;
    body_->rigid()->setLinearVelocity(ToBt(value));
    body_->rigid()->activate(true);
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
    if (!body_ || isKinematic_) return;
    body_->rigid()->setAngularVelocity(ToBt(value));
    body_->rigid()->activate(true);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& rb = *body_->rigid();
    // Bullet divides forces and impulses by the mass, so the modes that ignore mass multiply by it
    // first. An Acceleration of 3 on a mass of 2 is applied as a force of 6, which gives 3
    // units/s^2 again.
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: rb.applyCentralForce(ToBt(force * mass_)); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(ToBt(force * mass_)); break;
    }
    rb.activate(true);
}

// The rotation turns the vector from the body's axes to the world axes AddForce works in.
void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) { AddForce(transform()->rotation() * force, mode); }

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& rb = *body_->rigid();
    const btVector3 t = ToBt(torque);
    // Acceleration is added to the angular velocity at once, scaled by the step: a torque of 10
    // with a fixed step of 0.02 s adds 0.2 rad/s.
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        // Mass-independent modes act through the inertia: an angular acceleration (or change of
        // angular velocity) of `torque`, whatever the body's inertia.
        case ForceMode::Acceleration: rb.setAngularVelocity(rb.getAngularVelocity() + t * Time::fixedDeltaTime); break;
        case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t); break;
    }
    rb.activate(true);
}

void Rigidbody::AddRelativeTorque(glm::vec3 torque, ForceMode mode) { AddTorque(transform()->rotation() * torque, mode); }

// False for a kinematic body and for one out of physics, not just for one that is awake.
bool Rigidbody::IsSleeping() const { return body_ && body_->dynamic && !body_->rigid()->isActive(); }

void Rigidbody::WakeUp() {
    if (body_ && body_->dynamic) body_->rigid()->activate(true);
}

}  // namespace engine
