// The animation system: once per frame, after Update and the routines, it moves every enabled
// path mover, then steps every enabled animator and clip player, on game time
// (Time::deltaTime), in the order they were enabled. The engine owns it; components register
// themselves while they are active and enabled.
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Animation;
class Animator;
class PathMover;

class AnimSystem : public EngineSystem {
public:
    // The engine's animation system, made on first use.
    static AnimSystem& Get() { return Engine::instance->GetOrCreateSystem<AnimSystem>(); }
    static AnimSystem* Find() { return Engine::instance ? Engine::instance->FindSystem<AnimSystem>() : nullptr; }

    int order() const override { return 20; }
    void AfterUpdate() override;

    void Add(PathMover* mover) { movers_.Add(mover); }
    void Remove(PathMover* mover) { movers_.Remove(mover); }
    void Add(Animator* animator) { animators_.Add(animator); }
    void Remove(Animator* animator) { animators_.Remove(animator); }
    void Add(Animation* animation) { animations_.Add(animation); }
    void Remove(Animation* animation) { animations_.Remove(animation); }

private:
    // Members may come and go while the list is walked (an event handler disables an animator,
    // a mover's message builds a new object): removal leaves a hole closed after the walk, and
    // members added during a walk are first stepped next frame.
    template <class T>
    class Roster {
    public:
        void Add(T* item) { items_.push_back(item); }
        void Remove(T* item) {
            for (T*& slot : items_) {
                if (slot == item) slot = nullptr;
            }
            holes_ = true;
        }
        template <class Fn>
        void ForEach(Fn&& fn) {
            size_t count = items_.size();
            for (size_t i = 0; i < count; ++i) {
                if (T* item = items_[i]) fn(*item);
            }
            if (holes_) {
                std::erase(items_, nullptr);
                holes_ = false;
            }
        }

    private:
        std::vector<T*> items_;
        bool holes_ = false;
    };

    Roster<PathMover> movers_;
    Roster<Animator> animators_;
    Roster<Animation> animations_;
};

}  // namespace engine
