/*
 * Holds a scene object's own side of creation, activation, components, messages and lookup.
 * Changes to the active flag, the parent or the component list are passed to the one Engine
 * instance, which works out what they mean for the rest of the scene. Messages and searches walk
 * the stored components, children or the engine's object list directly. They test destroyPending
 * along the way, because a destroyed object or component stays in memory until the end of the
 * frame.
 */
#include "engine/core/game_object.h"

#include <cassert>

#include "engine/core/component.h"
#include "engine/core/detail/block_pool.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

// Under AddressSanitizer every object keeps its own allocation, so a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
void* GameObject::operator new(std::size_t size) { return ::operator new(size); }
void GameObject::operator delete(void* p, std::size_t) { ::operator delete(p); }
#else
namespace {
// Never freed: scene objects may outlive any static object.
detail::BlockPool& Pool() {
    static auto* pool = new detail::BlockPool(sizeof(GameObject));
    return *pool;
}
}  // namespace

// A derived class larger than a pool block goes to the global heap. Operator delete repeats the
// same size test, and both must agree or a heap block would be handed to the pool. The virtual
// destructor makes the size passed to delete that of the real type.
void* GameObject::operator new(std::size_t size) { return size <= Pool().blockSize() ? Pool().Allocate() : ::operator new(size); }

void GameObject::operator delete(void* p, std::size_t size) {
    if (size <= Pool().blockSize()) Pool().Free(p);
    else ::operator delete(p);
}
#endif

GameObject* GameObject::Create(std::string name, Transform* parent) {
    assert(Engine::instance && "No engine. Create an engine::Engine before any scene object.");
    return Engine::instance->CreateObject(std::move(name), parent);
}

// Only the root's sceneId_ counts, so an object moved under another root changes scene without its
// own id being touched.
int GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->sceneId_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Engine::instance->RefreshActive(this);
}

// A new parent can change activeInHierarchy_ even though activeSelf_ stays as it was.
void GameObject::OnParentChanged() { Engine::instance->RefreshActive(this); }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and storage are set before the engine hears of the component, so code it runs from
    // there can already reach the object and find the component in its list.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::instance->Attach(raw);
    return raw;
}

void GameObject::CollectInChildren(std::vector<Component*>& out, bool includeInactive) const {
    // An inactive object ends its whole branch here, not just its own entry. Results are appended;
    // out is not cleared.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (!c->destroyPending()) out.push_back(c.get());
    }
    for (Transform* child : transform_.children()) child->gameObject()->CollectInChildren(out, includeInactive);
}

bool GameObject::Deliver(std::string_view method, const MessageArg& arg) {
    bool received = false;
    // Receivers may add components while they run; index, and stop at today's count.
    size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Tested afresh on each turn, so a component destroyed by an earlier receiver in the same
        // call is skipped. With three components, a fourth added by the first does not get this
        // message.
        if (c->destroyPending() || !c->methods().Has(method)) continue;
        received = true;
        c->CallByName(method, arg);
    }
    return received;
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    if (!Deliver(method, arg) && options == SendMessageOptions::RequireReceiver) {
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver! (on '" + name + "')");
    }
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    // All targets are gathered before any method runs, so receivers that create or reparent
    // objects cannot disturb the walk.
    std::vector<GameObject*> targets;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // The starting object gets the message even when inactive; an inactive descendant is
        // dropped with everything below it.
        if (!go->activeInHierarchy_ && go != this) continue;
        targets.push_back(go);
        auto& kids = go->transform_.children();
        // Pushed in reverse because the stack pops the last one first: children A, B go on as B,
        // A, so A and its descendants come before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    bool received = false;
    // The |= form still calls Deliver after an earlier target has received; a short-circuiting ||
    // would stop at the first one.
    for (GameObject* go : targets) received |= go->Deliver(method, arg);
    if (!received && options == SendMessageOptions::RequireReceiver) {
        Debug::LogError("BroadcastMessage " + std::string(method) + " has no receiver! (on '" + name + "')");
    }
}

// A linear scan of every scene object; with duplicate names the first in the engine's list wins.
GameObject* GameObject::Find(std::string_view n) {
    for (const auto& go : Engine::instance->objects()) {
        if (go->activeInHierarchy_ && !go->destroyPending() && go->name == n) return go.get();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (const auto& go : Engine::instance->objects()) {
        if (go->activeInHierarchy_ && !go->destroyPending() && go->tag == t) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (const auto& go : Engine::instance->objects()) {
        if (go->activeInHierarchy_ && !go->destroyPending() && go->tag == t) out.push_back(go.get());
    }
    return out;
}

}  // namespace engine
