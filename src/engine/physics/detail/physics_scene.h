// The Bullet world behind PhysicsWorld: which collision object each collider lives in, the
// per-step sync with scene transforms, and ray queries.
//
// Bodies: a collider alone in its own collision object (static, trigger, character) follows its
// object's pose; the non-trigger convex colliders of a Rigidbody, or the static ones of a
// ColliderGroup, are children of one compound.
// The pair filter lets Bullet make only the pairs that can report (see collider.h), so static
// scenery never pairs with itself.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/body.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/slot_hierarchies.h"
#include "engine/physics/physics.h"

namespace engine {
class ColliderGroup;
class GameObject;
}

namespace engine::detail {

struct RayQuery {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};  // normalized
    float maxDistance = 0.0f;
    int layerMask = Physics::kDefaultRaycastLayers;
    bool hitTriggers = true;
    bool all = false;  // every collider (nearest hit of each) instead of the nearest
};

// Whether a query takes the collider: on a layer of its mask, and a trigger only if it wants them.
bool QueryAccepts(const RayQuery& query, const ColliderSlot& slot);

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();  // every collider and Rigidbody leaves physics
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // [SECTION] membership
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);  // its shape or trigger flag changed
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void ApplySettings(Rigidbody& rigidbody);  // mass, kinematic flag, gravity, drag
    void AddGroup(ColliderGroup& group);
    void RemoveGroup(ColliderGroup& group);
    // Takes in every collider and Rigidbody that is already active and enabled.
    void AdoptActiveComponents();

    // [SECTION] stepping
    void Step(float dt);
    void SyncTransforms();
    void SetGravity(glm::vec3 gravity);

    // [SECTION] queries and lookups
    std::vector<RaycastHit> Raycast(const RayQuery& query) const;
    // The nearest hit of a sphere of `radius` swept along the query's ray (`all` is ignored).
    bool SphereCast(const RayQuery& query, float radius, RaycastHit& hit) const;
    // The collider behind a collision object's shape (child: the compound index, -1 if none).
    ColliderSlot* SlotAt(const btCollisionObject* object, int child) const;
    btDiscreteDynamicsWorld& world() { return *world_; }
    // Puts a lone body at its frame's pose now (a character controller before it moves).
    void SyncBody(Body& body);

private:
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    // A slot goes into the body its collider belongs in now, and out of it again.
    void Place(ColliderSlot& slot);
    void Unplace(ColliderSlot& slot);
    // Re-places every collider at or below `root`: a Rigidbody or controller came or went.
    void ReplaceBelow(GameObject& root, const ColliderSlot* except);
    void BuildSlotShape(ColliderSlot& slot);
    Body& NewBody(BodyKind kind);
    void DeleteBody(Body& body);
    void DeleteCompound(Body& body);  // its members are left unplaced
    void MarkDirty(Body& body);  // its compound is built again before the next step or query
    void RebuildCompound(Body& body);
    void RebuildGroup(Body& body);
    void RebuildDirtyCompounds();
    // A compound of the members at their poses relative to the body's frame, less its centre of mass.
    std::unique_ptr<btCompoundShape> BuildCompound(Body& body, const std::vector<btTransform>& relative, bool tree) const;
    void AddToWorld(Body& body);
    void RemoveFromWorld(Body& body);

    void SyncLone(Body& body, unsigned version);  // the version of the transform it follows
    void SyncRigid(Body& body);
    void SyncGroup(Body& body);
    // Moves the compound children whose pose relative to the frame changed; true if any did.
    bool SyncChildren(Body& body);
    void UpdateLoneBox(Body& body);
    void WriteBack(Body& body);
    btTransform LonePose(const Body& body) const;
    btTransform CompoundFramePose(const Body& body) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter filter_;
    std::vector<std::unique_ptr<ColliderSlot>> slots_;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<Body*> rigids_;  // Rigid bodies: synced every step, with or without colliders
    SlotHierarchies hierarchies_;
    unsigned syncPass_ = 0;
    std::vector<Body*> dirtyCompounds_;
    ContactTracker contacts_;
    std::uint32_t nextSlotId_ = 1;
};

}  // namespace engine::detail
