// A body that physics moves (dynamic) or that follows its transform and pushes others
// (kinematic). Its shape is every non-trigger convex collider on its object and below it, down to
// the next Rigidbody. It can be added at any time: colliders already there join it at once.
//
// A dynamic body writes its pose to its object's transform after each fixed step; a pose set by
// code moves it there (a teleport; velocity is kept). A kinematic body reads its pose from the
// transform each fixed step and gets the velocity of that motion.
// Settings may be changed at any time, also while the component is disabled; forces and
// velocity changes need it to be in physics (active and enabled) and are ignored otherwise.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

namespace detail {
struct Body;
class PhysicsScene;
}  // namespace detail

enum class ForceMode {
    Force,           // newtons over the next fixed step (mass matters)
    Acceleration,    // units/s^2 over the next fixed step (mass ignored)
    Impulse,         // newton-seconds at once
    VelocityChange,  // units/s at once
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kilograms);  // [Limit: > 0]
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    float drag() const { return drag_; }  // linear damping per second [Limit: >= 0]
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);

    glm::vec3 velocity() const;           // units per second
    void SetVelocity(glm::vec3 value);    // ignored for kinematic bodies
    glm::vec3 angularVelocity() const;    // radians per second, world axes
    void SetAngularVelocity(glm::vec3 value);

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);  // in the body's own axes
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsScene;
    void SettingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    detail::Body* body_ = nullptr;  // owned by the physics scene; null while out of physics
};

}  // namespace engine
