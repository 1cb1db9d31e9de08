// The scene effects where the levels put them: rocks that tumble down the ridge in Snow_19 and
// stay on the ground, the generator's fan, and the campers at the ranger's camp.
#include <gtest/gtest.h>

#include "assets/world/world.h"
#include "engine/anim/animator.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/dinos/character_anim_selector.h"
#include "game/dinos/random_rock_generator.h"
#include "game/level_fixture.h"
#include "scenes/levels/falling_rocks.h"
#include "support/fixtures.h"

namespace {

// The scene is loaded here without the level fixture, so the test owns the physics world and
// navigation itself. As members they are built after the engine in the base class and destroyed
// before it.
class FallingRocksTest : public testing_support::EngineTest {
protected:
    engine::PhysicsWorld physics_;
    engine::Navigation navigation_;
};

TEST_F(FallingRocksTest, SnowRocksAreHiddenUntilTheyFallThenTumbleOntoTheSlopeAndNeverThroughIt) {
    content::Snow19Environment snow;
    content::WorldSceneHooks hooks;
    // Runs while the scene is being built: it adds the rocks, then copies the environment out so
    // the test can reach its root object and ground. `snow` is captured by reference and has to
    // outlive the load.
    hooks.extraSnow = [&snow](content::Snow19Environment& env) {
        content::AddSnowFallingRocks(env);
        snow = env;
    };
    content::RegisterWorldScenes(hooks);
    engine::SceneManager::LoadScene(content::kSnowSceneName);
    Frames(2);
    std::vector<RandomRockGenerator*> rocks = snow.mg_Environment->GetComponentsInChildren<RandomRockGenerator>();
    ASSERT_FALSE(rocks.empty());
    engine::GameObject* first = rocks.front()->gameObject();
    auto* drawing = first->GetComponent<engine::MeshRenderer>();
    auto* body = first->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(drawing->enabled()) << "a rock waiting to fall is not drawn";
    float lowest = 1e9f;
    // At sixty frames a second this is 8.5 seconds: 2 of waiting, 6 of falling and half a second
    // to spare for the reset.
    for (int frame = 0; frame < 60 * 8 + 30; ++frame) {  // its first fall at 2 s, put back at 8 s
        Frames(1);
        // Kinematic means waiting or put back, so heights are sampled only during the fall.
        if (body->isKinematic()) continue;
        EXPECT_TRUE(drawing->enabled());
        const glm::vec3 at = first->transform()->position();
        // Height above the ground directly below the rock, keeping the lowest. If it never fell,
        // the starting 1e9 would remain and fail the first check after the loop.
        lowest = std::min(lowest, at.y - snow.ground.GroundHeight(at.x, at.z));
    }
    EXPECT_LT(lowest, 3.0f) << "it reached the ground";
    EXPECT_GT(lowest, -1.0f) << "and did not sink through it";
    const glm::vec3 spot = first->transform()->position();
    EXPECT_TRUE(body->isKinematic()) << "put back after its 6 s";
    EXPECT_GT(spot.z, -190.0f + 10.0f) << "its spots lie ahead of the sniper posts";
}

class CampAndFanTest : public testing_support::LevelTest {
protected:
    // Takes a path of child names separated by slashes, below the level's root; the level number
    // counts from 1.
    engine::Transform* InLevel(int level, const char* path) const {
        return LevelManager::_instance->mg_Levels[static_cast<size_t>(level - 1)]->transform()->Find(path);
    }
};

TEST_F(CampAndFanTest, TheGeneratorsFanSpinsAndTheCampersTakeTheirPoses) {
    Enter(18);
    Begin();
    engine::Transform* fan = InLevel(18, "Generator/Model/Fan");
    ASSERT_NE(fan, nullptr);
    const glm::vec3 before = fan->forward();
    Seconds(0.1f);
    // The angle between the two headings: 54 degrees in 0.1 s is 540 degrees a second, or 9 per
    // frame at sixty frames, so the tolerance of 2 catches a single frame too many or too few. The
    // clamp keeps rounding from pushing the dot product outside what acos accepts.
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(before, fan->forward()), -1.0f, 1.0f))), 54.0f, 2.0f);
    EXPECT_NEAR(fan->up().y, 1.0f, 1e-4f) << "about the vertical";

    Enter(12);
    Begin();
    engine::Transform* camp = InLevel(12, "Ranger/Camp");
    ASSERT_NE(camp, nullptr);
    Seconds(1.0f);
    std::vector<std::string> poses;
    for (CharacterAnimSelector* person : camp->gameObject()->GetComponentsInChildren<CharacterAnimSelector>())
        poses.emplace_back(person->GetComponent<engine::Animator>()->currentStateName());
    // The poses are compared in the order the search returns the campers, so reordering them in
    // the camp changes this list.
    EXPECT_EQ(poses, (std::vector<std::string>{"Sitting", "Idle", "Phone"}));
    EXPECT_TRUE(InLevel(12, "Ranger")->gameObject()->GetComponent<engine::Animator>()->IsInState("Idle")) << "the ranger keeps his own";
}

}  // namespace
