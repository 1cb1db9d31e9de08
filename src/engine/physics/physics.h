// Scene queries and global settings of physics. Queries see colliders where the last fixed step
// (or SyncTransforms) left them, and colliders enabled since at their pose of that moment.
#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, facing the ray's origin
    float distance = 0.0f;   // from the ray's origin, scene units
    Ref<Collider> collider;  // checked: reads null once the collider is gone

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether queries with QueryTriggerInteraction::UseGlobal hit trigger colliders.
    static inline bool queriesHitTriggers = true;

    static glm::vec3 gravity();  // units/s^2; default (0, -9.81, 0)
    static void SetGravity(glm::vec3 value);

    // The nearest collider on a layer in `layerMask` along the ray, up to maxDistance (scene
    // units; infinity is capped at 1e6). A zero direction hits nothing. Rays that start inside a
    // collider do not hit it.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, each once (its nearest hit), nearest first.
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest collider a sphere of `radius` meets on its way from `origin` along `direction`,
    // up to maxDistance: hit.distance is how far its centre got, hit.point where it touched.
    // A collider the sphere already overlaps at `origin` is not met.
    static bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Moves every collider to its object's current pose now, instead of at the next fixed step.
    static void SyncTransforms();
};

}  // namespace engine
