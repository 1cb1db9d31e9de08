/*
 * Adds the group to the physics scene on enable and removes it on disable or destruction, with a
 * null body meaning there is nothing to remove.
 */
#include "engine/physics/collider_group.h"

#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

ColliderGroup::~ColliderGroup() {
    if (body_ && PhysicsWorld::instance) PhysicsWorld::instance->scene().RemoveGroup(*this);
}

void ColliderGroup::OnEnable() {
    if (PhysicsWorld::instance) PhysicsWorld::instance->scene().AddGroup(*this);
}

void ColliderGroup::OnDisable() {
    if (body_ && PhysicsWorld::instance) PhysicsWorld::instance->scene().RemoveGroup(*this);
}

}  // namespace engine
