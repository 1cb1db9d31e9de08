// Sphere sweeps: Bullet's convex sweep of a sphere, filtered by the query's layers and triggers.
#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/bt_convert.h"
#include "engine/physics/detail/physics_scene.h"

namespace engine::detail {
namespace {

// Remembers which slot owns the nearest accepted hit, beside the fraction, point and normal the
// base class stores.
class SweepCollector : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCollector(const PhysicsScene& scene, const RayQuery& query, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), scene_(scene), query_(query) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!body || body->members.empty()) return false;
        // A compound passes whatever the query's mask, since its members can differ in layer;
        // addSingleResult tests the child that was hit.
        return body->isCompound() || QueryAccepts(query_, *body->lone());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const Body* body = BodyOf(result.m_hitCollisionObject);
        // On a lone triangle mesh this index would name a triangle rather than a child, so it is
        // read only for compounds.
        const int child = body->isCompound() && result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* slot = scene_.SlotAt(result.m_hitCollisionObject, child);
        // Handing back the unchanged fraction keeps a rejected hit from shortening the rest of the
        // sweep.
        if (!slot || !QueryAccepts(query_, *slot)) return m_closestHitFraction;
        // Has to come before the base call, which lowers m_closestHitFraction to this hit's
        // fraction; afterwards the comparison could not succeed.
        if (result.m_hitFraction < m_closestHitFraction) slot_ = slot;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    ColliderSlot* slot() const { return slot_; }

private:
    const PhysicsScene& scene_;
    const RayQuery& query_;
    ColliderSlot* slot_ = nullptr;
};

}  // namespace

bool PhysicsScene::SphereCast(const RayQuery& query, float radius, RaycastHit& hit) const {
    const btVector3 from = ToBt(query.origin);
    const btVector3 to = ToBt(query.origin + query.direction * query.maxDistance);
    btSphereShape sphere(radius);
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    SweepCollector collector(*this, query, from, to);
    world_->convexSweepTest(&sphere, start, end, collector);
    if (!collector.hasHit() || !collector.slot()) return false;
    // The fraction is of the sphere centre's path: 0.25 of a 20-unit sweep gives 5. It measures
    // the centre's travel, not the distance to the contact point.
    hit.distance = collector.m_closestHitFraction * query.maxDistance;
    hit.point = ToGlm(collector.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(collector.m_hitNormalWorld));
    hit.collider = collector.slot()->collider;
    return true;
}

}  // namespace engine::detail
