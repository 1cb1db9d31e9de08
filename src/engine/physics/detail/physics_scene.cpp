// Index: [SECTION] set-up · membership · bodies · compounds · stepping · queries
#include "engine/physics/detail/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider_group.h"
#include "engine/physics/detail/bt_convert.h"
#include "engine/physics/mesh_colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {
namespace {

// Constant-time removal that does not keep the order: taking index 1 from [A, B, C, D] gives [A,
// D, C], and D's index becomes 1. The item is destroyed by pop_back, so the caller's reference is
// dead afterwards.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T& item) {
    const size_t i = item.index;
    if (i != list.size() - 1) {
        std::swap(list[i], list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

// The tolerance grows with the scale: at 100 a difference of about 0.001 still counts as the same,
// and the small constant covers an axis scaled to zero. Without it, rounding in a recomputed world
// scale would rebuild shapes for nothing.
bool SameScale(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x <= 1e-5f * std::abs(a.x) + 1e-7f && d.y <= 1e-5f * std::abs(a.y) + 1e-7f &&
           d.z <= 1e-5f * std::abs(a.z) + 1e-7f;
}

// The limits are on squared lengths, so 1e-10 means 1e-5 units. Rotations are compared by
// difference and by sum because q and -q are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    return (a.getRotation() - b.getRotation()).length2() < 1e-10f || (a.getRotation() + b.getRotation()).length2() < 1e-10f;
}

// The nearest Rigidbody, CharacterController or ColliderGroup in physics on the collider's object
// or a parent.
template <class T>
T* Nearest(const Collider& c) {
    // The collider's own object is searched first, then each parent in turn. Disabled components
    // and those about to be destroyed are passed over, so an outer one can take their place.
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            auto* found = dynamic_cast<T*>(component.get());
            if (found && found->isActiveAndEnabled() && !found->destroyPending()) return found;
        }
    }
    return nullptr;
}

btTransform SlotWorldPose(const ColliderSlot& slot) {
    const Transform* t = slot.transform;
    const glm::quat rotation = t->rotation();
    return ToBt(t->position() + rotation * slot.shape.offset, rotation);
}

// The volume of the bounding box, not of the shape: a ball of radius 0.5 counts as 1, not 0.52. It
// serves as a weight for the centre of mass, and the lower bound keeps a flat shape from weighing
// nothing.
float ShapeVolume(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    return std::max(d.x() * d.y() * d.z(), 1e-6f);
}

}  // namespace

// [SECTION] set-up

namespace {
// Bullet's pools are filled in at start (4096 manifolds and algorithms each, 4.4 MB resident); a
// level's contacts fit in far fewer, and past the pool Bullet allocates on the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}
}  // namespace

// Each object is handed raw pointers to the ones before it. Members are initialised in the order
// the class declares them, so that declaration order has to match this one.
PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    world_->setForceUpdateAllAabbs(false);  // static bodies are updated when they move
    world_->setGravity(ToBt(Physics::gravity()));
}

// Clears the components' back pointers first, so that a later Remove call on one of them returns
// at once. Objects leave the world before they are freed, and the bodies go before the slots
// because their collision objects point at shapes the slots own.
PhysicsScene::~PhysicsScene() {
    for (auto& slot : slots_) slot->collider->slot_ = nullptr;
    for (auto& body : bodies_) {
        if (body->kind == BodyKind::Rigid) body->rigidbody->body_ = nullptr;
        if (body->kind == BodyKind::Group) body->group->body_ = nullptr;
        RemoveFromWorld(*body);
    }
    bodies_.clear();
    slots_.clear();
    world_.reset();
}

// Decides which pairs Bullet tests at all. Colliders under the same Rigidbody or
// CharacterController never meet each other. A trigger pair needs one side that moves, and any
// other pair needs a dynamic body. A character against static scenery therefore makes no pair
// here, and neither does a kinematic body against a wall.
bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const Body* x = BodyOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const Body* y = BodyOf(static_cast<btCollisionObject*>(b->m_clientObject));
    if (!x || !y || x->members.empty() || y->members.empty()) return false;
    if (x->owner && x->owner == y->owner) return false;
    if (x->kind == BodyKind::Trigger || y->kind == BodyKind::Trigger) return x->moving || y->moving;
    return x->dynamic || y->dynamic;
}

void PhysicsScene::SetGravity(glm::vec3 gravity) {
    world_->setGravity(ToBt(gravity));
    for (auto& body : bodies_) {
        if (body->kind == BodyKind::Rigid && body->dynamic && body->rigidbody->useGravity()) body->rigid()->activate(true);
    }
}

// [SECTION] membership

void PhysicsScene::AddCollider(Collider& collider) {
    // A second call for a collider already in physics does nothing; the other Add functions hold
    // to the same rule.
    if (collider.slot_) return;
    auto owned = std::make_unique<ColliderSlot>();
    ColliderSlot& slot = *owned;
    slot.collider = &collider;
    slot.transform = collider.transform();
    slot.id = nextSlotId_++;
    slot.index = slots_.size();
    slots_.push_back(std::move(owned));
    hierarchies_.Join(slot);
    collider.slot_ = &slot;
    // The shape has to exist before Place, which chooses the body by whether the shape is missing
    // or concave.
    BuildSlotShape(slot);
    Place(slot);
    // A new controller can become the owner of colliders below it, so these choose their bodies
    // again. Its own slot has just been placed and is left out.
    if (dynamic_cast<CharacterController*>(&collider)) ReplaceBelow(*collider.gameObject(), &slot);
    RebuildDirtyCompounds();
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot) return;
    // Unplace needs the slot alive, and SwapRemove destroys it. The back pointer is cleared in
    // between so that ReplaceBelow does not pick up this collider again.
    Unplace(*slot);
    collider.slot_ = nullptr;
    hierarchies_.Leave(*slot);
    SwapRemove(slots_, *slot);
    if (dynamic_cast<CharacterController*>(&collider)) ReplaceBelow(*collider.gameObject(), nullptr);
    RebuildDirtyCompounds();
}

void PhysicsScene::RebuildCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot) return;
    // The slot leaves its body before the shape is replaced, since a lone body's collision object
    // points straight at the old shape.
    Unplace(*slot);
    BuildSlotShape(*slot);
    Place(*slot);
    RebuildDirtyCompounds();
}

void PhysicsScene::AddRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.body_) return;
    Body& body = NewBody(BodyKind::Rigid);
    body.rigidbody = &rigidbody;
    body.owner = &rigidbody;
    body.moving = true;
    body.frame = rigidbody.transform();
    body.compound = std::make_unique<btCompoundShape>();
    // The compound is still empty and the mass provisional. RebuildCompound sets the real shape,
    // inertia and flags before the body enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, body.compound.get());
    body.object = std::make_unique<btRigidBody>(info);
    body.object->setUserPointer(&body);
    rigidbody.body_ = &body;
    // Colliders at or below this object may so far be static, in a group, or part of a Rigidbody
    // further up. Placing them again moves them to this body if it is now the nearest.
    ReplaceBelow(*rigidbody.gameObject(), nullptr);
    // Needed even when no collider joined, because only the rebuild applies the settings and adds
    // the body to the world.
    MarkDirty(body);
    RebuildDirtyCompounds();
}

void PhysicsScene::RemoveRigidbody(Rigidbody& rigidbody) {
    Body* body = rigidbody.body_;
    if (!body) return;
    rigidbody.body_ = nullptr;
    // Detaches the members as well, so the Unplace calls inside ReplaceBelow find no body and
    // never touch the freed one.
    DeleteCompound(*body);
    ReplaceBelow(*rigidbody.gameObject(), nullptr);
    RebuildDirtyCompounds();
}

void PhysicsScene::ApplySettings(Rigidbody& rigidbody) {
    // Leaving and re-entering the world lets the pair filter see a changed kinematic flag.
    if (rigidbody.body_) RebuildCompound(*rigidbody.body_);
}

void PhysicsScene::AddGroup(ColliderGroup& group) {
    if (group.body_) return;
    Body& body = NewBody(BodyKind::Group);
    body.group = &group;
    body.frame = group.transform();
    body.object = std::make_unique<btCollisionObject>();
    body.object->setUserPointer(&body);
    // A group counts as resting scenery even while its members are animated: it is static, asleep,
    // and re-boxed only through UpdateLoneBox.
    body.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    body.object->forceActivationState(ISLAND_SLEEPING);
    group.body_ = &body;
    ReplaceBelow(*group.gameObject(), nullptr);
    MarkDirty(body);
    RebuildDirtyCompounds();
}

void PhysicsScene::RemoveGroup(ColliderGroup& group) {
    Body* body = group.body_;
    if (!body) return;
    group.body_ = nullptr;
    DeleteCompound(*body);
    // When the whole hierarchy is going, its colliders leave physics next; none is placed again.
    if (!group.gameObject()->destroyPending()) ReplaceBelow(*group.gameObject(), nullptr);
    RebuildDirtyCompounds();
}

void PhysicsScene::AdoptActiveComponents() {
    if (!Engine::instance) return;
    // Colliders wait until the Rigidbodies and groups are in, because Place looks for the nearest
    // one's body. Each is then placed once, instead of first alone and again when its parent's
    // body arrives.
    std::vector<Collider*> colliders;
    for (const auto& go : Engine::instance->objects()) {
        for (const auto& component : go->components()) {
            if (!component->isActiveAndEnabled() || component->destroyPending()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get())) AddRigidbody(*rb);
            else if (auto* group = dynamic_cast<ColliderGroup*>(component.get())) AddGroup(*group);
            else if (auto* c = dynamic_cast<Collider*>(component.get())) colliders.push_back(c);
        }
    }
    for (Collider* c : colliders) AddCollider(*c);
}

// Chooses the body for a slot that has none. A controller, a trigger and a concave shape each get
// a body of their own. Any other shape joins the compound of the nearest Rigidbody or, if nothing
// owns it, of the nearest ColliderGroup. Joining only marks the compound, so callers must run
// RebuildDirtyCompounds afterwards.
void PhysicsScene::Place(ColliderSlot& slot) {
    Collider& collider = *slot.collider;
    if (!slot.shape.shape) return;  // nothing to collide with yet (a mesh collider without mesh)
    if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
        Body& body = NewBody(BodyKind::Character);
        body.owner = controller;
        body.moving = true;
        body.members.push_back(&slot);
        slot.body = &body;
        body.frame = collider.transform();
        body.object = std::make_unique<btCollisionObject>();
        body.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        body.object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        Rigidbody* rigidbody = Nearest<Rigidbody>(collider);
        // A Rigidbody anywhere above wins over a CharacterController, even a nearer one. The
        // pointer is only compared, by the pair filter, which is why it can be untyped.
        const void* owner = rigidbody ? static_cast<const void*>(rigidbody) : Nearest<CharacterController>(collider);
        Body* compound = nullptr;
        if (!collider.isTrigger() && !slot.shape.concave) {
            // Groups are static, so a collider that follows a Rigidbody or controller must not
            // join one.
            if (rigidbody) compound = rigidbody->body_;
            else if (ColliderGroup* group = owner ? nullptr : Nearest<ColliderGroup>(collider)) compound = group->body_;
        }
        if (compound) {
            compound->members.push_back(&slot);
            slot.body = compound;
            MarkDirty(*compound);
            // The child index stays -1 until BuildCompound numbers the members.
            return;
        }
        if (!collider.isTrigger() && rigidbody && !rigidbody->isKinematic()) {
            Debug::LogWarning("---- Physics: the collider on '" + collider.name() +
                              "' is a triangle mesh or terrain; Rigidbody '" + rigidbody->name() +
                              "' cannot simulate it, so it only follows the body");
        }
        Body& body = NewBody(collider.isTrigger() ? BodyKind::Trigger : BodyKind::Static);
        body.rigidbody = rigidbody;
        body.owner = owner;
        // A collider with an owner follows it and is made kinematic; one without is static
        // scenery.
        body.moving = owner != nullptr;
        body.members.push_back(&slot);
        slot.body = &body;
        body.frame = collider.transform();
        body.object = std::make_unique<btCollisionObject>();
        int flags = body.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // Bullet still finds the contacts, which ContactTracker needs, but the solver does not
        // push anything apart.
        if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.object->setCollisionFlags(flags);
        // Resting scenery sleeps (Bullet skips pairs of two sleepers); moving bodies never do.
        body.object->forceActivationState(body.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    Body& body = *slot.body;
    slot.child = -1;
    body.object->setUserPointer(&body);
    body.object->setCollisionShape(slot.shape.shape.get());
    body.object->setWorldTransform(LonePose(body));
    // Records the pose just taken, so the next SyncLone has nothing to do unless the transform
    // changes.
    body.syncedVersion = body.frame->version();
    AddToWorld(body);
}

// A lone body is deleted along with its slot's place in it. A compound only loses the member from
// its list: the Bullet shape still refers to the child until RebuildDirtyCompounds runs, which has
// to happen before the next step or query.
void PhysicsScene::Unplace(ColliderSlot& slot) {
    Body* body = slot.body;
    if (!body) return;
    slot.body = nullptr;
    slot.child = -1;
    if (!body->isCompound()) {
        DeleteBody(*body);
        return;
    }
    std::erase(body->members, &slot);
    MarkDirty(*body);
}

// Collects the colliders on root and everything below it, takes all of them off their bodies, and
// then lets Place choose afresh. Used whenever a possible owner or group appears or goes.
// Compounds are left marked, not rebuilt.
void PhysicsScene::ReplaceBelow(GameObject& root, const ColliderSlot* except) {
    std::vector<ColliderSlot*> below;
    std::vector<const Transform*> stack{root.transform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        for (const auto& component : t->gameObject()->components()) {
            auto* c = dynamic_cast<Collider*>(component.get());
            if (c && c->slot_ && c->slot_ != except) below.push_back(c->slot_);
        }
        for (const Transform* child : t->children()) stack.push_back(child);
    }
    for (ColliderSlot* slot : below) Unplace(*slot);
    for (ColliderSlot* slot : below) Place(*slot);
}

void PhysicsScene::BuildSlotShape(ColliderSlot& slot) {
    // The scale is kept with its sign for later comparison, while the shape is built from absolute
    // values: (-2, 1, 1) gives the same shape as (2, 1, 1).
    slot.builtScale = slot.transform->lossyScale();
    slot.seenVersion = slot.transform->version();
    slot.shape = slot.collider->BuildShape(glm::abs(slot.builtScale));
}

// [SECTION] bodies

Body& PhysicsScene::NewBody(BodyKind kind) {
    // The vector holds pointers, so the returned reference stays valid as the list grows or is
    // reordered, until DeleteBody.
    auto owned = std::make_unique<Body>();
    owned->kind = kind;
    owned->index = bodies_.size();
    if (kind == BodyKind::Rigid) rigids_.push_back(owned.get());
    bodies_.push_back(std::move(owned));
    return *bodies_.back();
}

void PhysicsScene::DeleteBody(Body& body) {
    RemoveFromWorld(body);
    // A freed body left in this list would be used by the next RebuildDirtyCompounds.
    std::erase(dirtyCompounds_, &body);
    if (body.kind == BodyKind::Rigid) std::erase(rigids_, &body);
    SwapRemove(bodies_, body);
}

// The slots live on without a body; callers place them again if they are to stay in physics.
void PhysicsScene::DeleteCompound(Body& body) {
    for (ColliderSlot* slot : body.members) {
        slot->body = nullptr;
        slot->child = -1;
    }
    body.members.clear();
    DeleteBody(body);
}

void PhysicsScene::AddToWorld(Body& body) {
    if (body.inWorld) return;
    // With the minimum above the maximum no real box fits inside, so the first UpdateLoneBox after
    // entry always sets a new one.
    body.boxMin = btVector3(1, 1, 1);  // none yet: Bullet boxes the shape as it comes in
    body.boxMax = btVector3(0, 0, 0);
    // addRigidBody also gives the body the world's gravity unless its flags forbid it, so the
    // flags must be settled before this call.
    if (body.kind == BodyKind::Rigid) world_->addRigidBody(body.rigid());
    else world_->addCollisionObject(body.object.get());
    body.inWorld = true;
}

void PhysicsScene::RemoveFromWorld(Body& body) {
    if (!body.inWorld) return;
    if (body.kind == BodyKind::Rigid) world_->removeRigidBody(body.rigid());
    else world_->removeCollisionObject(body.object.get());
    body.inWorld = false;
}

// A character's capsule stays upright whatever its transform's rotation, though its offset still
// turns with the transform.
btTransform PhysicsScene::LonePose(const Body& body) const {
    const Transform* t = body.frame;
    const glm::vec3 offset = body.lone()->shape.offset;
    const glm::quat rotation = t->rotation();  // a walk up the parents: once
    return ToBt(t->position() + rotation * offset, body.kind == BodyKind::Character ? glm::quat(1, 0, 0, 0) : rotation);
}

// Bullet puts a body's origin at its centre of mass, the engine at the object's pivot. This goes
// from the pivot to the centre of mass; WriteBack goes the other way.
btTransform PhysicsScene::CompoundFramePose(const Body& body) const {
    const glm::quat rotation = body.frame->rotation();
    return ToBt(body.frame->position() + rotation * body.centerOfMass, rotation);
}

// [SECTION] compounds

void PhysicsScene::MarkDirty(Body& body) {
    // A body is queued once however many members change, so replacing ten of its colliders costs
    // one rebuild.
    if (std::find(dirtyCompounds_.begin(), dirtyCompounds_.end(), &body) == dirtyCompounds_.end()) dirtyCompounds_.push_back(&body);
}

void PhysicsScene::RebuildDirtyCompounds() {
    std::vector<Body*> dirty;
    // The list is emptied before the work starts, so a body marked during a rebuild would wait for
    // the next call and not disturb this loop.
    dirty.swap(dirtyCompounds_);
    for (Body* body : dirty) {
        if (body->kind == BodyKind::Group) RebuildGroup(*body);
        else RebuildCompound(*body);
    }
}

// relative[i] is the pose of members[i] in the body's frame, shifted here so that the centre of
// mass becomes the origin. Child i is always member i, and SlotAt and the contact tracker rely on
// that to get from a Bullet index back to a collider. The compound refers to the slots' shapes
// without owning them.
std::unique_ptr<btCompoundShape> PhysicsScene::BuildCompound(Body& body, const std::vector<btTransform>& relative, bool tree) const {
    auto compound = std::make_unique<btCompoundShape>(tree, static_cast<int>(body.members.size()));
    for (size_t i = 0; i < body.members.size(); ++i) {
        ColliderSlot& slot = *body.members[i];
        btTransform child = relative[i];
        child.setOrigin(child.getOrigin() - ToBt(body.centerOfMass));
        compound->addChildShape(child, slot.shape.shape.get());
        slot.child = static_cast<int>(i);
        // The pose just used belongs to this version; SyncChildren skips the member until it
        // changes.
        slot.childVersion = slot.transform->version();
    }
    return compound;
}

// A group's compound has no tree of its own: a few bone shapes are cheaper to test in turn than
// to keep in a tree that every pose change updates.
void PhysicsScene::RebuildGroup(Body& body) {
    RemoveFromWorld(body);
    const btTransform frameInverse = CompoundFramePose(body).inverse();
    std::vector<btTransform> relative;
    for (ColliderSlot* slot : body.members) relative.push_back(frameInverse * SlotWorldPose(*slot));
    body.compound = BuildCompound(body, relative, false);
    body.object->setCollisionShape(body.compound.get());
    body.object->setWorldTransform(CompoundFramePose(body));
    body.syncedVersion = body.frame->version();
    // An empty group stays out of the world until a collider joins and marks it dirty.
    if (!body.members.empty()) AddToWorld(body);
}

// Builds the rigid body's shape from its members, its mass properties from its settings, and
// puts it at its object's pose. Velocities survive.
void PhysicsScene::RebuildCompound(Body& body) {
    btRigidBody* rb = body.rigid();
    // Read before the mass is set and the body moved, and given back at the end if the body is
    // dynamic.
    const btVector3 linear = rb->getLinearVelocity();
    const btVector3 angular = rb->getAngularVelocity();
    // The body has to be outside while its shape and flags change, since the broadphase box and
    // the cached pairs depend on both.
    RemoveFromWorld(body);

    const Transform* frame = body.frame;
    const btTransform frameInverse = ToBt(frame->position(), frame->rotation()).inverse();
    std::vector<btTransform> relative;
    glm::vec3 weighted(0.0f);
    float total = 0.0f;
    for (ColliderSlot* slot : body.members) {
        relative.push_back(frameInverse * SlotWorldPose(*slot));
        const float volume = ShapeVolume(*slot->shape.shape);
        weighted += volume * ToGlm(relative.back().getOrigin());
        total += volume;
    }
    // The mean of the child origins weighted by box volume. A volume of 1 at x = 0 and one of 3 at
    // x = 2 give (0 + 6) / 4 = 1.5. Without members the pivot itself is used.
    body.centerOfMass = total > 0.0f ? weighted / total : glm::vec3(0.0f);

    body.compound = BuildCompound(body, relative, true);
    rb->setCollisionShape(body.compound.get());

    const Rigidbody& settings = *body.rigidbody;
    body.dynamic = !settings.isKinematic();
    const float mass = settings.mass();
    btVector3 inertia(0, 0, 0);
    if (body.dynamic) {
        // An empty compound has no extent to work from, so a solid ball stands in: 2/5 m r^2 with
        // r = 0.5 is 0.1 m.
        if (body.compound->getNumChildShapes() > 0) body.compound->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-unit ball
    }
    // Bullet takes mass 0 as immovable and sets its static flag to match, so the collision flags
    // are read only after this call.
    rb->setMassProps(body.dynamic ? mass : 0.0f, inertia);
    int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!body.dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    rb->updateInertiaTensor();
    // Drag d per second as Bullet's damping factor: (1 - f)^dt = exp(-d dt).
    rb->setDamping(1.0f - std::exp(-settings.drag()), 1.0f - std::exp(-settings.angularDrag()));
    if (settings.useGravity()) rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Entering the world with the flag set leaves the body's gravity as it was, so a value
        // from an earlier entry has to be cleared by hand.
        rb->setGravity(btVector3(0, 0, 0));
    }
    // Forced because the plain setter refuses to leave DISABLE_DEACTIVATION, which the body has if
    // it was kinematic until now. A rebuilt dynamic body starts awake.
    rb->forceActivationState(body.dynamic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    rb->setCenterOfMassTransform(CompoundFramePose(body));
    if (body.dynamic) {
        rb->setLinearVelocity(linear);
        rb->setAngularVelocity(angular);
    }
    body.syncedVersion = frame->version();
    AddToWorld(body);
}

// [SECTION] stepping

void PhysicsScene::SyncBody(Body& body) {
    if (body.kind == BodyKind::Rigid) SyncRigid(body);
    else if (body.kind == BodyKind::Group) SyncGroup(body);
    else SyncLone(body, body.frame->version());
}

void PhysicsScene::SyncLone(Body& body, unsigned version) {
    // The version stands for the pose: if it is unchanged the transform has not moved, and the
    // object is left alone.
    if (version == body.syncedVersion) return;
    body.syncedVersion = version;
    body.object->setWorldTransform(LonePose(body));
    if (body.inWorld) UpdateLoneBox(body);
}

// A resting body that is moved (a bone's collider, a group of them) gives the broadphase a box with slack and a
// new one only when its shape leaves it: re-entering Bullet's tree, and the pair search that
// follows, happen about once a second of a walk instead of every frame. Queries and contacts test
// the shape itself, so the slack changes no result. Moving bodies are boxed by Bullet each step.
void PhysicsScene::UpdateLoneBox(Body& body) {
    btCollisionObject& object = *body.object;
    if (body.moving) {
        world_->updateSingleAabb(&object);
        return;
    }
    constexpr btScalar kSlack = 2.5f;  // scene units: a walker re-boxes about once a second
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // The same margin Bullet adds to its own boxes, so contacts about to form are still paired.
    // With the default 0.02, a shape from 0 to 1 on an axis gets a box from -2.52 to 3.52. Shifted
    // by 2 it reaches 3.02 and keeps the box; shifted by 3 it reaches 4.02 and gets a new one.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const bool inside = lo.x() >= body.boxMin.x() && lo.y() >= body.boxMin.y() && lo.z() >= body.boxMin.z() &&
                        hi.x() <= body.boxMax.x() && hi.y() <= body.boxMax.y() && hi.z() <= body.boxMax.z();
    if (inside) return;
    body.boxMin = lo - btVector3(kSlack, kSlack, kSlack);
    body.boxMax = hi + btVector3(kSlack, kSlack, kSlack);
    broadphase_->setAabb(object.getBroadphaseHandle(), body.boxMin, body.boxMax, dispatcher_.get());
}

// Members on other objects than the body's may move on their own (animated children). A member
// whose transform has not changed since its pose was taken has not moved relative to the frame
// either: the frame is its own object or a parent.
bool PhysicsScene::SyncChildren(Body& body) {
    bool moved = false, haveInverse = false;
    btTransform frameInverse;
    for (ColliderSlot* slot : body.members) {
        // A collider on the frame's own object cannot move relative to it.
        if (slot->transform == body.frame) continue;
        const unsigned version = slot->transform->version();
        if (version == slot->childVersion) continue;
        slot->childVersion = version;
        // The inverse is worked out once, and only if some member has a new version.
        if (!haveInverse) {
            frameInverse = ToBt(body.frame->position(), body.frame->rotation()).inverse();
            haveInverse = true;
        }
        btTransform child = frameInverse * SlotWorldPose(*slot);
        child.setOrigin(child.getOrigin() - ToBt(body.centerOfMass));
        // When the whole body moves, its children get new versions too, but their relative poses
        // differ only by rounding. The comparison keeps that from counting as a change of shape.
        if (SamePose(child, body.compound->getChildTransform(slot->child))) continue;
        // The last argument puts off the compound's bounding box, which is recomputed once after
        // the loop. The centre of mass stays where the last rebuild put it, however the children
        // move.
        body.compound->updateChildTransform(slot->child, child, false);
        moved = true;
    }
    if (moved) body.compound->recalculateLocalAabb();
    return moved;
}

void PhysicsScene::SyncGroup(Body& body) {
    // A group outside the world has no members, and RebuildGroup takes the current pose when one
    // joins.
    if (!body.inWorld) return;
    const bool shapeMoved = SyncChildren(body);
    const unsigned version = body.frame->version();
    const bool moved = version != body.syncedVersion;
    if (moved) {
        body.syncedVersion = version;
        body.object->setWorldTransform(CompoundFramePose(body));
    }
    if (moved || shapeMoved) UpdateLoneBox(body);
}

void PhysicsScene::SyncRigid(Body& body) {
    btRigidBody* rb = body.rigid();
    // A version other than the recorded one means something besides WriteBack moved the object,
    // since WriteBack records the version it causes.
    const bool moved = body.frame->version() != body.syncedVersion;
    const bool shapeMoved = SyncChildren(body);
    if (moved) {
        body.syncedVersion = body.frame->version();
        if (body.dynamic) {
            // A jump to the new pose: the velocity is kept, and the body is woken because what it
            // rested on may no longer be under it.
            rb->setCenterOfMassTransform(CompoundFramePose(body));
            rb->activate(true);
        } else {
            rb->setWorldTransform(CompoundFramePose(body));  // Bullet derives the kinematic velocity
        }
    }
    if ((moved || shapeMoved) && body.inWorld) world_->updateSingleAabb(rb);
}

// Only hierarchies in which something moved since the last step are looked at; in them, a
// collider whose transform has a new version is checked for a scale change and follows.
void PhysicsScene::SyncTransforms() {
    RebuildDirtyCompounds();
    ++syncPass_;
    // A scale change rebuilds shapes, which may replace bodies; those come after.
    std::vector<Collider*> rescaled;
    std::vector<Body*> groups;
    hierarchies_.VisitChanged([&](ColliderSlot& slot) {
        const Transform* t = slot.transform;
        const unsigned version = t->version();
        if (version == slot.seenVersion) return;
        // Noted before the scale test, so a collider is looked at once per change whichever way it
        // is handled.
        slot.seenVersion = version;
        if (!SameScale(t->lossyScale(), slot.builtScale)) {
            rescaled.push_back(slot.collider);
            return;
        }
        Body* body = slot.body;
        if (!body || body->kind == BodyKind::Rigid) return;  // rigid bodies follow below
        if (body->kind != BodyKind::Group) SyncLone(*body, version);  // a lone body's frame is its collider's transform
        else if (body->syncedPass != syncPass_) {
            // The pass number lets a group with many moved members into the list just once.
            body->syncedPass = syncPass_;
            groups.push_back(body);
        }
    });
    // The group pointers gathered above survive this: rebuilding a collider deletes only lone
    // bodies, while groups are rebuilt in place.
    for (Collider* c : rescaled) RebuildCollider(*c);
    for (Body* body : groups) SyncGroup(*body);
    for (Body* body : rigids_) SyncRigid(*body);
}

// Subtracts the turned centre of mass to get back to the pivot. With the body at (0, 5, 0), a
// centre of mass of (0, 1, 0) and no rotation, the object goes to (0, 4, 0).
void PhysicsScene::WriteBack(Body& body) {
    const btTransform& pose = body.rigid()->getCenterOfMassTransform();
    const glm::quat rotation = ToGlm(pose.getRotation());
    body.frame->SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * body.centerOfMass, rotation);
    // Moving the frame changes its version. Without this line the next SyncRigid would take the
    // simulation's own result for an outside move, and wake the body every step.
    body.syncedVersion = body.frame->version();
}

// The order matters: changes made to transforms go in, the world advances, results come out, and
// only then do the hooks run, so they see the new poses.
void PhysicsScene::Step(float dt) {
    if (dt <= 0.0f) return;
    SyncTransforms();
    // Zero substeps makes Bullet advance by exactly dt in one step, with no leftover time and no
    // interpolation. A long dt is therefore not split up.
    world_->stepSimulation(dt, 0);
    for (Body* body : rigids_) {
        // Sleeping bodies are not written, so their transforms keep their versions and cause no
        // sync work in the next step.
        if (body->dynamic && body->rigid()->isActive()) WriteBack(*body);
    }
    DeliverContacts(contacts_.Gather(*dispatcher_));
}

// [SECTION] queries

ColliderSlot* PhysicsScene::SlotAt(const btCollisionObject* object, int child) const {
    // Gives null for an object without a Body, for an empty compound and for a child index out of
    // range, such as the -1 that stands for no index.
    const Body* body = BodyOf(object);
    if (!body || body->members.empty()) return nullptr;
    if (!body->isCompound()) return body->lone();
    if (child < 0 || child >= static_cast<int>(body->members.size())) return nullptr;
    return body->members[child];
}

bool QueryAccepts(const RayQuery& query, const ColliderSlot& slot) {
    const Collider& c = *slot.collider;
    const int layer = c.gameObject()->layer;
    // Layer 3 tests bit value 8. A layer outside 0 to 31 is treated as layer 0, because shifting
    // by such an amount is undefined.
    const unsigned bit = layer >= 0 && layer < 32 ? 1u << layer : 1u;
    if ((static_cast<unsigned>(query.layerMask) & bit) == 0) return false;
    return query.hitTriggers || !c.isTrigger();
}

namespace {

class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const PhysicsScene& scene, const RayQuery& query) : scene_(scene), query_(query) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!body || body->members.empty()) return false;
        // The members of a compound can differ in layer, so it is let through here and each child
        // hit is checked in addSingleResult.
        return body->isCompound() || Accepts(*body->lone());
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const Body* body = BodyOf(result.m_collisionObject);
        // Compound children are reported by index; our compounds hold convex shapes only.
        const int child = body->isCompound() && result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* slot = scene_.SlotAt(result.m_collisionObject, child);
        // Returning the current fraction leaves the ray its length, so a collider the query
        // rejects does not hide what lies behind it.
        if (!slot || !Accepts(*slot)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (!query_.all) {
            if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            // Bullet skips anything beyond this fraction, so each nearer hit shortens the rest of
            // the test. Of two hits at equal distance the first one reported stays.
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            hits_.assign(1, {slot, result.m_hitFraction, normal});
            return m_closestHitFraction;
        }
        // For an all-hits query the fraction is never lowered, so the ray runs its whole length. A
        // mesh can report several triangles; nearest_ maps the collider to its entry in hits_, and
        // hits at 0.6 and then 0.2 leave one entry at 0.2.
        auto [it, inserted] = nearest_.try_emplace(slot, hits_.size());
        if (inserted) hits_.push_back({slot, result.m_hitFraction, normal});
        else if (result.m_hitFraction < hits_[it->second].fraction) hits_[it->second] = {slot, result.m_hitFraction, normal};
        return m_closestHitFraction;
    }

    struct Hit {
        ColliderSlot* slot;
        float fraction;
        btVector3 normal;
    };
    const std::vector<Hit>& hits() const { return hits_; }

private:
    bool Accepts(const ColliderSlot& slot) const { return QueryAccepts(query_, slot); }

    // Held by reference, so a collector must not outlive the scene or the query it was made from.
    const PhysicsScene& scene_;
    const RayQuery& query_;
    std::vector<Hit> hits_;
    std::unordered_map<const ColliderSlot*, size_t> nearest_;
};

}  // namespace

std::vector<RaycastHit> PhysicsScene::Raycast(const RayQuery& query) const {
    const btVector3 from = ToBt(query.origin);
    const btVector3 to = ToBt(query.origin + query.direction * query.maxDistance);
    RayCollector collector(*this, query);
    world_->rayTest(from, to, collector);
    std::vector<RaycastHit> hits;
    hits.reserve(collector.hits().size());
    for (const auto& h : collector.hits()) {
        RaycastHit hit;
        // The fraction runs along the whole ray: 0.25 of a maxDistance of 40 is 10. This is a true
        // distance only if the direction has unit length; the point below is right either way.
        hit.distance = h.fraction * query.maxDistance;
        hit.point = query.origin + query.direction * hit.distance;
        hit.normal = glm::normalize(ToGlm(h.normal));
        hit.collider = h.slot->collider;
        hits.push_back(std::move(hit));
    }
    // Bullet reports hits in the order it walks its tree, not by distance.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine::detail
