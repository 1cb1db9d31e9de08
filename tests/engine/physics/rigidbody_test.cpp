/*
 * Steps rigid bodies through a simulated world and checks where they end up and how fast they
 * move. A test starts with a fresh ground box, adds crates or a bare collider, advances time with
 * Steps and only then reads poses, velocities or logged contacts. The expected figures count 0.02
 * s to a step, so 150 steps are 3 s and 50 are 1 s.
 */
#include "engine/physics/rigidbody.h"

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

class CollisionLog : public Component {
public:
    std::vector<std::string> lines;
    glm::vec3 firstNormal{0.0f};
    void OnCollisionEnter(const Collision& c) override {
        // Tested before the push below, because an empty list is what marks the first contact. If
        // that first one carries no contact points, the normal stays zero.
        if (lines.empty() && !c.contacts.empty()) firstNormal = c.contacts.front().normal;
        lines.push_back("Enter " + c.gameObject()->name);
    }
    void OnCollisionExit(const Collision& c) override { lines.push_back("Exit " + c.gameObject()->name); }
};

// Ground: a 40 x 1 x 40 box whose top is at y 0.
class RigidbodyTest : public PhysicsTest {
protected:
    void SetUp() override { ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    Rigidbody* Crate(const std::string& name, glm::vec3 position, bool kinematic) {
        // A unit cube, so a crate at rest on the ground has its centre at y 0.5.
        BoxCollider* box = Box(name, position, {1, 1, 1});
        auto* body = box->gameObject()->AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        return body;
    }
    BoxCollider* ground = nullptr;
};

TEST_F(RigidbodyTest, DynamicBodyFallsAndLandsWhileKinematicBodyStays) {
    Rigidbody* dynamic = Crate("Dynamic", {0, 3, 0}, false);
    Rigidbody* kinematic = Crate("Kinematic", {5, 3, 0}, true);
    auto* log = dynamic->gameObject()->AddComponent<CollisionLog>();
    Steps(150);  // 3 s
    EXPECT_NEAR(dynamic->transform()->position().y, 0.5f, 0.05f) << "rests on the ground";
    EXPECT_NEAR(glm::length(dynamic->velocity()), 0.0f, 0.05f);
    EXPECT_EQ(kinematic->transform()->position(), glm::vec3(5, 3, 0)) << "gravity does not move a kinematic body";
    ASSERT_FALSE(log->lines.empty());
    EXPECT_EQ(log->lines.front(), "Enter Ground");
    EXPECT_GT(log->firstNormal.y, 0.9f) << "the contact normal points from the ground to the body";
}

TEST_F(RigidbodyTest, KinematicBodyMovedByCodePushesDynamicOnes) {
    Rigidbody* crate = Crate("Crate", {0, 0.5f, 0}, false);
    // The centres are 2 apart and each crate is 1 wide, which leaves a gap of 1. The pusher
    // travels 50 * 0.05 = 2.5 and ends near x 0.5.
    Rigidbody* pusher = Crate("Pusher", {-2, 0.5f, 0}, true);
    Steps(10);
    for (int i = 0; i < 50; ++i) {  // 2.5 units per second for 1 s
        // One small move before each step: 0.05 units in 0.02 s is 2.5 units per second, which the
        // velocity check below relies on.
        pusher->transform()->Translate({0.05f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_GT(pusher->velocity().x, 2.0f) << "a kinematic body has the velocity of its motion";
    EXPECT_GT(crate->transform()->position().x, 0.9f) << "pushed ahead of the pusher";
    EXPECT_GE(crate->transform()->position().x - pusher->transform()->position().x, 0.9f) << "not run through";
}

TEST_F(RigidbodyTest, AddedAtRunTimeToAMovingObjectItFalls) {
    BoxCollider* flyer = Box("Flyer", {0, 20, 0}, {2, 1, 4});
    Steps(5);
    EXPECT_EQ(flyer->transform()->position().y, 20.0f);
    auto* body = flyer->gameObject()->AddComponent<Rigidbody>();
    EXPECT_EQ(flyer->attachedRigidbody(), body);
    Steps(50);  // 1 s of free fall: about 4.9 units
    EXPECT_NEAR(flyer->transform()->position().y, 20.0f - 4.9f, 0.3f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.3f);
}

TEST_F(RigidbodyTest, RelativeForceAndTorqueActInTheBodysOwnAxes) {
    Rigidbody* shell = Crate("Shell", {0, 10, 0}, false);
    // Without gravity the velocity after the step comes from the force alone.
    shell->SetUseGravity(false);
    shell->transform()->SetEulerAngles({0, 90, 0});  // its +Z is the world's +X
    shell->AddRelativeForce({0, 0, 5}, ForceMode::VelocityChange);
    shell->AddRelativeTorque({0, 0, 3}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(shell->velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(shell->velocity().z, 0.0f, 1e-3f);
    // The torque was about the body's own Z, which now lies along the world's X.
    EXPECT_NEAR(shell->angularVelocity().x, 3.0f, 0.05f);
}

}  // namespace
}  // namespace engine::testing
