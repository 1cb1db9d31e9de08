// A Bullet shape built for one collider, with everything it points into.
#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>
#include <glm/glm.hpp>

namespace engine::detail {

// Members are declared so that what is read is destroyed after what reads it.
struct ShapeBuild {
    std::shared_ptr<const void> data;               // triangles or heights Bullet reads in place
    std::unique_ptr<btStridingMeshInterface> mesh;  // triangle view of `data`
    std::unique_ptr<btCollisionShape> base;         // the unscaled shape `shape` wraps, if any
    std::unique_ptr<btCollisionShape> shape;        // null: the collider has nothing to collide with
    glm::vec3 offset{0.0f};  // shape origin from the object's origin, object axes, scale applied
    bool concave = false;    // triangle meshes and terrains: never part of a dynamic body
};

}  // namespace engine::detail
