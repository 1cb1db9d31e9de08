/*
 * Turns Bullet's contact manifolds into enter, stay and exit events and calls the component hooks
 * for them. Gather folds the contact points into one record per collider pair, compares those
 * pairs with the set kept from its previous call, and then replaces that set. It therefore has to
 * run once after each step: a second call on the same manifolds would find no new collision and
 * report its trigger pairs as staying. DeliverContacts works only from the finished list, visiting
 * side a of an event and then side b.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>

#include "engine/physics/character_controller.h"
#include "engine/physics/detail/body.h"
#include "engine/physics/detail/bt_convert.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {
namespace {

// The smaller id fills the upper 32 bits, so (3, 7) and (7, 3) both give 3 * 2^32 + 7. Bullet may
// report the two bodies in either order from step to step, and the pair must still match its
// earlier entry.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

// For a compound the index is the child's position in members. For a lone body it is ignored,
// because there it can be a triangle number of a mesh. An index out of range gives null, and the
// caller skips the point.
ColliderSlot* SlotOfPoint(const Body& body, int childIndex) {
    if (!body.isCompound()) return body.lone();
    if (childIndex < 0 || childIndex >= static_cast<int>(body.members.size())) return nullptr;
    return body.members[childIndex];
}

// The linear velocity only; spin is not included. Static, group and trigger bodies report zero
// even when they follow a moving Rigidbody.
glm::vec3 BodyVelocity(const Body& body) {
    if (body.kind == BodyKind::Rigid) return ToGlm(body.rigid()->getLinearVelocity());
    if (body.kind == BodyKind::Character) return static_cast<CharacterController*>(body.lone()->collider)->velocity();
    return glm::vec3(0.0f);
}

// The pair as found in this step, with the contacts needed if it is new.
struct Found {
    ContactEvent event;
    bool trigger = false;
};

}  // namespace

std::vector<ContactEvent> ContactTracker::Gather(btDispatcher& dispatcher) {
    std::unordered_map<std::uint64_t, Found> found;
    // The map has no fixed order, so the keys are also listed as they are found to give the events
    // theirs.
    std::vector<std::uint64_t> order;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const Body* body0 = BodyOf(manifold->getBody0());
        const Body* body1 = BodyOf(manifold->getBody1());
        if (!body0 || !body1) continue;
        const bool trigger = body0->kind == BodyKind::Trigger || body1->kind == BodyKind::Trigger;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Triggers count real overlap only; bodies count the manifold's contact margin too,
            // so a body resting on another does not flicker in and out of contact.
            if (trigger && point.getDistance() > 0.0f) continue;
            ColliderSlot* s0 = SlotOfPoint(*body0, point.m_index0);
            ColliderSlot* s1 = SlotOfPoint(*body1, point.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            const std::uint64_t key = PairKey(s0->id, s1->id);
            // One manifold between two compounds can hold points of several collider pairs, and
            // one pair usually has several points. The first point of a pair fills in the event,
            // later ones only add contacts.
            auto [it, inserted] = found.try_emplace(key);
            const bool s0First = s0->id < s1->id;
            if (inserted) {
                order.push_back(key);
                it->second.trigger = trigger;
                ContactEvent& e = it->second.event;
                e.a = s0First ? s0->collider : s1->collider;
                e.b = s0First ? s1->collider : s0->collider;
                // The velocities must be swapped by the same test as the colliders, or
                // relativeVelocity would come out reversed.
                e.velocityA = BodyVelocity(s0First ? *body0 : *body1);
                e.velocityB = BodyVelocity(s0First ? *body1 : *body0);
            }
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            // The point is taken on b's surface: when s0 is a, b belongs to body 1, which is
            // Bullet's side B. The distance is negative where the shapes overlap.
            it->second.event.contacts.push_back({ToGlm(s0First ? point.getPositionWorldOnB() : point.getPositionWorldOnA()),
                                                 s0First ? normal : -normal, point.getDistance()});
        }
    }

    std::vector<ContactEvent> events;
    std::unordered_map<std::uint64_t, Pair> touching;
    for (std::uint64_t key : order) {
        Found& f = found[key];
        // Erasing each pair found again leaves in touching_ just the pairs that have ended, which
        // the last loop turns into exits.
        const bool wasTouching = touching_.erase(key) > 0;
        // The references are copied here because the event is moved from a few lines below.
        touching.emplace(key, Pair{f.event.a, f.event.b, f.trigger});
        if (f.trigger) {
            f.event.kind = wasTouching ? ContactEvent::Kind::TriggerStay : ContactEvent::Kind::TriggerEnter;
            events.push_back(std::move(f.event));
        } else if (!wasTouching) {
            // A collision that goes on produces no event; its contacts are dropped with the
            // record.
            f.event.kind = ContactEvent::Kind::CollisionEnter;
            events.push_back(std::move(f.event));
        }
    }
    for (auto& [key, pair] : touching_) {
        // Exit events carry no contacts and zero velocities, as there is no manifold point left to
        // read.
        ContactEvent exit;
        exit.kind = pair.trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionExit;
        exit.a = pair.a;
        exit.b = pair.b;
        events.push_back(std::move(exit));
    }
    touching_.swap(touching);
    return events;
}

namespace {

// The receiver's object, then its Rigidbody's object when that is another one.
template <class Fn>
void ForEachReceiver(Collider& collider, Fn&& fn) {
    GameObject* own = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    // A Rigidbody on the collider's own object leaves the second entry null, so that object's
    // hooks run once, not twice.
    GameObject* objects[2] = {own, body && body->gameObject() != own ? body->gameObject() : nullptr};
    for (GameObject* go : objects) {
        if (!go) continue;
        const auto& components = go->components();
        const size_t count = components.size();  // hooks may add components; those wait
        for (size_t i = 0; i < count; ++i) {
            Component* c = components[i].get();
            if (!c->destroyPending()) fn(*c);
        }
    }
}

// Contacts and velocities are stored as a sees them, so b's copy is mirrored. With a moving at (2,
// 0, 0) and b at rest, a is told (-2, 0, 0) and b (2, 0, 0): the other's velocity minus the
// receiver's. The flipped normals then point toward b.
Collision CollisionFor(const ContactEvent& e, bool forA) {
    Collider* other = forA ? e.b.get() : e.a.get();
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.relativeVelocity = forA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    collision.contacts = e.contacts;
    if (!forA) {
        for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
    }
    return collision;
}

void Deliver(const ContactEvent& e, Collider& receiver, Collider& other, bool forA) {
    using Kind = ContactEvent::Kind;
    switch (e.kind) {
        case Kind::TriggerEnter: ForEachReceiver(receiver, [&](Component& c) { c.OnTriggerEnter(&other); }); break;
        case Kind::TriggerStay: ForEachReceiver(receiver, [&](Component& c) { c.OnTriggerStay(&other); }); break;
        case Kind::TriggerExit: ForEachReceiver(receiver, [&](Component& c) { c.OnTriggerExit(&other); }); break;
        case Kind::CollisionEnter: {
            // Built once per side and shared by the receivers, which get it as const.
            const Collision collision = CollisionFor(e, forA);
            ForEachReceiver(receiver, [&](Component& c) { c.OnCollisionEnter(collision); });
            break;
        }
        case Kind::CollisionExit: {
            const Collision collision = CollisionFor(e, forA);
            ForEachReceiver(receiver, [&](Component& c) { c.OnCollisionExit(collision); });
            break;
        }
    }
}

}  // namespace

void DeliverContacts(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        if (!e.a || !e.b) continue;
        Deliver(e, *e.a, *e.b, true);
        // Tested again because a hook that just ran for a may have destroyed either collider.
        if (e.a && e.b) Deliver(e, *e.b, *e.a, false);
    }
}

}  // namespace engine::detail
