// Contacts between colliders, step by step: which pairs touch now, which began and which ended.
// Pairs are read from Bullet's contact manifolds after a step and turned into events; the events
// are delivered afterwards, so hooks never run inside Bullet.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"

namespace engine::detail {

struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    Kind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    std::vector<ContactPoint> contacts;  // seen from a: normals point toward a
    glm::vec3 velocityA{0.0f};
    glm::vec3 velocityB{0.0f};
};

class ContactTracker {
public:
    // The events of the step just taken, in the order pairs were found; exits last.
    std::vector<ContactEvent> Gather(btDispatcher& dispatcher);
    // Forgets every pair without events (the world is going away).
    void Clear() { touching_.clear(); }

private:
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
    };
    std::unordered_map<std::uint64_t, Pair> touching_;
};

// Calls the hooks of every receiver of each event (see collider.h). Events whose colliders are
// gone by then are dropped.
void DeliverContacts(const std::vector<ContactEvent>& events);

}  // namespace engine::detail
