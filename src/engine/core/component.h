// The component base. A component lives on one scene object and is driven by the engine:
//
//   Awake        once, when its object is first active (even if the component is disabled)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update (deferred while it is not active and enabled)
//   FixedUpdate  each fixed step of Time::fixedDeltaTime game seconds
//   Update       each frame
//   LateUpdate   each frame, after every Update, delayed call and routine step
//   OnDisable    each time it stops being active and enabled (its routines stop first)
//   OnDestroy    once, at the end of the frame it was destroyed in (if it was ever awake)
//   OnApplicationPause(true/false) when the application loses or regains focus
//   OnTrigger*/OnCollision* after the fixed step whose physics found the contact
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return gameObject_->transform(); }
    const std::string& name() const { return gameObject_->name; }
    bool CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return onEnableCalled_; }

    template <class T>
    T* GetComponent() const { return gameObject_->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

    // [SECTION] lifecycle hooks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    // [SECTION] calls by name
    // The methods this class lets others call by name; see message.h.
    virtual const MethodTable& methods() const;
    // Calls a method of this component by name now. Unknown names and unusable arguments are
    // error lines naming the class; returns whether the method ran.
    bool CallByName(std::string_view method, const MessageArg& arg = {});
    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) {
        gameObject_->SendMessage(method, arg, options);
    }

    // Delayed calls, in seconds of game time; they fire whether or not the component is enabled
    // and are dropped with it when it is destroyed.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // [SECTION] routines
    // Refused (an error line, empty handle) when the component is not active and enabled.
    RoutineHandle StartCoroutine(Routine routine);
    // A routine method from methods(), by name, with an optional argument.
    RoutineHandle StartCoroutine(std::string_view method, const MessageArg& arg = {});
    void StopCoroutine(RoutineHandle handle);
    void StopCoroutine(std::string_view method);  // every routine started under that name
    void StopAllCoroutines();
    int runningRoutines() const;

    // [SECTION] frame hooks
    // The per-frame hooks a component class overrides; the engine keeps a component on the
    // FixedUpdate, Update and LateUpdate lists only for those (most objects never think).
    enum FrameHook : unsigned char { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
    template <class T>
    static constexpr unsigned char FrameHooksOf();

private:
    friend class Engine;
    friend class GameObject;
    friend void StartRoutineOn(Component&, Routine, std::string);

    struct RoutineSlot {
        unsigned id;
        std::string name;
        Routine routine;
        bool stopped = false;
    };
    RoutineHandle Launch(Routine routine, std::string name);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool hasRoutineWork_ = false;
    unsigned char frameHooks_ = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
    std::vector<RoutineSlot> routines_;
    unsigned lastLaunchedId_ = 0;
};

namespace detail {
// True only when T's hook is Component's own, seen from outside (a private override is unseen,
// so it counts as an override and stays on its list).
template <class T>
concept InheritsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T>
concept InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
concept InheritsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
}  // namespace detail

template <class T>
constexpr unsigned char Component::FrameHooksOf() {
    return (detail::InheritsFixedUpdate<T> ? 0 : kFixedUpdateHook) | (detail::InheritsUpdate<T> ? 0 : kUpdateHook) |
           (detail::InheritsLateUpdate<T> ? 0 : kLateUpdateHook);
}

// [SECTION] GameObject's component templates

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->frameHooks_ = Component::FrameHooksOf<T>();
    Attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectInChildren(all, includeInactive);
    std::vector<T*> out;
    for (Component* c : all) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
