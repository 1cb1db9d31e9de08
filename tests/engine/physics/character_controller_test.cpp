/*
 * Drives character controllers over ramps and along a wall and checks where they end up. A small
 * component moves its controller in every fixed step, and the tests run a number of steps and then
 * read position, velocity and the recorded collision flags. Distances follow from the walking
 * speed of 4 units per second and the fixed step of 0.02 s.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/time.h"
#include "engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// Walks its controller along `heading` at 4 units per second each fixed step, with gravity.
class Walker : public Component {
public:
    glm::vec3 heading{0, 0, 1};
    unsigned flags = 0;
    bool touchedSides = false;
    void FixedUpdate() override {
        auto* controller = GetComponent<CharacterController>();
        // On the ground a steady -1 keeps pressing the capsule down so that contact is found again
        // in the next step; in the air the speed builds up.
        fall_ = controller->isGrounded() ? -1.0f : fall_ - 9.81f * Time::deltaTime;
        flags = controller->Move((glm::normalize(heading) * 4.0f + glm::vec3(0, fall_, 0)) * Time::deltaTime);
        // Latched, because flags is overwritten by each move and a side contact may be missing
        // from the last one.
        touchedSides = touchedSides || (flags & kCollidedSides);
    }

private:
    float fall_ = 0.0f;
};

// Flat ground with its top at y 0, and player capsules (radius 0.5, height 2) whose objects
// stand at their feet.
class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override { Box("Ground", {0, -0.5f, 0}, {80, 1, 60}); }

    CharacterController* Player(glm::vec3 feet, glm::vec3 heading) {
        GameObject* go = GameObject::Create("Player");
        // Starts slightly above the ground so that the capsule does not begin overlapping it.
        go->transform()->SetPosition(feet + glm::vec3(0, 0.05f, 0));
        auto* controller = go->AddComponent<CharacterController>();
        // Half the height of 2, which puts the capsule's bottom at the object's origin.
        controller->SetCenter({0, 1, 0});
        go->AddComponent<Walker>()->heading = heading;
        return controller;
    }

    // A 20-unit ramp, 6 wide, rising along +Z from the ground at (x, 0, 0).
    static void Ramp(float x, float degrees) {
        const float a = glm::radians(degrees);
        // Places the centre half the length up the slope and lowers it by half the thickness, so
        // the top surface starts at ground level. At 20 degrees the centre is at y 3.42 - 0.09 =
        // 3.33.
        BoxCollider* ramp = Box("Ramp", {x, 10 * std::sin(a) - 0.1f * std::cos(a), 10 * std::cos(a)}, {6, 0.2f, 20});
        ramp->transform()->SetEulerAngles({-degrees, 0, 0});
    }
};

TEST_F(CharacterControllerTest, ClimbsSlopesUpToTheLimitAndNoSteeper) {
    struct Lane {
        float degrees;
        bool climbs;
        CharacterController* player = nullptr;
    };
    Lane lanes[] = {{20.0f, true}, {35.0f, true}, {60.0f, false}};
    for (int i = 0; i < 3; ++i) {
        // Lanes at x -20, 0 and 20 keep the 6-wide ramps and their players apart.
        const float x = -20.0f + 20.0f * i;
        Ramp(x, lanes[i].degrees);
        lanes[i].player = Player({x, 0, -3}, {0, 0, 1});
    }
    Steps(150);  // 3 s at 4 units per second
    for (const Lane& lane : lanes) {
        SCOPED_TRACE(lane.degrees);
        const glm::vec3 feet = lane.player->transform()->position();
        if (lane.climbs) {
            EXPECT_GT(feet.z, 6.0f);
            EXPECT_NEAR(feet.y, std::tan(glm::radians(lane.degrees)) * feet.z, 0.6f) << "on the ramp's surface";
            EXPECT_TRUE(lane.player->isGrounded());
        } else {
            EXPECT_LT(feet.y, 0.6f) << "a steep slope is a wall";
            EXPECT_LT(feet.z, 0.5f);
        }
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallWithoutEnteringIt) {
    Box("Wall", {2, 1.5f, 0}, {1, 3, 40});  // its face at x 1.5
    CharacterController* controller = Player({0, 0, -3}, {1, 0, 1});  // into the wall at 45 degrees
    float largestX = -100.0f;
    // Steps one at a time so that even a brief overlap with the wall would show in the maximum.
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        largestX = std::max(largestX, controller->transform()->position().x);
    }
    EXPECT_LE(largestX, 1.5f - controller->radius() + 0.01f) << "never inside the wall";
    EXPECT_GT(largestX, 0.9f) << "reached it";
    // The diagonal gives 2.83 units per second along Z, so 2 s lead from -3 to about 2.66.
    EXPECT_GT(controller->transform()->position().z, 2.5f) << "slid along it instead of stopping";
    EXPECT_TRUE(controller->GetComponent<Walker>()->touchedSides);
    EXPECT_NEAR(controller->velocity().x, 0.0f, 0.05f);
    EXPECT_GT(controller->velocity().z, 2.0f);
}

}  // namespace
}  // namespace engine::testing
