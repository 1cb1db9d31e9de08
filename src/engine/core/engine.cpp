/*
 * Owns the scene objects and drives their components frame by frame. Attach puts a component on
 * the raw-pointer lists that the frame loop walks, while Activate and Deactivate keep its awake,
 * enabled and start state in step with the hierarchy. Destroying only marks and queues an object;
 * FreeDestroyed later runs the last callbacks, strips the lists and then releases the memory.
 * Callbacks may add, switch or destroy objects while a list is being walked, so the component
 * loops go by index or work on a copy taken beforehand.
 */
#include "engine/core/engine.h"

#include <malloc.h>

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void Time::Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0.0f;
    timeAsDouble = unscaledTimeAsDouble = fixedTimeAsDouble = 0.0;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    timeScale = 1.0f;
    frameCount = 0;
    inFixedTimeStep = false;
}

Engine::Engine() {
    assert(!instance && "An engine exists already. Only one engine::Engine may live at a time.");
    instance = this;
    // The clock is static and outlives an engine, so whatever an earlier engine left in it is
    // cleared.
    Time::Reset();
}

Engine::~Engine() {
    systems_.clear();  // owned systems go after the objects, which may still reach them
    for (auto& go : objects_) {
        // Marking the roots is enough, since MarkDestroyed goes down to the children.
        if (!go->transform()->parent()) MarkDestroyed(go.get());
    }
    FreeDestroyed();
    objects_.clear();
    ownedSystems_.clear();
    // Cleared last, because OnDisable and OnDestroy callbacks run above and may reach the engine
    // through it.
    instance = nullptr;
}

void Engine::AddSystem(EngineSystem* system) {
    // upper_bound places a system after those of equal order, so ties run in the order they were
    // added.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system,
                               [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
    systems_.insert(at, system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// [SECTION] objects and lifecycle

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject* go = objects_.back().get();
    go->sceneId_ = scenes_.active().buildIndex;
    if (parent) {
        go->transform_.SetParent(parent, false);
    }
    return go;
}

void Engine::Attach(Component* component) {
    components_.push_back(component);
    if (component->frameHooks_ & Component::kFixedUpdateHook) fixedUpdaters_.push_back(component);
    if (component->frameHooks_ & Component::kUpdateHook) updaters_.push_back(component);
    if (component->frameHooks_ & Component::kLateUpdateHook) lateUpdaters_.push_back(component);
    // While an AwakeHold lives, the component is only noted and wakes when the last hold ends.
    // Otherwise, on an active object, Awake runs before this returns, and so does OnEnable if the
    // component is enabled.
    if (awakeHold_ > 0) held_.push_back(component);
    else Activate(component);
}

void Engine::Activate(Component* c) {
    if (c->destroyPending()) return;
    GameObject* go = c->gameObject_;
    if (!go->activeInHierarchy_) return;
    if (!c->awoken_) {
        if (awakeHold_ > 0) return;  // wakes when the hold ends
        // Set before the call, so an Awake that leads back here, for instance by switching the
        // component off and on, does not run twice.
        c->awoken_ = true;
        c->Awake();
        // Awake may have switched the object off or destroyed it; OnEnable must not follow then.
        if (!go->activeInHierarchy_ || c->destroyPending()) return;
    }
    if (c->enabled_ && !c->onEnableCalled_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
        // Start is queued, not called. startQueued_ keeps a component that is switched off and on
        // again before its Start from being queued twice.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c);
        }
    }
}

void Engine::Deactivate(Component* c) {
    if (!c->onEnableCalled_) return;
    // The flag drops before the callback, so OnDisable already sees the component as inactive and
    // Launch refuses any routine it tries to start.
    c->onEnableCalled_ = false;
    c->StopAllCoroutines();
    c->OnDisable();
}

// The whole subtree takes its new state before any component hears of it, so a component that
// wakes or is enabled sees its active children as active (and finds their components), as
// pages collecting their animated elements need.
void Engine::MarkActive(GameObject* go, std::vector<GameObject*>& changed) {
    Transform* parent = go->transform_.parent();
    bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Nothing below an unchanged object can change either, so the walk ends here. A child that is
    // itself switched off stops it this way when its parent turns on.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    changed.push_back(go);
    for (Transform* child : go->transform_.children()) MarkActive(child->gameObject(), changed);
}

void Engine::RefreshActive(GameObject* go) {
    std::vector<GameObject*> changed;
    MarkActive(go, changed);
    for (GameObject* object : changed) {
        // A callback may have switched this object since; its own refresh did that job.
        const bool now = object->activeInHierarchy_;
        // The size is read again on each turn because a callback may add components to this
        // object.
        for (size_t i = 0; i < object->components_.size() && object->activeInHierarchy_ == now; ++i) {
            Component* c = object->components_[i].get();
            if (now) Activate(c);
            else Deactivate(c);
        }
    }
}

Engine::AwakeHold::AwakeHold() { ++Engine::instance->awakeHold_; }

Engine::AwakeHold::~AwakeHold() {
    Engine& e = *Engine::instance;
    // Holds nest, and only the last to end wakes the components. If a wake-up opens and closes a
    // hold of its own, that one runs through the whole list and clears it, which also ends this
    // loop.
    if (--e.awakeHold_ > 0) return;
    // Components added by these wake-ups join the list and wake in turn.
    for (size_t i = 0; i < e.held_.size(); ++i) e.Activate(e.held_[i]);
    e.held_.clear();
}

// [SECTION] destruction

void Engine::MarkDestroyed(Object* object) {
    // Each object is queued at most once, however often it is destroyed. Only child objects are
    // queued with a game object; FreeDestroyed reaches the components through their owner.
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        for (Transform* child : go->transform_.children()) MarkDestroyed(child->gameObject());
    }
}

void Engine::ScheduleDestroy(Object* object, float delay) {
    // Kept as a Ref and checked when due, since the object may be destroyed some other way before
    // then.
    if (delay > 0.0f) delayedDestroys_.push_back({Ref<Object>(object), Time::time + delay});
    else MarkDestroyed(object);
}

void Destroy(GameObject* object, float delay) {
    if (object) Engine::instance->ScheduleDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
    if (component) Engine::instance->ScheduleDestroy(component, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root, because DestroyAllExcept looks only at the scene ids of roots.
    object->transform()->root()->gameObject()->sceneId_ = GameObject::kDontDestroyOnLoadScene;
}

void Engine::DestroyAllExcept(int keptScene) {
    for (auto& go : objects_) {
        if (!go->transform_.parent() && go->sceneId_ != keptScene) MarkDestroyed(go.get());
    }
}

// Runs OnDisable / OnDestroy for everything marked, then frees it. Callbacks may destroy more;
// those are taken in the same pass.
void Engine::FreeDestroyed() {
    // A callback that leads back here must not start a second pass inside the first. Whatever it
    // marks is appended to the queue that the loop below is still walking.
    if (freeing_ || destroyQueue_.empty()) return;
    freeing_ = true;
    std::unordered_set<const Component*> freedComponents;
    std::unordered_set<const GameObject*> freedObjects;
    std::vector<Component*> loneComponents;

    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* object = destroyQueue_[i];
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            for (size_t k = 0; k < go->components_.size(); ++k) {
                Component* c = go->components_[k].get();
                Deactivate(c);
                // A component may be queued on its own and also go with its object. The set lets
                // OnDestroy run once, whichever comes first.
                if (c->awoken_ && freedComponents.insert(c).second) c->OnDestroy();
                // A component that never woke gets no OnDestroy but still belongs in the set, or
                // the lists below would keep a pointer to freed memory.
                freedComponents.insert(c);
            }
            freedObjects.insert(go);
        } else if (auto* c = static_cast<Component*>(object); freedComponents.insert(c).second) {
            Deactivate(c);
            if (c->awoken_) c->OnDestroy();
            loneComponents.push_back(c);
        }
    }
    destroyQueue_.clear();
    ++freeCount_;

    // These lists hold raw pointers, so they are stripped before any component is freed.
    auto gone = [&](const Component* c) { return freedComponents.count(c) > 0; };
    std::erase_if(components_, gone);
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(routineOwners_, gone);
    std::erase_if(held_, gone);
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) { return gone(d.target); });

    // Runs before the objects are erased, because it reads each component's owner.
    for (Component* c : loneComponents) {
        if (freedObjects.count(c->gameObject_)) continue;  // goes with its object
        auto& list = c->gameObject_->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (const GameObject* go : freedObjects) {
        Transform* parent = go->transform_.parent_;
        // Only the top of a destroyed subtree is unhooked from a surviving parent; the links
        // inside the subtree go with it.
        if (parent && !freedObjects.count(parent->gameObject())) const_cast<GameObject*>(go)->transform_.DetachFromParent();
    }
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& go) { return freedObjects.count(go.get()) > 0; });
    freeing_ = false;
}

// [SECTION] frame loop

template <class Fn>
void Engine::ForEachLive(const std::vector<Component*>& list, Fn&& fn) {
    // Components added meanwhile are appended and wait for the next frame; none is freed before
    // the end of the frame, so indexing stays valid.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component enabled during this pass has not had its Start yet, so it is passed over
        // until RunStarts has reached it.
        if (c->onEnableCalled_ && c->started_ && !c->destroyPending()) fn(c);
    }
}

void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        // The swap fixes the batch while Start callbacks queue more. The outer loop goes on until
        // the queue is empty, so a component enabled within a Start gets its own Start in the same
        // pass.
        batch.swap(startQueue_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->started_ || c->destroyPending()) continue;
            if (!c->onEnableCalled_) continue;  // queued again by its next OnEnable
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunDelayedCalls() {
    // With time stopped, calls that are already due wait too.
    if (Time::timeScale <= 0.0f) return;
    std::vector<size_t> due;
    for (size_t i = 0; i < delayedCalls_.size(); ++i) {
        const DelayedCall& d = delayedCalls_[i];
        // The slack lets a call fire when rounding has left the clock just short of its due time.
        if (!d.cancelled && d.due <= Time::time + kClockSlack) due.push_back(i);
    }
    if (!due.empty()) {
        std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
            const DelayedCall& x = delayedCalls_[a];
            const DelayedCall& y = delayedCalls_[b];
            return x.due != y.due ? x.due < y.due : x.order < y.order;
        });
        // Targets and names are copied out, and the entries updated, before any call runs: a
        // called method may Invoke another and move the vector.
        std::vector<std::pair<Component*, std::string>> calls;
        calls.reserve(due.size());
        for (size_t i : due) {
            DelayedCall& d = delayedCalls_[i];
            calls.emplace_back(d.target, d.method);
            // Counted from the due time, not from now, so the rhythm does not drift. A call due at
            // 1.0 with a rate of 0.1 that fires at 1.35 is next due at 1.1, and then fires once a
            // frame until it has caught up.
            if (d.repeatRate > 0.0f) d.due += d.repeatRate;
            else d.cancelled = true;
        }
        for (auto& [target, method] : calls) {
            if (!target->destroyPending()) target->CallByName(method);
        }
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.cancelled; });
}

void Engine::RunRoutines() {
    // Owners that join during this pass had their first step in Launch, so their next one waits
    // for the next frame.
    size_t owners = routineOwners_.size();
    for (size_t i = 0; i < owners; ++i) {
        Component* c = routineOwners_[i];
        for (size_t k = 0; k < c->routines_.size(); ++k) {
            if (c->routines_[k].stopped || !c->onEnableCalled_) continue;
            // The step may start other routines and move the slots, so the slot is found again by
            // its id.
            unsigned id = c->routines_[k].id;
            bool finished = c->routines_[k].routine.Advance(false);
            if (finished) {
                for (auto& slot : c->routines_) {
                    if (slot.id == id) slot.stopped = true;
                }
            }
        }
    }
    // Slots are dropped only after all owners have stepped, so no index shifts during the walk.
    // The flag is then set to match whether the owner stays on the list, as Launch relies on it.
    for (Component* c : routineOwners_) {
        std::erase_if(c->routines_, [](const Component::RoutineSlot& s) { return s.stopped; });
        c->hasRoutineWork_ = !c->routines_.empty();
    }
    std::erase_if(routineOwners_, [](const Component* c) { return !c->hasRoutineWork_; });
}

namespace {
constexpr int kHeapTrimDelayFrames = 90;
}

void Engine::EndOfFrame() {
    for (auto& d : delayedDestroys_) {
        if (d.due <= Time::time) {
            if (Object* o = d.object.get()) MarkDestroyed(o);
            // An empty Ref marks the entry for removal; one whose object went earlier is dropped
            // the same way.
            d.object = nullptr;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    FreeDestroyed();
    // Scenes change here, after the frame's component loops are done. Another change during the
    // countdown starts it afresh.
    if (scenes_.hasPending()) {
        scenes_.ApplyPending();
        framesToHeapTrim_ = kHeapTrimDelayFrames;
    }
    // A scene's building (meshes merged on the workers, pictures painted, uploads staged) frees
    // far more than it keeps, much of it in the workers' malloc arenas, which glibc keeps
    // mapped. Once the new scene has drawn its first frames, the free pages go back.
    if (framesToHeapTrim_ > 0 && --framesToHeapTrim_ == 0) malloc_trim(0);
}

void Engine::Frame(float unscaledDelta) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTimeAsDouble += unscaledDelta;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    // A long frame is cut before it is scaled: with the default maximum of 1/3 s, a stall of 2 s
    // moves game time by 1/3 s at scale 1, while unscaled time takes the full 2 s.
    Time::deltaTime = std::min(unscaledDelta, Time::maximumDeltaTime) * Time::timeScale;
    // The sums are kept as doubles, since a float loses more of each small step as it grows.
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);

    for (EngineSystem* s : systems_) s->FrameBegin();
    RunStarts();

    fixedAccumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    // With a step of 0.02, a frame of 0.05 s runs two steps and carries 0.01 over to the next
    // frame. The small allowance runs a step that rounding left barely short, which can take the
    // accumulator just below zero; it is reset after the loop.
    while (Time::fixedDeltaTime > 0.0f && fixedAccumulator_ + 1e-5f >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTimeAsDouble += Time::fixedDeltaTime;
        Time::fixedTime = static_cast<float>(Time::fixedTimeAsDouble);
        // During a step deltaTime reads as the fixed step, so the same code works in FixedUpdate
        // and Update. The frame's own value is put back before any Start runs.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        ForEachLive(fixedUpdaters_, [](Component* c) { c->FixedUpdate(); });
        for (EngineSystem* s : systems_) s->FixedStep();
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
        // Components enabled during the step get their Start before the next step or Update.
        RunStarts();
    }
    if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;

    ForEachLive(updaters_, [](Component* c) { c->Update(); });
    RunDelayedCalls();
    RunRoutines();
    for (EngineSystem* s : systems_) s->AfterUpdate();
    ForEachLive(lateUpdaters_, [](Component* c) { c->LateUpdate(); });
    for (EngineSystem* s : systems_) s->AfterLateUpdate();
    for (EngineSystem* s : systems_) s->Render();
    EndOfFrame();
}

void Engine::SetApplicationPause(bool paused) {
    // Walks the full list, as components without per-frame hooks are told too; those not yet
    // started are passed over.
    ForEachLive(components_, [paused](Component* c) { c->OnApplicationPause(paused); });
}

}  // namespace engine
