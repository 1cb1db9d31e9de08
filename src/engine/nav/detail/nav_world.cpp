// Index: [SECTION] mesh · agents · paths · update
#include "engine/nav/detail/nav_world.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine::detail {
namespace {

// Upper bound on the nodes one search of this query can hold.
constexpr int kQueryNodes = 4096;
constexpr float kCrowdMaxAgentRadius = 2.0f;  // sets the crowd's neighbour grid; larger agents still work
constexpr float kGoalTolerance = 0.05f;       // closer than this to the goal is at the goal
constexpr float kRetargetLimit = 1.0f;        // a goal moved less than this keeps the planned path
constexpr int kMaxStraightPath = 256;

// Hands a vector to Detour as three consecutive floats. The pointer lives only as long as the
// vector, so a temporary is good for a single call.
const float* V(const glm::vec3& v) { return &v.x; }
glm::vec3 G(const float* v) { return {v[0], v[1], v[2]}; }

// Half sizes of the search box, with a floor for small agents: radius 0.5 and height 2 give 2, 4,
// 2, while radius 3 and height 5 give 6, 5, 6.
glm::vec3 SearchExtents(const NavMeshAgent& agent) {
    return {std::max(2.0f * agent.radius(), 2.0f), std::max(agent.height(), 4.0f), std::max(2.0f * agent.radius(), 2.0f)};
}

}  // namespace

NavWorld::NavWorld() = default;

NavWorld::~NavWorld() {
    // Agents can outlive this world, so their pointers into it are cleared before the slots go.
    for (auto& slot : agents_) slot->agent->slot_ = nullptr;
}

// [SECTION] mesh

bool NavWorld::Install(TileSet&& tiles, int maxAgents, std::string& error) {
    // The old mesh goes first, and the new objects stay in locals until all of them are ready. A
    // failed install therefore leaves no mesh at all, with the agents registered but unplaced.
    Clear();
    std::unique_ptr<dtNavMesh, Free> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&tiles.params))) {
        error = "Detour refused the mesh parameters";
        return false;
    }
    for (TileBlob& tile : tiles.tiles) {
        // Ownership passes to the mesh only on success, so the release has to follow this check; a
        // refused tile is still freed by its blob.
        if (dtStatusFailed(mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            error = "Detour refused a tile";
            return false;
        }
        tile.data.release();  // the mesh frees it now
    }
    std::unique_ptr<dtNavMeshQuery, Free> query(dtAllocNavMeshQuery());
    std::unique_ptr<dtCrowd, Free> crowd(dtAllocCrowd());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !crowd ||
        !crowd->init(std::max(maxAgents, 1), kCrowdMaxAgentRadius, mesh.get())) {
        error = "out of memory for the nav-mesh query or crowd";
        return false;
    }
    maxClimb_ = 0.0f;
    // The const reference picks Detour's public getTile; the non-const overload is private.
    const dtNavMesh& installed = *mesh;
    for (int i = 0; i < installed.getMaxTiles(); ++i) {
        const dtMeshTile* tile = installed.getTile(i);
        if (tile && tile->header) maxClimb_ = std::max(maxClimb_, tile->header->walkableClimb);
    }
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    crowd_ = std::move(crowd);
    // Needs the members set above, since Place works on crowd_. Agents that still have a
    // destination ask for their path again.
    for (auto& slot : agents_) Place(*slot, slot->agent->transform()->position());
    return true;
}

// The agents leave while the crowd still exists, and the mesh goes last because crowd and query
// point into it. The agents stay registered for the next Install.
void NavWorld::Clear() {
    for (auto& slot : agents_) Unplace(*slot);
    crowd_.reset();
    query_.reset();
    mesh_.reset();
}

// Returns 0 without a mesh, on failure or when the box holds no matching polygon; `onMesh` means
// something only for a nonzero result.
dtPolyRef NavWorld::Nearest(glm::vec3 point, glm::vec3 halfExtents, const dtQueryFilter& filter, glm::vec3& onMesh) const {
    dtPolyRef ref = 0;
    if (!query_ || dtStatusFailed(query_->findNearestPoly(V(point), V(halfExtents), &filter, &ref, &onMesh.x))) return 0;
    return ref;
}

// Detour ranks a polygon right under or over the point by its height less the walkable climb,
// others by distance. A point found within `r - climb` of the point beats every polygon outside
// the cube of half size r, so the search stops there.
dtPolyRef NavWorld::NearestWithin(glm::vec3 point, float reach, const dtQueryFilter& filter, glm::vec3& onMesh) const {
    constexpr float kFirstReach = 4.0f, kGrowth = 4.0f;
    // With a climb of 0.5 and a reach of 100 the half sizes are 4.5, 18, 72 and 100. A point 3
    // away ends the search in the first box, since 3 <= 4. The box of full reach always ends the
    // loop, found or not.
    for (float r = std::min(kFirstReach + maxClimb_, reach);; r = std::min(r * kGrowth, reach)) {
        const dtPolyRef ref = Nearest(point, glm::vec3(r), filter, onMesh);
        if (r >= reach || (ref && glm::length(onMesh - point) <= r - maxClimb_)) return ref;
    }
}

bool NavWorld::SamplePosition(glm::vec3 source, float maxDistance, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // The negated comparison also refuses a NaN distance, and the sum is not finite if any
    // coordinate is not.
    if (!query_ || !(maxDistance >= 0.0f) || !std::isfinite(source.x + source.y + source.z)) return false;
    // The cap keeps the search box finite even for an infinite distance.
    const float reach = std::min(maxDistance, 1e5f);
    dtQueryFilter filter;
    // The low 16 bits of the mask are matched against polygon flags, and one shared bit is enough.
    // A mask of -1 becomes 0xffff.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    glm::vec3 nearest;
    const dtPolyRef ref = NearestWithin(source, reach, filter, nearest);
    if (!ref) return false;
    const float distance = glm::length(nearest - source);
    if (distance > reach) return false;  // inside the search box, outside the sphere
    unsigned short flags = 0;
    mesh_->getPolyFlags(ref, &flags);
    hit.position = nearest;
    hit.distance = distance;
    // Reports all flags of the polygon found, not just those asked for.
    hit.mask = flags;
    hit.hit = true;
    return true;
}

// [SECTION] agents

void NavWorld::AddAgent(NavMeshAgent& agent) {
    // Adding an agent twice does nothing. Slots are allocated one by one, so agent.slot_ stays
    // valid when the vector grows or reorders. Without a mesh the agent is only registered, and
    // Install places it later.
    if (agent.slot_) return;
    auto owned = std::make_unique<AgentSlot>();
    AgentSlot& slot = *owned;
    slot.agent = &agent;
    slot.index = agents_.size();
    agents_.push_back(std::move(owned));
    agent.slot_ = &slot;
    if (crowd_) Place(slot, agent.transform()->position());
}

void NavWorld::RemoveAgent(NavMeshAgent& agent) {
    AgentSlot* slot = agent.slot_;
    if (!slot) return;
    Unplace(*slot);
    agent.slot_ = nullptr;
    const size_t i = slot->index;
    // The last slot fills the gap, so removal needs no shifting: taking out 1 of 5 slots at index
    // 1 moves the slot from index 4 there, and its stored index must follow.
    if (i != agents_.size() - 1) {
        std::swap(agents_[i], agents_.back());
        agents_[i]->index = i;
    }
    agents_.pop_back();
}

void NavWorld::AdoptActiveAgents() {
    if (!Engine::instance) return;
    for (const auto& go : Engine::instance->objects()) {
        for (const auto& component : go->components()) {
            auto* agent = dynamic_cast<NavMeshAgent*>(component.get());
            // AddAgent skips agents already registered, so this scan can be repeated.
            if (agent && agent->isActiveAndEnabled() && !agent->destroyPending()) AddAgent(*agent);
        }
    }
}

// The speed is a parameter because Update passes 0 to brake an agent whose own speed setting stays
// as it is. The ranges scale with the radius: 0.5 gives 6 and 15.
dtCrowdAgentParams NavWorld::ParamsFor(const AgentSlot& slot, float maxSpeed) const {
    const NavMeshAgent& agent = *slot.agent;
    dtCrowdAgentParams p{};
    p.radius = agent.radius();
    p.height = agent.height();
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = agent.radius() * 12.0f;
    p.pathOptimizationRange = agent.radius() * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                    DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    // The same filter 0 is used to look up positions and goals, so a goal is only accepted on
    // polygons the agent may walk on.
    p.queryFilterType = 0;
    return p;
}

// Returns true for an agent already in the crowd and leaves it untouched. Otherwise it snaps the
// agent's transform to the mesh.
bool NavWorld::Place(AgentSlot& slot, glm::vec3 near) {
    if (!crowd_ || slot.crowdIndex >= 0) return slot.crowdIndex >= 0;
    NavMeshAgent& agent = *slot.agent;
    glm::vec3 onMesh;
    if (!Nearest(near, SearchExtents(agent), *crowd_->getFilter(0), onMesh)) {
        Debug::LogWarning("---- Navigation: the agent on '" + agent.name() + "' is too far from the nav mesh to be placed");
        return false;
    }
    const dtCrowdAgentParams params = ParamsFor(slot, agent.speed());
    slot.crowdIndex = crowd_->addAgent(V(onMesh), &params);
    if (slot.crowdIndex < 0) {
        Debug::LogError("---- Navigation: the crowd is full; the agent on '" + agent.name() + "' stays unplaced (raise Navigation::maxAgents)");
        return false;
    }
    slot.appliedMaxSpeed = params.maxSpeed;
    slot.parametersDirty = false;
    slot.hadPath = false;
    slot.remainingTick = 0;
    agent.transform()->SetPosition(onMesh);
    // Read back from the transform rather than taken from onMesh, because Update compares against
    // this value to notice moves made by others.
    slot.writtenPosition = agent.transform()->position();
    slot.velocity = glm::vec3(0.0f);
    // Resumes the destination after a new mesh or a warp that keeps it. This comes last because
    // SetDestination needs the crowd index.
    if (agent.hasDestination_) SetDestination(slot, agent.destination_);
    return true;
}

// Leaves the agent's destination and registration alone, so a later Place can pick both up. It can
// be called on an unplaced slot.
void NavWorld::Unplace(AgentSlot& slot) {
    if (slot.crowdIndex >= 0 && crowd_) crowd_->removeAgent(slot.crowdIndex);
    slot.crowdIndex = -1;
    slot.hadPath = false;
    slot.velocity = glm::vec3(0.0f);
    slot.remainingTick = 0;
}

// [SECTION] paths

bool NavWorld::SetDestination(AgentSlot& slot, glm::vec3 target) {
    NavMeshAgent& agent = *slot.agent;
    if (slot.crowdIndex < 0) {
        Debug::LogWarning("---- Navigation: SetDestination on the agent of '" + agent.name() + "', which is not on a nav mesh");
        return false;
    }
    glm::vec3 goal;
    const dtPolyRef ref = Nearest(target, SearchExtents(agent), *crowd_->getFilter(0), goal);
    // A target with no mesh nearby leaves the previous destination and path in force.
    if (!ref) return false;
    agent.hasDestination_ = true;
    // The target is stored as asked, not as snapped, so placing the agent on another mesh looks it
    // up afresh.
    agent.destination_ = target;
    slot.remainingTick = 0;
    dtCrowdAgent* ag = crowd_->getEditableAgent(slot.crowdIndex);
    // The same goal asked for again while its path is being planned keeps that planning: a new
    // request would start it over, and a caller asking every frame would never get a path.
    if (PathPending(slot) && glm::length(goal - G(ag->targetPos)) < kRetargetLimit) return true;
    // A goal that moved a little (a chased target) slides the end of the planned path along the
    // surface instead of planning anew.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && glm::length(goal - G(ag->targetPos)) < kRetargetLimit) {
        ag->corridor.moveTargetPosition(V(goal), query_.get(), crowd_->getFilter(0));
        // The slide can stop short, for instance at an edge of the mesh. The goal then counts as
        // missed and a new path is requested below.
        if (glm::length(G(ag->corridor.getTarget()) - goal) < 0.01f) {
            // Moving the recorded target along makes the next call measure from this goal, so a
            // target creeping 0.4 per call can keep sliding instead of adding up to the limit.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            return true;
        }
    }
    return crowd_->requestMoveTarget(slot.crowdIndex, ref, V(goal));
}

void NavWorld::ResetPath(AgentSlot& slot) {
    // Without this, the next Place would set off for the old destination again.
    slot.agent->hasDestination_ = false;
    slot.hadPath = false;
    slot.remainingTick = 0;
    if (slot.crowdIndex >= 0) crowd_->resetMoveTarget(slot.crowdIndex);
}

bool NavWorld::Warp(AgentSlot& slot, glm::vec3 position, bool keepDestination) {
    Unplace(slot);
    // Must happen before Place, which resumes any destination still set. If Place fails, the agent
    // stays registered but off the mesh.
    if (!keepDestination) slot.agent->hasDestination_ = false;
    return Place(slot, position);
}

bool NavWorld::PathPending(const AgentSlot& slot) const {
    if (slot.crowdIndex < 0) return false;
    const unsigned char state = crowd_->getAgent(slot.crowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavWorld::HasPath(const AgentSlot& slot) const {
    if (slot.crowdIndex < 0) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(slot.crowdIndex);
    // An agent that already had a path keeps reporting one while a new one is planned, so the
    // answer does not flicker on each replan. A first request counts only once its path is valid.
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID || (slot.hadPath && PathPending(slot));
}

// Adds up the distances between the path's corners, at most once per tick for each slot. It also
// returns 0 without a path, so a caller must ask HasPath to tell that from arrival.
float NavWorld::RemainingDistance(const AgentSlot& slot) const {
    if (!HasPath(slot)) return 0.0f;
    if (slot.remainingTick == tick_) return slot.remaining;
    const dtCrowdAgent* ag = crowd_->getAgent(slot.crowdIndex);
    const dtPathCorridor& corridor = ag->corridor;
    float points[kMaxStraightPath * 3];
    int count = 0;
    query_->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), points, nullptr,
                             nullptr, &count, kMaxStraightPath);
    glm::vec3 previous = G(ag->npos);
    float length = 0.0f;
    for (int i = 0; i < count; ++i) {
        length += glm::length(G(points + 3 * i) - previous);
        previous = G(points + 3 * i);
    }
    // A full buffer may have cut the path short, so the rest is counted as a straight line to the
    // target.
    if (count == kMaxStraightPath) length += glm::length(G(corridor.getTarget()) - previous);
    slot.remaining = length <= kGoalTolerance ? 0.0f : length;
    slot.remainingTick = tick_;
    return slot.remaining;
}

float NavWorld::RemainingDistanceUpTo(const AgentSlot& slot, float limit) const {
    if (HasPath(slot) && slot.remainingTick != tick_) {
        const dtCrowdAgent* ag = crowd_->getAgent(slot.crowdIndex);
        const float straight = dtVdist(ag->npos, ag->corridor.getTarget());
        // No path is shorter than the straight line, so one beyond the limit settles the question
        // without walking the corners. With limit 2 and 10 in a straight line it returns 10, even
        // if the path is 14. Distances within the goal tolerance go on to the full version, which
        // rounds them to 0, so a limit of 0 can still be met.
        if (straight > limit && straight > kGoalTolerance) return straight;
    }
    return RemainingDistance(slot);
}

// [SECTION] update

void NavWorld::Update(float dt) {
    // Before the crowd's step, changes made by the game go in; after it, positions and velocities
    // come out. The negated test also refuses a NaN dt.
    if (!crowd_ || !(dt > 0.0f)) return;
    for (auto& owned : agents_) {
        AgentSlot& slot = *owned;
        if (slot.crowdIndex < 0) continue;
        const glm::vec3 position = slot.agent->transform()->position();
        // A transform that differs from the last written position was moved by someone else, so
        // the agent is re-entered there with its destination kept. If no mesh is near, it drops
        // out and is skipped from then on until it is placed again.
        if (glm::length(position - slot.writtenPosition) > 1e-3f && !Warp(slot, position, true)) continue;
        // Within the stopping distance (or at the goal) the agent brakes at its acceleration.
        const float stopping = slot.agent->stoppingDistance();
        const bool stop = HasPath(slot) && RemainingDistanceUpTo(slot, stopping) <= stopping;
        // Braking through the speed limit keeps the path, so the agent walks on by itself when the
        // goal moves away.
        const float maxSpeed = stop ? 0.0f : slot.agent->speed();
        if (slot.parametersDirty || maxSpeed != slot.appliedMaxSpeed) {
            const dtCrowdAgentParams params = ParamsFor(slot, maxSpeed);
            crowd_->updateAgentParameters(slot.crowdIndex, &params);
            slot.appliedMaxSpeed = maxSpeed;
            slot.parametersDirty = false;
        }
    }
    crowd_->update(dt, nullptr);
    // The agents have moved, so distances cached under the old tick must no longer match.
    ++tick_;
    for (auto& owned : agents_) {
        AgentSlot& slot = *owned;
        if (slot.crowdIndex < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(slot.crowdIndex);
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) slot.hadPath = true;
        slot.velocity = G(ag->vel);
        Transform* t = slot.agent->transform();
        if (G(ag->npos) != slot.writtenPosition) {  // a standing agent leaves its subtree's poses be
            t->SetPosition(G(ag->npos));
            slot.writtenPosition = t->position();
        }
        Turn(slot, dt);
    }
}

// Yaw toward the walking direction, at most angularSpeed degrees per second.
void NavWorld::Turn(AgentSlot& slot, float dt) const {
    const glm::vec2 flat(slot.velocity.x, slot.velocity.z);
    // The direction of a very small velocity is unreliable, so a nearly standing agent keeps its
    // heading.
    if (glm::length(flat) < 0.1f) return;
    Transform* t = slot.agent->transform();
    const float current = t->eulerAngles().y;
    // flat.y holds the world z, so yaw 0 faces +z and 90 faces +x.
    const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
    // Picks the shorter way round: from 350 to 10 the raw difference of -340 becomes +20. At 120
    // degrees per second and dt 0.05 the limit is 6, so the yaw becomes 356.
    const float delta = std::remainder(wanted - current, 360.0f);
    const float limit = slot.agent->angularSpeed() * dt;
    t->SetEulerAngles({0.0f, current + std::clamp(delta, -limit, limit), 0.0f});
}

}  // namespace engine::detail
