/*
 * Checks the arguments of ray and sphere queries, packs them into a detail::RayQuery and hands
 * that to the scene of the live PhysicsWorld. Both Raycast overloads and RaycastAll go through
 * Cast, while SphereCast calls MakeQuery itself. Without a world, queries come back empty. Gravity
 * is stored here and pushed to the scene, so it can be read and set while no world exists.
 */
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Takes the place of an infinite length, which would give NaN when multiplied by a zero direction
// component.
constexpr float kMaxRayLength = 1e6f;
glm::vec3 gGravity(0.0f, -9.81f, 0.0f);

detail::PhysicsScene* SceneFor(const char* query) {
    if (PhysicsWorld::instance) return &PhysicsWorld::instance->scene();
    // One flag serves every caller, so just the first query made without a world is logged, and
    // the rest return null silently.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Debug::LogError(std::string("---- Physics: ") + query + " without a PhysicsWorld finds nothing");
    }
    return nullptr;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// False for a query that can find nothing (no world, a zero or broken direction or length).
bool MakeQuery(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
               detail::RayQuery& query) {
    // A NaN or infinite component makes the length non-finite, so this one value covers the whole
    // direction. A component such as 1e20 is refused too, because its square overflows a float.
    const float length = glm::length(direction);
    if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || !(maxDistance > 0.0f)) return false;
    query.origin = origin;
    // With a unit direction, distances are in scene units: direction (0, 0, 5) with maxDistance 10
    // reaches 10 units, not 50.
    query.direction = direction / length;
    query.maxDistance = std::min(maxDistance, kMaxRayLength);
    query.layerMask = layerMask;
    // Ignore matches neither test and gives false; the global flag counts for UseGlobal alone.
    query.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return true;
}

std::vector<RaycastHit> Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, bool all) {
    detail::PhysicsScene* scene = SceneFor("Raycast");
    detail::RayQuery query;
    if (!scene || !MakeQuery(origin, direction, maxDistance, layerMask, triggers, query)) return {};
    query.all = all;
    return scene->Raycast(query);
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

glm::vec3 Physics::gravity() { return gGravity; }

void Physics::SetGravity(glm::vec3 value) {
    gGravity = value;
    if (PhysicsWorld::instance) PhysicsWorld::instance->scene().SetGravity(value);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits = Cast(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return false;
    // Written on a hit only, so after a miss the caller's `hit` keeps its old contents.
    hit = std::move(hits.front());
    return true;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return !Cast(origin, direction, maxDistance, layerMask, triggers, false).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, true);
}

bool Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    detail::PhysicsScene* scene = SceneFor("SphereCast");
    detail::RayQuery query;
    // The negated comparison also refuses a NaN radius, and isfinite refuses an infinite one.
    if (!scene || !(radius > 0.0f) || !std::isfinite(radius) || !MakeQuery(origin, direction, maxDistance, layerMask, triggers, query)) return false;
    return scene->SphereCast(query, radius, hit);
}

void Physics::SyncTransforms() {
    if (detail::PhysicsScene* scene = SceneFor("SyncTransforms")) scene->SyncTransforms();
}

}  // namespace engine
