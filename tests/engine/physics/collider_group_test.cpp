/*
 * Checks that colliders grouped under one root still behave as separate colliders. The fixture
 * builds a small creature, and the tests move, hide or disable its parts, run a fixed step so that
 * physics takes up the change, and then probe it with rays, sphere casts or a falling ball. What
 * counts is that the answer names the child that was met, at its current pose, and not the root
 * that holds the group.
 */
#include "engine/physics/collider_group.h"

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigidbody.h"

namespace engine::testing {
namespace {

// Names the other collider of every collision that begins.
class CollisionLog : public Component {
public:
    std::vector<std::string> others;
    void OnCollisionEnter(const Collision& collision) override { others.push_back(collision.collider->name()); }
};

// A creature grouped at its root: a joint that turns, a head box on it 5 units ahead, a tail ball
// on layer 8 behind the root, and a jaw trigger beyond the head.
class ColliderGroupTest : public PhysicsTest {
protected:
    // The group is added while the root has no children yet, so the parts created afterwards have
    // to join it by themselves.
    void SetUp() override {
        root = GameObject::Create("Creature");
        group = root->AddComponent<ColliderGroup>();
        joint = GameObject::Create("Joint", root->transform());
        head = Part("Head", joint, {0, 0, 5}, 0);
        head->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        GameObject* tail = Part("Tail", root, {0, 0, -5}, 8);
        tail->AddComponent<SphereCollider>()->SetRadius(0.5f);
        GameObject* jaw = Part("Jaw", joint, {0, 0, 7}, 0);
        auto* trigger = jaw->AddComponent<SphereCollider>();
        trigger->SetRadius(0.5f);
        trigger->SetIsTrigger(true);
    }
    static GameObject* Part(const std::string& name, GameObject* parent, glm::vec3 at, int layer) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetLocalPosition(at);
        go->layer = layer;
        return go;
    }
    // The collider a ray straight down onto (x, z) meets first, and how far it went ("" for none).
    static std::pair<std::string, float> Down(float x, float z, int mask = Physics::kDefaultRaycastLayers) {
        // The ray starts at y 10, so the distance is 10 minus the height of the surface met: 9.5
        // for a top at y 0.5.
        RaycastHit hit;
        if (!Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 100.0f, mask)) return {"", 0.0f};
        return {hit.gameObject()->name, hit.distance};
    }

    GameObject* root = nullptr;
    ColliderGroup* group = nullptr;
    GameObject* joint = nullptr;
    GameObject* head = nullptr;
};

TEST_F(ColliderGroupTest, EachColliderIsMetAtItsOwnPoseAsTheHierarchyMoves) {
    struct Case {
        const char* what;
        glm::vec3 rootAt;
        float jointYaw;  // degrees about +Y
        glm::vec2 ray;   // (x, z) of a ray straight down
        int mask;
        const char* expected;  // "" for none
        float distance;
    };
    // A yaw of 90 degrees takes the head's offset (0, 0, 5) to (5, 0, 0). Raising the root by 2
    // lifts the head's top to 2.5 and shortens the ray to 7.5.
    const Case cases[] = {
        {"the head at rest", {0, 0, 0}, 0, {0, 5}, Physics::kDefaultRaycastLayers, "Head", 9.5f},
        {"the jaw trigger beyond it", {0, 0, 0}, 0, {0, 7}, Physics::kDefaultRaycastLayers, "Jaw", 9.5f},
        {"the joint turned: the head swung aside", {0, 0, 0}, 90, {5, 0}, Physics::kDefaultRaycastLayers, "Head", 9.5f},
        {"nothing where it was", {0, 0, 0}, 90, {0, 5}, Physics::kDefaultRaycastLayers, "", 0},
        {"the root moved and raised", {10, 2, 0}, 0, {10, 5}, Physics::kDefaultRaycastLayers, "Head", 7.5f},
        {"the tail on layer 8", {0, 0, 0}, 0, {0, -5}, 1 << 8, "Tail", 9.5f},
        {"the tail left out by the mask", {0, 0, 0}, 0, {0, -5}, 1 << 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both poses are set for every case, so no case depends on the one before.
        root->transform()->SetPosition(c.rootAt);
        joint->transform()->SetLocalRotation(glm::angleAxis(glm::radians(c.jointYaw), glm::vec3(0, 1, 0)));
        Steps(1);
        // The ray is a 2D vector, so its y holds the world z.
        const auto [name, distance] = Down(c.ray.x, c.ray.y, c.mask);
        EXPECT_EQ(name, c.expected);
        if (*c.expected) {
            EXPECT_NEAR(distance, c.distance, 1e-3f);
        }
    }
}

TEST_F(ColliderGroupTest, SphereCastsNameTheChildMet) {
    Steps(1);
    RaycastHit hit;
    // The head ends at z 5.5 and the sphere reaches down to z 5.3, so they overlap. The jaw starts
    // at 6.5, beyond the sphere's far side at 6.3, and cannot be what is met.
    ASSERT_TRUE(Physics::SphereCast({0, 10, 5.8f}, 0.5f, {0, -1, 0}, hit));  // past the head's edge, a ray would miss
    EXPECT_EQ(hit.gameObject()->name, "Head");
    EXPECT_FALSE(Physics::Raycast({0, 10, 5.8f}, {0, -1, 0}));
}

TEST_F(ColliderGroupTest, CollidersComeAndGoWithTheGroupAndStayHittable) {
    Steps(1);
    GameObject* organ = Part("Organ", joint, {0, 0, 3}, 0);
    // Hidden before the collider is added, so the collider first has to join when the object is
    // shown.
    organ->SetActive(false);
    organ->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Steps(1);
    EXPECT_EQ(Down(0, 3).first, "") << "inactive";
    organ->SetActive(true);
    Steps(1);
    EXPECT_EQ(Down(0, 3).first, "Organ") << "joins when shown";

    group->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(Down(0, 5).first, "Head") << "each collider on its own again";
    EXPECT_EQ(Down(0, 3).first, "Organ");
    group->SetEnabled(true);
    // Turned in the same step in which the group comes back, so the group must take the current
    // poses and not those it had before it was disabled.
    joint->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Steps(1);
    EXPECT_EQ(Down(5, 0).first, "Head");

    head->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(Down(5, 0).first, "") << "a disabled member leaves the group";
    // The organ's offset of 3 has swung to (3, 0) with the joint; it is still met there, so one
    // member leaving does not disturb the others.
    EXPECT_EQ(Down(3, 0).first, "Organ");
}

TEST_F(ColliderGroupTest, AFallingBodyCollidesWithTheMemberItLandsOn) {
    // The log sits on the head, not on the root: the collision has to reach the member's own
    // object.
    auto* headLog = head->AddComponent<CollisionLog>();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 3, 5});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* ballLog = ball->AddComponent<CollisionLog>();
    ball->AddComponent<Rigidbody>();
    // 1.2 s of simulation. The ball falls 2.25 units, from 3 to 0.75, in about 0.7 s, which leaves
    // time to settle.
    Steps(60);
    // Comparing the whole list also checks that the contact began exactly once, with no repeated
    // enter while the ball settles.
    EXPECT_EQ(headLog->others, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballLog->others, std::vector<std::string>{"Head"});
    // The head's top at 0.5 plus the ball's radius of 0.25.
    EXPECT_NEAR(ball->transform()->position().y, 0.75f, 0.1f) << "rests on the head's top";
}

}  // namespace
}  // namespace engine::testing
