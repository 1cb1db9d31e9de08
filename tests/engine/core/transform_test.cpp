#include <gtest/gtest.h>

#include <set>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/fixtures.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

using TransformTest = testing_support::EngineTest;

TEST_F(TransformTest, EulerAnglesFollowYawPitchRollConvention) {
    // +90 yaw turns forward (+Z) to +X; +90 pitch turns it down to -Y.
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 180, 5), glm::vec3(0, 270, 0)}) {
        ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-2f);
    }
}

TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    // Moving the parent moves the child (cached world matrices must follow).
    parent->transform()->SetPosition({0, 5, 0});
    ExpectNear(child->transform()->position(), {2, 5, 0});
    child->transform()->SetPosition({0, 0, 0});
    ExpectNear(child->transform()->localPosition(), {0, -2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPoseOnRequest) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({1, 2, 3});
    a->transform()->SetEulerAngles({0, 45, 0});
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({-4, 0, 0});
    b->transform()->SetEulerAngles({0, 90, 0});

    a->transform()->SetParent(b->transform());
    ExpectNear(a->transform()->position(), {1, 2, 3});
    ExpectNear(a->transform()->eulerAngles(), {0, 45, 0}, 1e-2f);

    a->transform()->SetParent(nullptr, false);
    ExpectNear(a->transform()->position(), a->transform()->localPosition());
}

// Moves of an ancestor that is stale already (not read since its last move) still reach the
// subtree's world poses and versions; a reparenting never brings back an earlier version.
TEST_F(TransformTest, EveryChangeOfAWorldPoseMovesItsVersion) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    Transform* t = leaf->transform();
    ExpectNear(t->position(), {0, 0, 0});
    unsigned seen = t->version();
    root->transform()->SetPosition({1, 0, 0});
    EXPECT_NE(t->version(), seen);
    seen = t->version();
    root->transform()->SetPosition({2, 0, 0});  // mid and leaf are stale already
    mid->transform()->SetLocalPosition({0, 1, 0});
    EXPECT_NE(t->version(), seen);
    ExpectNear(t->position(), {2, 1, 0});
    mid->transform()->SetLocalPosition({0, 3, 0});  // after a read: stale anew
    ExpectNear(t->position(), {2, 3, 0});

    // Under a parent with few changes of its own, then back: each step a version not seen before.
    GameObject* quiet = GameObject::Create("quiet");
    std::set<unsigned> versions{t->version()};
    for (Transform* parent : {quiet->transform(), mid->transform(), quiet->transform(), static_cast<Transform*>(nullptr)}) {
        t->SetParent(parent);
        EXPECT_TRUE(versions.insert(t->version()).second);
        t->SetLocalPosition(t->localPosition());
        EXPECT_TRUE(versions.insert(t->version()).second);
    }
}

// An ancestor brought up to date through another branch (or a read of its own) still hands its
// move on to a leaf not read since; a change elsewhere in the scene does not rebuild the leaf.
TEST_F(TransformTest, ALeafFollowsAnAncestorRefreshedThroughAnotherBranch) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* left = GameObject::Create("left", mid->transform());
    GameObject* right = GameObject::Create("right", mid->transform());
    GameObject* elsewhere = GameObject::Create("elsewhere");
    Transform* t = right->transform();
    ExpectNear(t->position(), {0, 0, 0});
    const unsigned seen = t->version();
    elsewhere->transform()->SetPosition({9, 0, 0});
    EXPECT_EQ(t->version(), seen);

    root->transform()->SetPosition({1, 0, 0});
    ExpectNear(left->transform()->position(), {1, 0, 0});
    ExpectNear(mid->transform()->position(), {1, 0, 0});
    ExpectNear(t->position(), {1, 0, 0});
    EXPECT_NE(t->version(), seen);
}

// A subtree moved into another hierarchy (read before the move, the new root changed long before)
// follows its new root's moves and no longer its old root's, also once it is a root itself.
TEST_F(TransformTest, ASubtreeMovedToAnotherHierarchyFollowsItsNewRoot) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({0, 5, 0});
    Transform* arm = GameObject::Create("arm", a)->transform();
    Transform* hand = GameObject::Create("hand", arm)->transform();
    arm->SetLocalPosition({1, 0, 0});
    hand->SetLocalPosition({1, 0, 0});
    ExpectNear(hand->position(), {2, 0, 0});

    arm->SetParent(b, false);
    ExpectNear(hand->position(), {2, 5, 0});
    EXPECT_EQ(hand->root(), b);
    a->SetPosition({0, 0, 9});
    ExpectNear(hand->position(), {2, 5, 0});
    b->SetPosition({3, 5, 0});
    ExpectNear(hand->position(), {5, 5, 0});

    arm->SetParent(nullptr);
    EXPECT_EQ(hand->root(), arm);
    b->SetPosition({0, 0, 0});
    ExpectNear(hand->position(), {5, 5, 0});
    arm->SetPosition({0, 0, 0});
    ExpectNear(hand->position(), {1, 0, 0});
}

// The world rotation and scale are kept with the world matrix: an ancestor's change after a read
// reaches them, as a reparenting does.
TEST_F(TransformTest, WorldRotationAndScaleFollowAnAncestorChangedAfterARead) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    Transform* t = leaf->transform();
    mid->transform()->SetLocalEulerAngles({0, 30, 0});
    ExpectNear(t->eulerAngles(), {0, 30, 0}, 1e-2f);
    ExpectNear(t->lossyScale(), {1, 1, 1});

    root->transform()->SetLocalEulerAngles({0, 60, 0});
    root->transform()->SetLocalScale({2, 2, 2});
    ExpectNear(t->eulerAngles(), {0, 90, 0}, 1e-2f);
    ExpectNear(t->lossyScale(), {2, 2, 2});
    ExpectNear(t->forward(), {1, 0, 0});

    t->SetParent(root->transform());
    ExpectNear(t->eulerAngles(), {0, 90, 0}, 1e-2f);
    ExpectNear(t->localEulerAngles(), {0, 30, 0}, 1e-2f);
    root->transform()->SetLocalScale({1, 3, 1});
    ExpectNear(t->lossyScale(), {1, 3, 1});
}

TEST_F(TransformTest, ChildrenAreOrderedAndFoundByIndexNameAndPath) {
    GameObject* root = GameObject::Create("root");
    GameObject* x = GameObject::Create("x", root->transform());
    GameObject* y = GameObject::Create("y", root->transform());
    GameObject* deep = GameObject::Create("deep", y->transform());
    EXPECT_EQ(root->transform()->GetChild(1), y->transform());
    EXPECT_EQ(root->transform()->Find("y/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("nope"), nullptr);
    y->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), y->transform());
    EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
    LogCapture log;
    EXPECT_EQ(root->transform()->GetChild(7), nullptr);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

TEST_F(TransformTest, CyclicParentingIsRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    LogCapture log;
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({0, 0, 0});
    a->transform()->LookAt({3, 0, 4});
    ExpectNear(a->transform()->forward(), {0.6f, 0, 0.8f});
    ExpectNear(a->transform()->up(), {0, 1, 0});
}

}  // namespace
