// A scene object: name, tag, layer, active flag, transform and components.
// The engine owns every scene object; create them with GameObject::Create and end them with
// Destroy. Pointers stay valid until the end of the frame of their destruction; keep a Ref for
// anything longer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;

class GameObject : public Object {
    // First, so that what a transform read checks shares a cache line with the object's header.
    Transform transform_{this};

public:
    // A new active object at the origin, in the active scene (or under parent, local pose zero).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;
    // Scene objects come from a pool of their own (see detail/block_pool.h): the transforms a
    // frame walks, parent to child, lie close together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // [Limit: 0..31]

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Build index scene id this object belongs to (its root's); kDontDestroyOnLoadScene when kept.
    int scene() const;

    // [SECTION] components
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first. Inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // [SECTION] messages by method name
    // Calls the method on every component of this object whose class declares it. No receiver
    // at all is an error line unless options say otherwise.
    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same on this object and every active child, depth first.
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // [SECTION] lookup among live objects
    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    static constexpr int kDontDestroyOnLoadScene = -2;  // -1 is "no scene loaded yet"

private:
    friend class Engine;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string n);
    Component* Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    bool Deliver(std::string_view method, const MessageArg& arg);
    void CollectInChildren(std::vector<Component*>& out, bool includeInactive) const;

    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int sceneId_ = 0;
};

// The member templates are defined at the end of component.h, where Component is complete.

// Switches an optional object (a scene reference that may be left empty); null does nothing.
inline void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace engine
