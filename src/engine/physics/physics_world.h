// The physics system: one Bullet world driven by the engine's fixed steps.
//
// The program makes one after its Engine and drops it before the Engine goes:
//
//     engine::Engine engine;
//     engine::PhysicsWorld physics;   // registers itself with the engine
//
// It takes in the colliders and rigid bodies that are already active, and every one enabled
// later. Each fixed step (after every FixedUpdate): colliders and kinematic bodies move to their
// objects' poses, the world steps by Time::fixedDeltaTime, dynamic bodies write their poses
// back, then the step's contacts are delivered (see collider.h). Destruction asked for in a
// contact hook happens at the end of the frame, as always.
#pragma once

#include <memory>

#include "engine/core/engine.h"

namespace engine {

namespace detail {
class PhysicsScene;
}

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;  // every collider and body leaves physics; their components stay
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static inline PhysicsWorld* instance = nullptr;

    void FixedStep() override;

    detail::PhysicsScene& scene() { return *scene_; }

private:
    std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace engine
