// The engine: owner of every scene object and the frame loop that drives the components.
//
// One frame, in order:
//   1. the clock moves (game delta = min(real delta, maximumDeltaTime) x timeScale)
//   2. systems' FrameBegin (input)                 6. delayed calls due, then routine steps
//   3. Start of components new since last frame    7. systems' AfterUpdate (tweens, animation)
//   4. fixed steps owed: FixedUpdate, then         8. LateUpdate, then systems' AfterLateUpdate
//      systems' FixedStep (physics, contacts)      9. systems' Render
//   5. Update                                     10. end of frame: destructions, scene change
//
// Exactly one Engine exists at a time (tests make a fresh one per case); Engine::instance is it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

namespace engine {

// A module the frame loop drives (physics, render, audio, input, tweens). Systems registered with
// AddSystem are not owned by the engine and must outlive their registration; adopted ones are
// owned by it.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Systems run in ascending order within each hook (input first, drawing last); equal orders
    // keep their registration order.
    virtual int order() const { return 0; }
    virtual void FrameBegin() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    // Called before the objects of a scene that is being replaced are destroyed.
    virtual void SceneUnloading() {}
};

class Engine {
public:
    Engine();
    ~Engine();  // destroys every object, with OnDisable and OnDestroy
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static inline Engine* instance = nullptr;

    // Runs one frame that took `unscaledDelta` real seconds.
    void Frame(float unscaledDelta);
    void SetApplicationPause(bool paused);

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // The engine's own instance of system T, made (default-constructed) and registered on first
    // use; it lives as long as the engine.
    template <class T>
    T& GetOrCreateSystem();
    template <class T>
    T* FindSystem() const;

    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Moves on each time scene objects or components are freed (at the end of a frame with
    // destructions): raw pointers found alive at one value stay valid while it stays.
    std::uint64_t freeCount() const { return freeCount_; }

    // Holds Awake / OnEnable of components added meanwhile until the outermost hold ends, so a
    // whole template or scene is built before any of it wakes.
    class AwakeHold {
    public:
        AwakeHold();
        ~AwakeHold();
        AwakeHold(const AwakeHold&) = delete;
        AwakeHold& operator=(const AwakeHold&) = delete;
    };

    SceneRegistry& scenes() { return scenes_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*, float);
    friend void DontDestroyOnLoad(GameObject*);
    friend class SceneRegistry;

    struct DelayedCall {
        Component* target;
        std::string method;
        float due;
        float repeatRate;  // < 0: once
        unsigned long long order;
        bool cancelled;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        float due;
    };

    GameObject* CreateObject(std::string name, Transform* parent);
    void Attach(Component* component);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void RefreshActive(GameObject* go);
    void MarkActive(GameObject* go, std::vector<GameObject*>& changed);
    void MarkDestroyed(Object* object);
    void ScheduleDestroy(Object* object, float delay);

    void RunStarts();
    void RunDelayedCalls();
    void RunRoutines();
    void EndOfFrame();
    void FreeDestroyed();
    void DestroyAllExcept(int keptScene);

    template <class Fn>
    void ForEachLive(const std::vector<Component*>& list, Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; the update order
    // The components whose class overrides FixedUpdate, Update or LateUpdate, in creation order.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> routineOwners_;
    std::vector<Component*> held_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<Object*> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    int awakeHold_ = 0;
    unsigned long long callOrder_ = 0;
    unsigned nextRoutineId_ = 1;
    float fixedAccumulator_ = 0.0f;
    // Frames until the heap freed by the last scene change goes back to the system; 0: none due.
    int framesToHeapTrim_ = 0;
    bool freeing_ = false;
    std::uint64_t freeCount_ = 0;
    SceneRegistry scenes_;
};

template <class T>
T* Engine::FindSystem() const {
    for (EngineSystem* s : systems_) {
        if (auto* t = dynamic_cast<T*>(s)) return t;
    }
    return nullptr;
}

template <class T>
T& Engine::GetOrCreateSystem() {
    if (T* found = FindSystem<T>()) return *found;
    ownedSystems_.push_back(std::make_unique<T>());
    T* made = static_cast<T*>(ownedSystems_.back().get());
    AddSystem(made);
    return *made;
}

// Destroys the object (with its children) or the component at the end of this frame, or once
// `delay` seconds of game time have passed.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
