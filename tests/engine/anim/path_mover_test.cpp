// The waypoint path mover: waypoints reached in order, the three loop modes, easing that still
// ends on the last waypoint, paths handed over by holder name, and facing the way it goes.
#include <gtest/gtest.h>

#include "engine/anim/path_mover.h"
#include "engine/anim/anim_test_rig.h"
#include "engine/anim/waypoint_path.h"
#include "engine/core/log.h"
#include "support/fixtures.h"

using namespace engine;

namespace {

class PathMoverTest : public testing_support::EngineTest {
protected:
    GameObject* flier = GameObject::Create("Ptera");
    PathMover* mover = flier->AddComponent<PathMover>();
    anim_test::Receiver* receiver = flier->AddComponent<anim_test::Receiver>();

    // A 10 x 10 square in the ground plane, held as the children of "_gFlyingPath".
    PathMoverTest() {
        auto* holder = GameObject::Create("_gFlyingPath");
        for (glm::vec3 p : {glm::vec3(0, 5, 0), glm::vec3(10, 5, 0), glm::vec3(10, 5, 10), glm::vec3(0, 5, 10)}) {
            GameObject::Create("Point", holder->transform())->transform()->SetPosition(p);
        }
        flier->transform()->SetPosition({0, 5, 0});
        mover->waypointMessage = "OnWaypoint";
        mover->speed = 10.0f;
        mover->curved = false;
    }
};

TEST_F(PathMoverTest, ReachesWaypointsInOrderForEachLoopMode) {
    struct Case {
        PathLoop loop;
        std::vector<int> expected;  // after 6.5 s at 10 units per second: 65 units of travel
    };
    for (const Case& c : {Case{PathLoop::Once, {0, 1, 2, 3}}, Case{PathLoop::Loop, {0, 1, 2, 3, 0, 1, 2}},
                          Case{PathLoop::PingPong, {0, 1, 2, 3, 2, 1, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        receiver->waypoints.clear();
        flier->transform()->SetPosition({0, 5, 0});  // where the last case left it, it would join first
        ASSERT_TRUE(mover->SetPath("_gFlyingPath"));
        mover->loop = c.loop;
        mover->StartMoving();
        Frames(390);
        EXPECT_EQ(receiver->waypoints, c.expected);
        EXPECT_EQ(mover->isMoving(), c.loop != PathLoop::Once);
    }
}

TEST_F(PathMoverTest, StandsOnEachWaypointAsItIsReported) {
    mover->SetPath("_gFlyingPath");
    mover->StartMoving();
    Frames(60);  // 10 units: exactly at the second waypoint
    EXPECT_EQ(mover->lastWaypoint(), 1);
    glm::vec3 p = flier->transform()->position();
    EXPECT_NEAR(p.x, 10.0f, 1e-3);
    EXPECT_NEAR(p.z, 0.0f, 1e-3);
    Frames(30);  // half way along the next leg, facing +Z
    EXPECT_NEAR(flier->transform()->position().z, 5.0f, 1e-3);
    glm::vec3 forward = flier->transform()->forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-3);
}

TEST_F(PathMoverTest, EasedCurvedFlightStopsExactlyOnTheLastWaypoint) {
    flier->transform()->SetPosition({-5, 5, 0});  // joins the path from here
    mover->SetPath("_gFlyingPath");
    mover->curved = true;
    mover->easeTime = 1.0f;
    mover->StartMoving();
    Frames(6);
    float early = glm::length(flier->transform()->position() - glm::vec3(-5, 5, 0));
    EXPECT_LT(early, 10.0f * 0.1f * 0.5f);  // still gathering speed
    Frames(600);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_EQ(receiver->waypoints, (std::vector<int>{0, 1, 2, 3}));
    glm::vec3 end = flier->transform()->position();
    EXPECT_NEAR(glm::length(end - glm::vec3(0, 5, 10)), 0.0f, 1e-3);
}

TEST_F(PathMoverTest, StopHoldsAndResumeCarriesOn) {
    mover->SetPath("_gFlyingPath");
    mover->StartMoving();
    Frames(30);
    mover->StopMoving();
    glm::vec3 held = flier->transform()->position();
    Frames(30);
    EXPECT_EQ(flier->transform()->position(), held);
    mover->ResumeMoving();
    Frames(30);
    EXPECT_EQ(mover->lastWaypoint(), 1);
}

TEST_F(PathMoverTest, PathFromPointsOfAWaypointPathInItsHoldersSpace) {
    auto* holder = GameObject::Create("Loop_2");
    holder->transform()->SetPosition({100, 0, 0});
    holder->AddComponent<WaypointPath>()->points = {{0, 0, 0}, {0, 0, 20}};
    ASSERT_TRUE(mover->SetPath(holder));
    EXPECT_EQ(mover->waypoints(), (std::vector<glm::vec3>{{100, 0, 0}, {100, 0, 20}}));
}

TEST_F(PathMoverTest, MissingPathIsReportedAndTheMoverStaysPut) {
    LogCapture log;
    EXPECT_FALSE(mover->SetPath("NoSuchPath"));
    mover->StartMoving();
    Frames(10);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_EQ(flier->transform()->position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 2);
}

}  // namespace
