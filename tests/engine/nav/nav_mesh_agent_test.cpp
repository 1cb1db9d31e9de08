/*
 * Builds navigation meshes from box colliders and walks agents over them. Each test first places
 * the colliders, then collects them and builds the mesh, and only then creates an agent, so
 * geometry added later would not be in the mesh. Setting a destination only files a request: the
 * path is planned and followed while engine frames run, so the tests step frames and watch the
 * agent's state. Loops that wait for an agent have a frame limit, so a stuck agent fails the test
 * instead of hanging it.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"

namespace engine::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 40 x 40 floor with its top at y 0, cut across by a wall from x -8 to 8 at z 0; an agent at
// z -10 on the wall's south side.
class NavTest : public ::testing::Test {
protected:
    // The floor and wall must exist before the sources are collected. A failed build stops here
    // with its error, and GoogleTest then skips the test body, so no test runs with a null agent.
    void SetUp() override {
        Block("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Block("Wall", {0, 1.5f, 0}, {16, 3, 1});
        NavMeshBuildReport report = NavMesh::Build(CollectNavMeshSources());
        ASSERT_TRUE(report.ok) << report.error;
        GameObject* go = GameObject::Create("Raptor");
        go->transform()->SetPosition({0, 0, -10});
        agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(4.0f);
    }
    static void Block(const char* name, glm::vec3 centre, glm::vec3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(centre);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }
    glm::vec3 position() const { return agent->transform()->position(); }
    // Across the ground: the mesh floats up to a cell height above the floor.
    float DistanceAcross(glm::vec3 a, glm::vec3 b) const { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    // The order matters: the engine is constructed first and destroyed last, with the physics
    // world and navigation living inside its lifetime.
    Engine engine;
    PhysicsWorld physics;
    Navigation navigation;
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavTest, AgentWalksAroundTheWallToItsGoal) {
    const glm::vec3 goal(0, 0, 10);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->pathPending());
    // A distance of 0 here means that nothing is planned yet, while later it means arrival. Code
    // that waits for arrival must rule out a pending path first, as this test does by running one
    // frame before its loop.
    EXPECT_EQ(agent->remainingDistance(), 0.0f) << "no path yet";

    engine.Frame(kFrame);
    EXPECT_FALSE(agent->pathPending());
    // Around an end of the wall and back: about 2 x sqrt(9^2 + 10^2), far more than the 20 across.
    EXPECT_GT(agent->remainingDistance(), 25.0f);
    // With a limit beyond the path's length, the limited query gives the full distance.
    EXPECT_EQ(agent->remainingDistanceUpTo(100.0f), agent->remainingDistance());
    EXPECT_GT(agent->remainingDistanceUpTo(5.0f), 5.0f) << "a longer path answers above the limit";

    bool crossedTheWall = false;
    // Allows 20 s. At 4 units per second the path of about 27 units takes some 7 s, which leaves
    // room for speeding up and slowing down.
    for (int frame = 0; frame < 20 * 60 && agent->remainingDistance() > 0.0f; ++frame) {
        engine.Frame(kFrame);
        const glm::vec3 p = position();
        // The wall is 1 thick, so its face is 0.5 from z 0. An agent's centre nearer than that
        // plus its radius, between the wall's ends, would mean its body is in the wall.
        if (std::abs(p.z) < 0.5f + agent->radius() && std::abs(p.x) < 8.0f) crossedTheWall = true;
    }
    EXPECT_FALSE(crossedTheWall);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->remainingDistanceUpTo(5.0f), 0.0f);
    // Arriving does not drop the path, so hasPath cannot serve as a test for still walking.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(DistanceAcross(position(), goal), 0.1f);
    EXPECT_NEAR(position().y, 0.0f, 0.15f);
}

TEST_F(NavTest, SamplePositionFindsTheNearestPointOnlyWithinReach) {
    struct Case {
        const char* what;
        glm::vec3 source;
        float maxDistance;
        int areaMask;
        bool found;
    };
    const Case cases[] = {
        {"just above the floor", {5, 1, 5}, 2.0f, NavMesh::kAllAreas, true},
        {"walkable area only", {5, 1, 5}, 2.0f, 1 << NavMesh::kWalkableArea, true},
        {"high above the floor", {5, 30, 5}, 5.0f, NavMesh::kAllAreas, false},
        {"high above the floor, within a long reach", {5, 30, 5}, 60.0f, NavMesh::kAllAreas, true},
        {"above the floor, within a far longer reach", {5, 9, 5}, 500.0f, NavMesh::kAllAreas, true},
        {"far beside the mesh", {100, 0, 100}, 10.0f, NavMesh::kAllAreas, false},
        {"no walkable area in the mask", {5, 1, 5}, 2.0f, 1 << 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        // Every case that finds a point has its source at x 5, which is why a constant will do. A
        // new found case at another x needs this line changed.
        EXPECT_NEAR(hit.position.x, 5.0f, 0.01f);
        EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.source), 1e-4f);
    }
}

TEST_F(NavTest, DisablingTheAgentFreezesIt) {
    // On the agent's own side of the wall, 15 units off. One second at 4 units per second covers
    // at most about 4, so the agent is surely under way when it is disabled.
    const glm::vec3 goal(-15, 0, -10);
    ASSERT_TRUE(agent->SetDestination(goal));
    for (int frame = 0; frame < 60; ++frame) engine.Frame(kFrame);
    const glm::vec3 stopped = position();
    ASSERT_GT(DistanceAcross(stopped, {0, 0, -10}), 2.0f) << "it was walking";

    agent->SetEnabled(false);
    for (int frame = 0; frame < 60; ++frame) engine.Frame(kFrame);
    EXPECT_EQ(position(), stopped);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));

    agent->SetEnabled(true);
    // No new SetDestination call is made: the destination has to survive the time spent disabled.
    for (int frame = 0; frame < 10 * 60 && DistanceAcross(position(), goal) > 0.1f; ++frame) engine.Frame(kFrame);
    EXPECT_LT(DistanceAcross(position(), goal), 0.1f) << "enabled again, it walks on to its destination";
}


// A caller that asks for the same far goal every frame (as a fleeing dinosaur does) still gets
// its path, though planning it through a field of pillars takes several updates.
TEST(NavLongPathTest, AGoalAskedForEveryFrameIsPlannedOnce) {
    Engine engine;
    PhysicsWorld physics;
    Navigation navigation;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({240, 1, 240});
    for (int i = -9; i <= 9; ++i) {
        for (int j = -9; j <= 9; ++j) {
            GameObject* pillar = GameObject::Create("Pillar");
            // Shifts odd rows by 3 so that the gaps do not line up. In C++ the remainder keeps the
            // sign, so j = -9 shifts by -3 and j = 9 by +3. The outermost pillars end at 113,
            // short of the start and goal at 114.
            pillar->transform()->SetPosition({12.0f * i + 3.0f * (j % 2), 1.5f, 12.0f * j});
            pillar->AddComponent<BoxCollider>()->SetSize({4, 3, 4});
        }
    }
    NavMeshBuildReport report = NavMesh::Build(CollectNavMeshSources());
    ASSERT_TRUE(report.ok) << report.error;
    GameObject* go = GameObject::Create("Para");
    go->transform()->SetPosition({-114, 0, -114});
    auto* agent = go->AddComponent<NavMeshAgent>();
    const glm::vec3 goal(114, 0, 114);

    int frames = 0;
    for (; frames < 10 * 60 && !agent->hasPath(); ++frames) {
        // Asked again before each frame on purpose: if every request restarted the planning, the
        // path would never be finished and the loop would run to its limit.
        ASSERT_TRUE(agent->SetDestination(goal));
        engine.Frame(kFrame);
    }
    // Guards the test itself: a path ready after one frame would not show that repeated requests
    // leave planning alone.
    ASSERT_GT(frames, 1) << "the field should take more than one update to plan";
    EXPECT_TRUE(agent->hasPath()) << "still planning after " << frames << " frames";
    // The straight line is already 228 x sqrt(2), about 322 units, so a path cut short would fall
    // below this.
    EXPECT_GT(agent->remainingDistance(), 300.0f);
}

}  // namespace
}  // namespace engine::testing
