// What the physics scene keeps per collider and per Bullet collision object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/shape_build.h"

namespace engine {
class CharacterController;
class Collider;
class ColliderGroup;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

struct Body;
struct SlotHierarchy;

// One collider in physics. Lives from the collider's enable to its disable.
struct ColliderSlot {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, kept at hand for the per-step sync
    std::uint32_t id = 0;  // unique per stay in physics; names contact pairs
    ShapeBuild shape;
    glm::vec3 builtScale{1.0f};
    unsigned seenVersion = 0;  // the collider's transform version when its scale was last checked
    Body* body = nullptr;
    int child = -1;  // index in its body's compound; -1 when the slot has its own object
    unsigned childVersion = 0;  // the transform version its compound child pose was taken at
    size_t index = 0;  // in the scene's slot list
    SlotHierarchy* hierarchy = nullptr;  // the hierarchy of its root (see slot_hierarchies.h)
    size_t inHierarchy = 0;              // its index there
};

enum class BodyKind {
    Static,     // a collider that follows its transform; nothing moves it
    Trigger,    // a trigger collider that follows its transform
    Rigid,      // a Rigidbody and the convex colliders of its compound
    Character,  // a CharacterController's capsule
    Group,      // a ColliderGroup's static colliders, one compound that follows the group's object
};

// One Bullet collision object.
struct Body {
    BodyKind kind = BodyKind::Static;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Rigid
    std::unique_ptr<btCompoundShape> compound;  // Rigid and Group
    std::vector<ColliderSlot*> members;         // Rigid and Group: in compound order; others: exactly one
    Rigidbody* rigidbody = nullptr;             // Rigid: its component; others: the one they follow
    ColliderGroup* group = nullptr;             // Group: its component
    // The Rigidbody or CharacterController this body moves with (itself for Rigid and Character);
    // two bodies of one owner never touch.
    const void* owner = nullptr;
    bool moving = false;   // counts as carrying a Rigidbody or CharacterController for triggers
    bool dynamic = false;  // a non-kinematic Rigidbody
    Transform* frame = nullptr;  // the transform whose pose is the body's
    unsigned syncedVersion = 0;  // frame's version when the body last matched it
    unsigned syncedPass = 0;     // Group: the scene's last sync pass that took it
    // Lone resting bodies: the box the broadphase holds, the shape's with slack around it.
    btVector3 boxMin{1, 1, 1}, boxMax{0, 0, 0};
    glm::vec3 centerOfMass{0.0f};  // Rigid: from the frame's origin, frame axes, scene units
    bool inWorld = false;
    size_t index = 0;  // in the scene's body list

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
    // Whether members are compound children, reported by child index.
    bool isCompound() const { return kind == BodyKind::Rigid || kind == BodyKind::Group; }
    ColliderSlot* lone() const { return members.front(); }
};

inline Body* BodyOf(const btCollisionObject* object) { return static_cast<Body*>(object->getUserPointer()); }

}  // namespace engine::detail
