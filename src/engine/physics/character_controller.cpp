/*
 * Turns the component's settings into a capsule and carries out moves requested by code. Move
 * brings the body up to date, lets the motion solver find where the capsule ends, then writes that
 * back to the transform and body. The collision flags of one Move feed the next, because being
 * grounded decides whether steps may be climbed.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/detail/body.h"
#include "engine/physics/detail/character_motion.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Radius and half cylinder of the upright capsule after scaling.
std::pair<float, float> ScaledCapsule(float radius, float height, glm::vec3 scale) {
    const float r = std::max(radius * std::max(scale.x, scale.z), 1e-4f);
    // The height includes both round caps, so radius 0.5 and height 2 leave a half cylinder of
    // 0.5. A height below twice the radius gives 0, which is a sphere.
    return {r, std::max(0.5f * height * scale.y - r, 0.0f)};
}

}  // namespace

void CharacterController::SetCenter(glm::vec3 value) {
    center_ = value;
    ShapeChanged();
}

void CharacterController::SetRadius(float value) {
    // Written as a negation so that NaN is refused too.
    if (!(value > 0.0f)) {
        Debug::LogError("---- Physics: the radius of the CharacterController on '" + name() + "' must be positive");
        return;
    }
    radius_ = value;
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    height_ = std::max(value, 0.0f);
    ShapeChanged();
}

unsigned CharacterController::Move(glm::vec3 motion) {
    detail::ColliderSlot* own = slot();
    if (!own || !own->body || !PhysicsWorld::instance) {
        Debug::LogWarning("---- Physics: CharacterController.Move called on the inactive controller of '" + name() + "'");
        return kCollidedNone;
    }
    // The old flags stay, so a grounded controller remains grounded through a skipped motion.
    if (glm::length(motion) < minMoveDistance) {
        velocity_ = glm::vec3(0.0f);
        return flags_;
    }
    detail::PhysicsScene& scene = PhysicsWorld::instance->scene();
    detail::Body& body = *own->body;
    scene.SyncBody(body);  // a pose set by code since the last step counts

    // The solver works on the capsule's centre, so the turned offset is added before the move and
    // taken off after it.
    const glm::vec3 offset = transform()->rotation() * own->shape.offset;
    const glm::vec3 start = transform()->position() + offset;
    // Reads the previous Move's flags, so it has to come before the solver overwrites them.
    detail::CharacterMotionParams params{slopeLimit, stepOffset, std::max(skinWidth, 0.0f), isGrounded()};
    detail::CharacterMotion motionSolver(scene.world(), body, params);
    const glm::vec3 end = motionSolver.Move(start, motion, flags_);

    transform()->SetPosition(end - offset);
    // The solver moves the collision object itself while testing overlaps, so the body is synced
    // again from the final pose.
    scene.SyncBody(body);
    velocity_ = Time::deltaTime > 0.0f ? (end - start) / Time::deltaTime : glm::vec3(0.0f);
    return flags_;
}

detail::ShapeBuild CharacterController::BuildShape(glm::vec3 scale) const {
    const auto [r, half] = ScaledCapsule(radius_, height_, scale);
    detail::ShapeBuild build;
    // Bullet's capsule height is the cylinder alone, without the caps.
    build.shape = std::make_unique<btCapsuleShape>(r, 2.0f * half);
    build.offset = center_ * scale;
    return build;
}

void CharacterController::AppendWorldTriangles(TriangleMesh& out) const {
    const glm::vec3 scale = glm::abs(transform()->lossyScale());
    const auto [r, half] = ScaledCapsule(radius_, height_, scale);
    const glm::vec3 centre = transform()->position() + transform()->rotation() * (center_ * scale);
    detail::AppendCapsule(out, glm::translate(glm::mat4(1.0f), centre), 1, r, half);
}

}  // namespace engine
