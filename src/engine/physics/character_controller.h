// An upright capsule moved by code: Move slides it along walls, lets it climb slopes up to
// slopeLimit and steps up to stepOffset, and reports what it touched. It is a collider (rays hit
// it, triggers see it) but physics never moves it; it pushes dynamic bodies aside.
//
// The capsule stays upright whatever the object's rotation; radius takes the larger of the
// object's X and Z scale, height its Y scale. isGrounded needs a downward part in the last
// motion, as gravity applied by the caller gives.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

enum CollisionFlags : unsigned {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

class CharacterController : public Collider {
public:
    float slopeLimit = 45.0f;       // degrees; steeper ground is a wall
    float stepOffset = 0.3f;        // scene units; ledges up to this are climbed
    float skinWidth = 0.02f;        // gap kept from other colliders, scene units
    float minMoveDistance = 0.001f;  // shorter motions are skipped

    glm::vec3 center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetCenter(glm::vec3 value);
    void SetRadius(float value);  // [Limit: > 0]
    void SetHeight(float value);

    // Moves by `motion` (scene units, world axes) as far as the scene allows. Logged and
    // ignored while the controller is not in physics (disabled, inactive, no PhysicsWorld).
    unsigned Move(glm::vec3 motion);

    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    unsigned collisionFlags() const { return flags_; }
    // The last Move's actual displacement over the delta time of its frame or fixed step.
    glm::vec3 velocity() const { return velocity_; }

    void AppendWorldTriangles(TriangleMesh& out) const override;

private:
    detail::ShapeBuild BuildShape(glm::vec3 scale) const override;

    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    unsigned flags_ = kCollidedNone;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
