/*
 * Holds the one nav world and registers with the Engine, whose callbacks step that world after
 * each update and clear it when a scene unloads.
 */
#include "engine/nav/navigation.h"

#include <cassert>

#include "engine/core/time.h"
#include "engine/nav/detail/nav_world.h"

namespace engine {

Navigation::Navigation() {
    assert(Engine::instance && "Navigation needs an Engine. Make the engine::Engine first.");
    assert(!instance && "A Navigation system exists already. Only one may live at a time.");
    instance = this;
    world_ = std::make_unique<detail::NavWorld>();
    Engine::instance->AddSystem(this);
    // Agents enabled before this system existed were not added then, so they are taken in now.
    world_->AdoptActiveAgents();
}

Navigation::~Navigation() {
    if (Engine::instance) Engine::instance->RemoveSystem(this);
    world_.reset();
    instance = nullptr;
}

void Navigation::AfterUpdate() { world_->Update(Time::deltaTime); }

void Navigation::SceneUnloading() { world_->Clear(); }

}  // namespace engine
