// Box, sphere and capsule colliders. Sizes are in the object's local units; the object's lossy
// scale applies on top (spheres and capsule radii take the largest scale of their axes).
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    glm::vec3 size() const { return size_; }
    void SetCenter(glm::vec3 value);
    void SetSize(glm::vec3 value);  // [Limit: each > 0]

    void AppendWorldTriangles(TriangleMesh& out) const override;

private:
    detail::ShapeBuild BuildShape(glm::vec3 scale) const override;
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(glm::vec3 value);
    void SetRadius(float value);  // [Limit: > 0]

    void AppendWorldTriangles(TriangleMesh& out) const override;

private:
    detail::ShapeBuild BuildShape(glm::vec3 scale) const override;
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

    glm::vec3 center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }  // end to end, caps included
    Direction direction() const { return direction_; }
    void SetCenter(glm::vec3 value);
    void SetRadius(float value);  // [Limit: > 0]
    void SetHeight(float value);  // below 2 x radius the capsule is a sphere
    void SetDirection(Direction value);

    void AppendWorldTriangles(TriangleMesh& out) const override;

private:
    detail::ShapeBuild BuildShape(glm::vec3 scale) const override;
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = YAxis;
};

}  // namespace engine
