// The Detour side of navigation: the installed dtNavMesh, a query object for it, the dtCrowd
// and the agents registered with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include "engine/nav/detail/tile_set.h"
#include "engine/nav/nav_mesh.h"

namespace engine {
class NavMeshAgent;
}

namespace engine::detail {

// One enabled agent. Lives from the agent's enable to its disable.
struct AgentSlot {
    NavMeshAgent* agent = nullptr;
    size_t index = 0;      // in the world's agent list
    int crowdIndex = -1;   // -1 while not placed on a mesh
    bool hadPath = false;  // a path was planned since the agent was placed or its path dropped
    bool parametersDirty = false;
    float appliedMaxSpeed = -1.0f;
    glm::vec3 writtenPosition{0.0f};  // where the world last put the object
    glm::vec3 velocity{0.0f};
    mutable unsigned remainingTick = 0;  // tick of `remaining`; 0: not measured
    mutable float remaining = 0.0f;
};

class NavWorld {
public:
    NavWorld();
    ~NavWorld();  // every agent leaves
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // [SECTION] the mesh
    // Replaces the mesh (taking the tiles) and places every agent on the new one.
    bool Install(TileSet&& tiles, int maxAgents, std::string& error);
    void Clear();  // no mesh; agents stay registered, unplaced
    bool HasMesh() const { return mesh_ != nullptr; }
    bool SamplePosition(glm::vec3 source, float maxDistance, int areaMask, NavMeshHit& hit) const;

    // [SECTION] agents
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AdoptActiveAgents();
    bool SetDestination(AgentSlot& slot, glm::vec3 target);
    void ResetPath(AgentSlot& slot);
    bool Warp(AgentSlot& slot, glm::vec3 position, bool keepDestination);
    bool PathPending(const AgentSlot& slot) const;
    bool HasPath(const AgentSlot& slot) const;
    float RemainingDistance(const AgentSlot& slot) const;
    float RemainingDistanceUpTo(const AgentSlot& slot, float limit) const;

    // Steps the crowd by `dt` game seconds and moves the agents' objects.
    void Update(float dt);

private:
    struct Free {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
        void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    };

    // Puts the agent on the mesh near `near` and resumes its destination.
    bool Place(AgentSlot& slot, glm::vec3 near);
    void Unplace(AgentSlot& slot);
    dtCrowdAgentParams ParamsFor(const AgentSlot& slot, float maxSpeed) const;
    // The nearest polygon to `point` within `halfExtents`; 0 when none.
    dtPolyRef Nearest(glm::vec3 point, glm::vec3 halfExtents, const dtQueryFilter& filter, glm::vec3& onMesh) const;
    // The same within a cube of half size `reach`, searched in growing cubes (cheap when the mesh
    // is near; the answer is the one the whole cube gives).
    dtPolyRef NearestWithin(glm::vec3 point, float reach, const dtQueryFilter& filter, glm::vec3& onMesh) const;
    void Turn(AgentSlot& slot, float dt) const;

    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::unique_ptr<dtNavMeshQuery, Free> query_;
    std::unique_ptr<dtCrowd, Free> crowd_;
    std::vector<std::unique_ptr<AgentSlot>> agents_;
    float maxClimb_ = 0.0f;  // the tiles' largest walkable climb
    unsigned tick_ = 1;  // counts crowd updates; names when remaining distances were measured
};

}  // namespace engine::detail
