#include "engine/physics/physics.h"

#include "engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// Three walls across the ray's path (+Z from the origin): one on "Ignore Raycast" at z 3, one
// on layer 8 at z 5, one on layer 0 at z 10.
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        ignored = Box("Ignored", {0, 0, 3}, {4, 4, 0.5f}, Physics::kIgnoreRaycastLayer);
        wall = Box("Wall", {0, 0, 5}, {4, 4, 0.5f}, 8);
        far = Box("Far", {0, 0, 10}, {4, 4, 0.5f}, 0);
    }
    BoxCollider* ignored = nullptr;
    BoxCollider* wall = nullptr;
    BoxCollider* far = nullptr;
};

TEST_F(RaycastTest, LayerMaskPicksTheNearestColliderOnAllowedLayers) {
    struct Case {
        const char* what;
        int mask;
        const char* expected;  // null: no hit
    };
    const Case cases[] = {
        {"default mask skips Ignore Raycast", Physics::kDefaultRaycastLayers, "Wall"},
        {"every layer", Physics::kAllLayers, "Ignored"},
        {"layer 0 only", 1 << 0, "Far"},
        {"layer 8 only", 1 << 8, "Wall"},
        {"no layer", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name, c.expected);
    }
}

TEST_F(RaycastTest, HitGivesPointNormalDistanceColliderAndObject) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 2}, hit));  // direction need not be unit length
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider.get(), wall);
    EXPECT_EQ(hit.transform(), wall->transform());

    EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, 4.7f)) << "stops at its maximum distance";
}

TEST_F(RaycastTest, RaycastAllListsEachAllowedColliderNearestFirst) {
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), wall);
    EXPECT_EQ(hits[1].collider.get(), far);
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(RaycastTest, FollowsTheObjectsLayerAndEnabledFlag) {
    wall->gameObject()->layer = Physics::kIgnoreRaycastLayer;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), far) << "a layer change counts at once";

    far->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    far->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), far);
}

// The wall spans x -2..2 and faces the origin at z 4.75: a sphere of radius 0.5 touches it with its
// centre at z 4.25, and one passing just beside its edge, which a ray misses, still meets it.
TEST_F(RaycastTest, ASphereCastStopsWhereTheSphereTouchesAndMeetsWhatARayPassesBy) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.75f, 0.02f);
    EXPECT_EQ(hit.collider.get(), wall);

    EXPECT_FALSE(Physics::Raycast({2.3f, 0, 0}, {0, 0, 1}, 100.0f));
    ASSERT_TRUE(Physics::SphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.collider.get(), wall);

    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 4.0f)) << "stops at its maximum distance";
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.0f, 1 << 0));
    EXPECT_EQ(hit.collider.get(), far) << "it keeps to the layer mask";
    EXPECT_FALSE(Physics::SphereCast({0, 0, 5}, 0.5f, {0, 0, 1}, hit, 2.0f)) << "what it starts inside is not met";
}

// A collider on a moving parent (a bone's) is met where it is after each step, small ones that
// stay inside the box the broadphase holds and large ones that leave it, and never where it was.
TEST_F(RaycastTest, AColliderMovedByItsParentIsMetWhereItIsNow) {
    GameObject* bone = GameObject::Create("Bone");
    bone->transform()->SetPosition({0, 3, 5});
    GameObject* head = GameObject::Create("Head", bone->transform());
    head->AddComponent<SphereCollider>()->SetRadius(0.25f);
    const glm::vec3 down(0, -1, 0);
    float x = 0.0f;
    for (float step : {0.1f, 0.1f, 0.2f, 0.4f, 0.8f, 3.0f, -0.3f, -0.3f}) {
        const float from = x;
        x += step;
        bone->transform()->SetPosition({x, 3, 5});
        Steps(1);
        SCOPED_TRACE("at x " + std::to_string(x));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 10, 5}, down, hit, 20.0f));
        EXPECT_EQ(hit.gameObject(), head);
        EXPECT_NEAR(hit.point.y, 3.25f, 1e-3f);
        if (std::abs(step) > 0.5f) {
            ASSERT_FALSE(Physics::Raycast({from, 10, 5}, down, hit, 6.9f)) << "met where it was";
        }
        EXPECT_FALSE(Physics::Raycast({x + 0.4f, 10, 5}, down, hit, 6.9f)) << "met beside the sphere";
    }
}

// A fixed step looks only at hierarchies in which something moved: a collider taken into another
// hierarchy follows its new root (also once its old root is gone), and one whose hierarchy rested
// for steps follows when it moves.
TEST_F(RaycastTest, AColliderFollowsTheHierarchyItIsIn) {
    GameObject* oldRoot = GameObject::Create("OldRoot");
    GameObject* newRoot = GameObject::Create("NewRoot");
    GameObject* ball = GameObject::Create("Ball", oldRoot->transform());
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->transform()->SetLocalPosition({0, 0, 20});
    auto metAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 10, 20}, {0, -1, 0}, hit, 20.0f) && hit.gameObject()->name == "Ball";
    };
    Steps(3);
    ASSERT_TRUE(metAt(0));

    ball->transform()->SetParent(newRoot->transform(), false);
    Destroy(oldRoot);
    Steps(1);
    newRoot->transform()->SetPosition({2, 0, 0});
    Steps(1);
    EXPECT_TRUE(metAt(2)) << "follows the new root";
    EXPECT_FALSE(metAt(0));

    Steps(5);  // nothing moves
    newRoot->transform()->SetPosition({4, 0, 0});
    Steps(1);
    EXPECT_TRUE(metAt(4)) << "a rested hierarchy that moves again";
}

}  // namespace
}  // namespace engine::testing
