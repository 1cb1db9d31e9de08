// The navigation system: the installed nav mesh and the DetourCrowd that moves the agents.
//
// The program makes one after its Engine and drops it before the Engine goes:
//
//     engine::Engine engine;
//     engine::Navigation navigation;   // registers itself with the engine
//
// Each frame, after Update, delayed calls and routines (so destinations set there count), the
// crowd steps by the frame's game delta time and every agent's object moves to its agent. A time
// scale of 0 freezes the crowd.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"

namespace engine {

namespace detail {
class NavWorld;
}

class Navigation : public EngineSystem {
public:
    Navigation();  // takes in the agents that are already active
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    static inline Navigation* instance = nullptr;

    // Where built meshes are kept; empty keeps none. The program points it into its data folder.
    std::filesystem::path cacheDirectory;
    int maxAgents = 256;  // crowd capacity, read when a mesh is installed [Limit: >= 1]

    void AfterUpdate() override;
    void SceneUnloading() override;

    detail::NavWorld& world() { return *world_; }

private:
    std::unique_ptr<detail::NavWorld> world_;
};

}  // namespace engine
