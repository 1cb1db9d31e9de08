// The shapes physics sees on a scene object, and what contact hooks receive.
//
// A collider takes part in physics while it is active and enabled and a PhysicsWorld exists. It
// follows its object's world pose (position, rotation and lossy scale), read at each fixed step,
// so colliders on animated children keep up; it is hit by ray casts through its object's layer
// and answers to its object's tag. Non-trigger colliders on an object with a Rigidbody, or below
// one, move with that body; other colliders are static.
//
// Contacts, gathered during each fixed step and delivered after it to every component of the
// collider's object (and of its Rigidbody's object when that is another one), including
// disabled components:
//   - Trigger enter / stay / exit: a pair of colliders of which at least one is a trigger, and at
//     least one carries a Rigidbody or a CharacterController on its own object or a parent.
//     Two static colliders never report, whatever their flags.
//   - Collision enter / exit: a pair of non-triggers of which at least one has a dynamic
//     (non-kinematic) Rigidbody.
//   Colliders of the same Rigidbody or CharacterController never touch each other. A pair ends
//   with an exit when the two separate, or when one of them leaves physics (disabled,
//   deactivated, destroyed); the exit is delivered only to sides still alive at that moment.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/triangle_mesh.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderSlot;
struct ShapeBuild;
class PhysicsScene;
}  // namespace detail

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from the other collider's surface toward the receiver
    float separation = 0.0f;  // negative while the two overlap, in scene units
};

// What OnCollisionEnter / OnCollisionExit receive. Transient: valid during the call; keep the
// `collider` handle for anything longer.
struct Collision {
    Ref<Collider> collider;          // the other collider
    Ref<Rigidbody> rigidbody;        // the other collider's Rigidbody, if it has one
    glm::vec3 relativeVelocity{0.0f};  // the other's velocity minus the receiver's, units per second
    std::vector<ContactPoint> contacts;  // empty on exit

    GameObject* gameObject() const;  // the other collider's object; null once it is gone
    Transform* transform() const;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The Rigidbody this collider moves with (on its object or the nearest parent that has one),
    // while both take part in physics; null otherwise.
    Rigidbody* attachedRigidbody() const;

    // Appends the collider's surface as triangles in world space (for navigation builds).
    // Round shapes come out as coarse polyhedra.
    virtual void AppendWorldTriangles(TriangleMesh& out) const = 0;

protected:
    // Subclasses call this after changing a parameter of their shape.
    void ShapeChanged();
    detail::ColliderSlot* slot() const { return slot_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsScene;
    // The Bullet shape for the given lossy scale of the object, with its offset from the object.
    virtual detail::ShapeBuild BuildShape(glm::vec3 scale) const = 0;

    bool isTrigger_ = false;
    detail::ColliderSlot* slot_ = nullptr;  // owned by the physics scene; null while out of physics
};

}  // namespace engine
