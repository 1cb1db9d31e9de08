// Makes the static colliders on its object and below it one collision body that follows this
// object, for an animated creature whose bones carry hit shapes: the broadphase and the world's
// per-step bookkeeping see one entry instead of one per bone. Each collider keeps its own pose
// (read at each fixed step, relative to this object), layer, tag and hooks, and queries and
// contacts still name the collider met.
//
// Joins: non-trigger colliders of convex shapes with no Rigidbody or CharacterController on their
// object or above it; the nearest group above a collider is its group. Triggers, triangle meshes
// and terrain stay on their own.
#pragma once

#include "engine/core/component.h"

namespace engine {

namespace detail {
struct Body;
class PhysicsScene;
}  // namespace detail

class ColliderGroup : public Component {
public:
    ~ColliderGroup() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsScene;
    detail::Body* body_ = nullptr;  // owned by the physics scene; null while out of physics
};

}  // namespace engine
