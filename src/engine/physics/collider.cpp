/*
 * Brings colliders into the physics scene and takes them out as they are enabled, disabled or
 * destroyed. The slot pointer tells whether a collider is in physics; shape changes made without
 * one need no rebuild.
 */
#include "engine/physics/collider.h"

#include "engine/core/log.h"
#include "engine/physics/detail/body.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const {
    // The handle is read once and tested, as the other collider may be gone by now.
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

Collider::~Collider() {
    if (slot_ && PhysicsWorld::instance) PhysicsWorld::instance->scene().RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    // Setting the same value again returns early and spares a rebuild.
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return slot_ && slot_->body ? slot_->body->rigidbody : nullptr;
}

void Collider::ShapeChanged() {
    if (slot_ && PhysicsWorld::instance) PhysicsWorld::instance->scene().RebuildCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld::instance) {
        PhysicsWorld::instance->scene().AddCollider(*this);
        return;
    }
    // The flag is shared by all colliders, so a program without physics logs this once, not per
    // object.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Debug::LogWarning("---- Physics: no PhysicsWorld exists; the collider on '" + name() + "' and later ones stay out of physics");
    }
}

void Collider::OnDisable() {
    if (slot_ && PhysicsWorld::instance) PhysicsWorld::instance->scene().RemoveCollider(*this);
}

}  // namespace engine
