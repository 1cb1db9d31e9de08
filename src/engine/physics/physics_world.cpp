/*
 * Ties a physics scene to the engine's fixed steps: the constructor publishes the instance,
 * creates the scene, registers with the engine and then adopts components that are already active.
 */
#include "engine/physics/physics_world.h"

#include <cassert>

#include "engine/core/time.h"
#include "engine/physics/detail/physics_scene.h"

namespace engine {

PhysicsWorld::PhysicsWorld() {
    assert(Engine::instance && "PhysicsWorld needs an Engine. Make the engine::Engine first.");
    assert(!instance && "A PhysicsWorld exists already. Only one may live at a time.");
    instance = this;
    scene_ = std::make_unique<detail::PhysicsScene>();
    Engine::instance->AddSystem(this);
    scene_->AdoptActiveComponents();
}

PhysicsWorld::~PhysicsWorld() {
    // Unregistered first, so the engine has no FixedStep left to call once the scene is gone.
    if (Engine::instance) Engine::instance->RemoveSystem(this);
    scene_.reset();
    instance = nullptr;
}

void PhysicsWorld::FixedStep() { scene_->Step(Time::fixedDeltaTime); }

}  // namespace engine
