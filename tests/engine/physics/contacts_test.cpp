#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigidbody.h"

namespace engine::testing {
namespace {

// Writes every trigger hook it receives as "Enter Other", "Stay Other", "Exit Other".
class TriggerLog : public Component {
public:
    std::vector<std::string> lines;
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    void OnTriggerEnter(Collider* other) override { lines.push_back("Enter " + other->name()); }
    void OnTriggerStay(Collider* other) override { lines.push_back("Stay " + other->name()); }
    void OnTriggerExit(Collider* other) override { lines.push_back("Exit " + other->name()); }
};

// A trigger box of 2 units at the origin; a small sphere that code moves along +X through it,
// 0.1 units per fixed step, from x -3.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
        mover = GameObject::Create("Mover");
        mover->transform()->SetPosition({-3, 0, 0});
        mover->AddComponent<SphereCollider>()->SetRadius(0.25f);
        moverLog = mover->AddComponent<TriggerLog>();
    }
    void Walk(int steps) {
        for (int i = 0; i < steps; ++i) {
            mover->transform()->Translate({0.1f, 0, 0}, Space::World);
            Steps(1);
        }
    }
    BoxCollider* zone = nullptr;
    TriggerLog* zoneLog = nullptr;
    GameObject* mover = nullptr;
    TriggerLog* moverLog = nullptr;
};

TEST_F(TriggerTest, KinematicBodyPassingThroughGetsEnterStaysAndExit) {
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Walk(60);  // from x -3 to x 3: inside while |x| < 1.25, about 25 steps
    ASSERT_FALSE(zoneLog->lines.empty());
    EXPECT_EQ(zoneLog->lines.front(), "Enter Mover");
    EXPECT_EQ(zoneLog->lines.back(), "Exit Mover");
    EXPECT_EQ(zoneLog->Count("Enter Mover"), 1);
    EXPECT_EQ(zoneLog->Count("Exit Mover"), 1);
    EXPECT_NEAR(zoneLog->Count("Stay Mover"), 24, 2);
    EXPECT_EQ(moverLog->lines.size(), zoneLog->lines.size()) << "both sides hear of the contact";
    EXPECT_EQ(moverLog->lines.front(), "Enter Zone");
    EXPECT_EQ(moverLog->lines.back(), "Exit Zone");
}

TEST_F(TriggerTest, StaticCollidersNeverReportEachOther) {
    Walk(30);  // the mover has no Rigidbody: two static colliders
    EXPECT_TRUE(zoneLog->lines.empty());
    EXPECT_TRUE(moverLog->lines.empty());
}

TEST_F(TriggerTest, LeavingPhysicsInsideEndsTheContactWithAnExit) {
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Walk(30);  // x 0: inside
    ASSERT_EQ(zoneLog->Count("Enter Mover"), 1);
    mover->SetActive(false);
    Steps(1);
    EXPECT_EQ(zoneLog->lines.back(), "Exit Mover");
    const size_t count = zoneLog->lines.size();
    Steps(3);
    EXPECT_EQ(zoneLog->lines.size(), count) << "no stays after the exit";
}

}  // namespace
}  // namespace engine::testing
