/*
 * Turns box, sphere and capsule settings into Bullet shapes and into world triangles. Setters
 * store a value and report it through ShapeChanged; BuildShape makes the shape from the scale it
 * is given and returns the scaled center as an offset. AppendWorldTriangles reads the scale from
 * the transform instead, and sizes its triangles by the same scaling rules.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/log.h"
#include "engine/physics/detail/bt_convert.h"
#include "engine/physics/detail/shape_build.h"
#include "engine/physics/detail/shape_geometry.h"

namespace engine {
namespace {

// Floor for half extents and radii, so a scale of 0 on an axis still gives Bullet a shape with
// some thickness.
constexpr float kMinExtent = 1e-4f;

// Refuses a size that is not positive: an error line naming the object, the old value stays.
bool Positive(const Collider& c, const char* what, float value) {
    // A NaN radius or height fails this comparison as well and is refused.
    if (value > 0.0f) return true;
    Debug::LogError("---- Physics: " + std::string(what) + " of the collider on '" + c.name() + "' must be positive; got " +
                    std::to_string(value));
    return false;
}

float MaxOfOthers(glm::vec3 scale, int axis) {
    // The modulo wraps around the axes: for axis 1 it compares the scales of axes 2 and 0.
    return std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
}

// The capsule's radius and half cylinder length after scaling, along `axis`.
std::pair<float, float> ScaledCapsule(float radius, float height, int axis, glm::vec3 scale) {
    // Radius 0.5 and height 2 along Y with scale (2, 3, 1) give r = 0.5 * 2 = 1 and half = 0.5 * 2
    // * 3 - 1 = 2, so the capsule measures 2 * (2 + 1) = 6 end to end.
    const float r = std::max(radius * MaxOfOthers(scale, axis), kMinExtent);
    // The caps use up r at each end. When they need more than the height, the clamp leaves a plain
    // sphere of radius r.
    const float half = std::max(0.5f * height * scale[axis] - r, 0.0f);
    return {r, half};
}

}  // namespace

// [SECTION] box

void BoxCollider::SetCenter(glm::vec3 value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 value) {
    // Testing the smallest component covers all three, and it is the one the error line reports.
    if (!Positive(*this, "size", std::min({value.x, value.y, value.z}))) return;
    size_ = value;
    ShapeChanged();
}

detail::ShapeBuild BoxCollider::BuildShape(glm::vec3 scale) const {
    detail::ShapeBuild build;
    // btBoxShape takes half extents, hence the 0.5: size 1 at scale 2 becomes 1 on each side of
    // the center.
    build.shape = std::make_unique<btBoxShape>(detail::ToBt(glm::max(0.5f * size_ * scale, glm::vec3(kMinExtent))));
    build.offset = center_ * scale;
    return build;
}

void BoxCollider::AppendWorldTriangles(TriangleMesh& out) const {
    // A mirrored object has negative scale, but extents need its magnitude.
    const glm::vec3 scale = glm::abs(transform()->lossyScale());
    detail::AppendBox(out, detail::ShapeFrame(*transform(), center_ * scale), 0.5f * size_ * scale);
}

// [SECTION] sphere

void SphereCollider::SetCenter(glm::vec3 value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    if (!Positive(*this, "radius", value)) return;
    radius_ = value;
    ShapeChanged();
}

detail::ShapeBuild SphereCollider::BuildShape(glm::vec3 scale) const {
    detail::ShapeBuild build;
    // A sphere cannot stretch, so one factor serves all axes: radius 0.5 with scale (1, 4, 2)
    // becomes 2.
    build.shape = std::make_unique<btSphereShape>(std::max(radius_ * std::max({scale.x, scale.y, scale.z}), kMinExtent));
    build.offset = center_ * scale;
    return build;
}

void SphereCollider::AppendWorldTriangles(TriangleMesh& out) const {
    const glm::vec3 scale = glm::abs(transform()->lossyScale());
    const float r = radius_ * std::max({scale.x, scale.y, scale.z});
    // A sphere is a capsule with no cylinder between its caps, so the axis passed here does not
    // affect its size.
    detail::AppendCapsule(out, detail::ShapeFrame(*transform(), center_ * scale), 1, r, 0.0f);
}

// [SECTION] capsule

void CapsuleCollider::SetCenter(glm::vec3 value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    if (!Positive(*this, "radius", value)) return;
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    if (!Positive(*this, "height", value)) return;
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction value) {
    direction_ = value;
    ShapeChanged();
}

detail::ShapeBuild CapsuleCollider::BuildShape(glm::vec3 scale) const {
    const auto [r, half] = ScaledCapsule(radius_, height_, direction_, scale);
    detail::ShapeBuild build;
    // Bullet has a capsule class for each axis. Their height argument is the cylinder without the
    // caps, which is twice `half`.
    if (direction_ == XAxis) build.shape = std::make_unique<btCapsuleShapeX>(r, 2.0f * half);
    else if (direction_ == ZAxis) build.shape = std::make_unique<btCapsuleShapeZ>(r, 2.0f * half);
    else build.shape = std::make_unique<btCapsuleShape>(r, 2.0f * half);
    build.offset = center_ * scale;
    return build;
}

void CapsuleCollider::AppendWorldTriangles(TriangleMesh& out) const {
    const glm::vec3 scale = glm::abs(transform()->lossyScale());
    const auto [r, half] = ScaledCapsule(radius_, height_, direction_, scale);
    detail::AppendCapsule(out, detail::ShapeFrame(*transform(), center_ * scale), direction_, r, half);
}

}  // namespace engine
