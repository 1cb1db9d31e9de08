/*
 * Moves an upright capsule through the collision world with sweeps instead of simulation. Move
 * first tries the motion with a lift for climbing steps, and repeats it without one if that finds
 * no footing. Each try goes up, across and then down, with Slide turning the remaining motion
 * along whatever blocks it. Depenetrate finally pushes the result out of overlaps. Sweeps, rays
 * and overlap tests share one filter, so they agree on what is solid.
 */
#include "engine/physics/detail/character_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/character_controller.h"
#include "engine/physics/detail/body.h"
#include "engine/physics/detail/bt_convert.h"

namespace engine::detail {
namespace {

// Motion still left after this many surfaces is dropped, which bounds the cost in tight corners.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-6f;

// What the capsule collides with: non-trigger colliders other than its own and its owner's.
bool Blocks(const btCollisionObject* object, const Body& self) {
    if (object == self.object.get()) return false;
    const Body* body = BodyOf(object);
    // The owner is tested for null first, since two bodies without an owner would otherwise count
    // as belonging together.
    return body && !body->members.empty() && body->kind != BodyKind::Trigger && !(body->owner && body->owner == self.owner);
}

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const Body& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), direction_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Returning the current fraction leaves the search as it was. A capsule moving along (1,
        // 0, 0) over a floor with normal (0, 1, 0) gives a dot of 0, so the floor does not stop
        // it; moving straight down gives -1 and counts.
        if (normal.dot(direction_) > -1e-4f) return m_closestHitFraction;  // a surface being left behind
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const Body& self_;
    btVector3 direction_;
};

// The deepest overlap of the capsule with anything that blocks it.
class DeepestContact : public btCollisionWorld::ContactResultCallback {
public:
    explicit DeepestContact(const Body& self) : self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper*, int,
                             int) override {
        const float distance = point.getDistance();
        // Depth starts at 0 and overlaps are negative, so mere touching is skipped and only a
        // deeper overlap replaces the one kept: -0.02 wins over -0.01.
        if (distance >= depth_) return 0;
        depth_ = distance;
        // Bullet's normal points from the second object toward the first.
        const bool selfFirst = a->getCollisionObject() == self_.object.get();
        normal_ = ToGlm(selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        return 0;
    }

    bool found() const { return depth_ < 0.0f; }
    float depth() const { return -depth_; }
    glm::vec3 normal() const { return normal_; }

private:
    const Body& self_;
    float depth_ = 0.0f;
    glm::vec3 normal_{0.0f};
};

}  // namespace

// The body's shape must be convex, because it is cast without a check. A slope's normal has the
// cosine of its angle as its Y, so a limit of 45 degrees makes ground of normals with Y of about
// 0.707 or more.
CharacterMotion::CharacterMotion(const btCollisionWorld& world, Body& body, const CharacterMotionParams& params)
    : world_(world),
      body_(body),
      capsule_(*static_cast<const btConvexShape*>(body.object->getCollisionShape())),
      params_(params),
      minGroundY_(std::cos(glm::radians(std::clamp(params.slopeLimit, 0.0f, 90.0f)))) {
    btVector3 lo, hi;
    capsule_.getAabb(btTransform::getIdentity(), lo, hi);
    // Distance from the capsule's centre down to its lowest point.
    footDrop_ = -lo.y();
}

CharacterMotion::Hit CharacterMotion::Sweep(glm::vec3 from, glm::vec3 delta) const {
    Hit hit;
    // Too short to have a direction, which the callback needs to normalize; it counts as a miss.
    if (glm::length(delta) < kTiny) return hit;
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    const btTransform end(btQuaternion::getIdentity(), ToBt(from + delta));
    SweepCallback callback(body_, start.getOrigin(), end.getOrigin());
    world_.convexSweepTest(&capsule_, start, end, callback);
    if (!callback.hasHit()) return hit;
    hit.hit = true;
    hit.fraction = callback.m_closestHitFraction;
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.point = ToGlm(callback.m_hitPointWorld);
    return hit;
}

namespace {
class ProbeCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    ProbeCallback(const Body& self, const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_);
    }

private:
    const Body& self_;
};
}  // namespace

CharacterMotion::Hit CharacterMotion::Ray(glm::vec3 from, glm::vec3 to) const {
    ProbeCallback callback(body_, ToBt(from), ToBt(to));
    world_.rayTest(ToBt(from), ToBt(to), callback);
    Hit hit;
    if (!callback.hasHit()) return hit;
    hit.hit = true;
    hit.fraction = callback.m_closestHitFraction;
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.point = ToGlm(callback.m_hitPointWorld);
    return hit;
}

// The round foot meets a ledge's edge with a slanted normal that looks like a wall, so a ray just
// beyond the contact checks the surface on top. With the foot at 0 and a step offset of 0.3, the
// highest top is 0.3 and the ray runs from 0.35 down to -0.05.
bool CharacterMotion::IsStepEdge(glm::vec3 centre, const Hit& contact, float highestTop) const {
    glm::vec2 outward(contact.point.x - centre.x, contact.point.z - centre.z);
    // A contact straight below gives no outward direction. A highest top of minus infinity, used
    // when there was no lift, fails here as well.
    if (glm::length(outward) < kTiny || contact.point.y > highestTop) return false;
    outward = glm::normalize(outward) * 0.02f;  // just past the edge, over the step's top
    const glm::vec3 probe(contact.point.x + outward.x, highestTop + 0.05f, contact.point.z + outward.y);
    const Hit top = Ray(probe, probe - glm::vec3(0.0f, params_.stepOffset + 0.1f, 0.0f));
    return top.hit && top.normal.y >= minGroundY_ && top.point.y <= highestTop;
}

glm::vec3 CharacterMotion::Move(glm::vec3 from, glm::vec3 motion, unsigned& flags) {
    const bool sideways = glm::length(glm::vec2(motion.x, motion.z)) > kTiny;
    // Steps are climbed only from the ground, while moving sideways and not rising, so a jump gets
    // no extra lift.
    const float lift = params_.wasGrounded && sideways && motion.y <= 0.0f ? std::max(params_.stepOffset, 0.0f) : 0.0f;
    flags = kCollidedNone;
    glm::vec3 end = MoveOnce(from, motion, lift, flags);
    // A lift that ends off walkable ground (a steep slope, a ledge too high) is not a step.
    if (lift > 0.0f && !(flags & kCollidedBelow)) {
        // The second try starts again from the same position, so the flags of the first must not
        // leak into it.
        flags = kCollidedNone;
        end = MoveOnce(from, motion, 0.0f, flags);
    }
    return Depenetrate(end);
}

glm::vec3 CharacterMotion::MoveOnce(glm::vec3 from, glm::vec3 motion, float lift, unsigned& flags) const {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::vec3 pos = from;
    const float rise = lift + std::max(motion.y, 0.0f);
    float risen = 0.0f;
    if (rise > 0.0f) {
        const Hit hit = Sweep(pos, up * rise);
        // Stops a skin width short of the ceiling: a rise of 0.3 hit at fraction 0.5 with a skin
        // of 0.02 gives 0.13.
        risen = hit.hit ? std::max(hit.fraction * rise - params_.skinWidth, 0.0f) : rise;
        // Only the motion's own rise reports a ceiling; a lift that bumps one stays silent.
        if (hit.hit && motion.y > 0.0f) flags |= kCollidedAbove;
        pos.y += risen;
    }
    pos = Slide(pos, glm::vec3(motion.x, 0.0f, motion.z), false, 0.0f, flags);
    // Down by what the lift added (at most what it got) and by the motion's own fall.
    const float fall = std::min(lift, risen) + std::max(-motion.y, 0.0f);
    // The height of the foot at the start plus the lift; anything higher is no step.
    const float highestTop = lift > 0.0f ? from.y - footDrop_ + lift : -std::numeric_limits<float>::infinity();
    if (fall > 0.0f) pos = Slide(pos, -up * fall, true, highestTop, flags);
    return pos;
}

// Collide and slide: moves along `motion` until something blocks, then along the blocking
// surface with what is left. Steep surfaces are walls: the capsule slides along them
// horizontally (sideways) or down them (downward) but never climbs them. Each sweep reaches a
// skin width further than the move, so a surface the capsule rests against counts as touched.
glm::vec3 CharacterMotion::Slide(glm::vec3 pos, glm::vec3 motion, bool downward, float highestTop, unsigned& flags) const {
    const glm::vec3 original = motion;
    const float skin = params_.skinWidth;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(motion);
        if (length < kTiny) break;
        const glm::vec3 direction = motion / length;
        const Hit hit = Sweep(pos, direction * (length + skin));
        if (!hit.hit) {
            pos += motion;
            break;
        }
        // A length of 0.1 with a skin of 0.02 sweeps 0.12, and a hit at fraction 0.5 travels 0.04.
        // A surface nearer than the skin gives 0, so the capsule is never moved backwards.
        const float travelled = std::clamp(hit.fraction * (length + skin) - skin, 0.0f, length);
        pos += direction * travelled;
        const bool walkable = hit.normal.y >= minGroundY_;
        // Ending here, instead of sliding on, keeps gravity from dragging a standing capsule down
        // walkable slopes.
        if (downward && (walkable || IsStepEdge(pos, hit, highestTop))) {
            flags |= kCollidedBelow;
            break;
        }
        glm::vec3 normal = hit.normal;
        if (!walkable) {
            // With a 45 degree limit, a normal with Y of -0.8 is a ceiling and one of -0.5 is a
            // side.
            flags |= hit.normal.y < -minGroundY_ ? kCollidedAbove : kCollidedSides;
            if (!downward) {
                // Flattening the normal turns a steep slope into an upright wall, so sideways
                // motion cannot climb it. A flat ceiling has no horizontal part left, and the
                // slide ends.
                normal.y = 0.0f;
                if (glm::length(normal) < kTiny) break;
                normal = glm::normalize(normal);
            }
        }
        const glm::vec3 left = direction * (length - travelled);
        // Removes the part that points into the surface: (0.1, 0, 0.1) against a wall with normal
        // (-1, 0, 0) becomes (0, 0, 0.1).
        motion = left - normal * glm::dot(left, normal);
        // In a corner the second surface can turn the motion back on itself; stopping there avoids
        // jitter.
        if (glm::dot(motion, original) <= 0.0f) break;
    }
    return pos;
}

glm::vec3 CharacterMotion::Depenetrate(glm::vec3 pos) const {
    btCollisionObject& self = *body_.object;
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        // The contact test reads the pose from the object itself, so it is moved to each candidate
        // position. It may be left away from the final one, and the caller has to sync it
        // afterwards.
        self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
        DeepestContact contact(body_);
        const_cast<btCollisionWorld&>(world_).contactTest(&self, contact);
        if (!contact.found()) break;
        // Each pass resolves only the deepest overlap, then tests again, as one push may cause or
        // clear others. The small extra separates the surfaces: a depth of 0.03 moves the capsule
        // 0.0301.
        pos += contact.normal() * (contact.depth() + 1e-4f);
    }
    return pos;
}

}  // namespace engine::detail
