// The sweeps behind CharacterController::Move: lift for steps, slide along walls, settle on the
// ground, push out of anything that moved into the capsule.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace engine::detail {

struct Body;

struct CharacterMotionParams {
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    bool wasGrounded = false;  // steps are climbed only from the ground
};

class CharacterMotion {
public:
    // `body` is the controller's capsule; its shape is swept. Reads the world, moves nothing but
    // the capsule's collision object (left at the end position).
    CharacterMotion(const btCollisionWorld& world, Body& body, const CharacterMotionParams& params);

    // The capsule's centre after trying to move it from `from` by `motion`; `flags` gets the
    // CollisionFlags met.
    glm::vec3 Move(glm::vec3 from, glm::vec3 motion, unsigned& flags);

private:
    struct Hit {
        bool hit = false;
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
    };
    Hit Sweep(glm::vec3 from, glm::vec3 delta) const;
    Hit Ray(glm::vec3 from, glm::vec3 to) const;
    // Whether a steep contact met while settling after a lift is the edge of a step: the
    // surface just beyond it is walkable and no higher than `highestTop`.
    bool IsStepEdge(glm::vec3 centre, const Hit& contact, float highestTop) const;
    glm::vec3 MoveOnce(glm::vec3 from, glm::vec3 motion, float lift, unsigned& flags) const;
    // highestTop: while settling after a lift, the highest step top that counts as ground.
    glm::vec3 Slide(glm::vec3 pos, glm::vec3 motion, bool downward, float highestTop, unsigned& flags) const;
    glm::vec3 Depenetrate(glm::vec3 pos) const;

    const btCollisionWorld& world_;
    Body& body_;
    const btConvexShape& capsule_;
    CharacterMotionParams params_;
    float minGroundY_;  // cosine of the slope limit
    float footDrop_;    // from the capsule's centre down to its lowest point
};

}  // namespace engine::detail
