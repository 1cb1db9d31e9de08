// The small scene effects: the falling rock's timing and spots, removal on enable, spinning, and
// the background person's animation flags.
#include <set>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/dinos/character_anim_selector.h"
#include "game/dinos/destroy_game_object.h"
#include "game/dinos/random_rock_generator.h"
#include "game/dinos/rotate_object.h"
#include "support/fixtures.h"

using namespace testing_support;

namespace {

// Runs small scene scripts on bare engine objects instead of a built level. Each test makes an
// object, adds the script, steps frames and reads back the transform, the body or the animator.
// Time passes only through Frames, with Seconds converting at 60 frames a second, so the timed
// checks are repeatable. The physics world is a fixture member and therefore lasts for the whole
// of each test, which the falling rock needs.
class SceneEffectsTest : public EngineTest {
protected:
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number is
    // not cut short: 0.3 s gives 18 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    engine::PhysicsWorld physics_;
};

TEST_F(SceneEffectsTest, ARockFallsAtOnceIsResetAfterSixSecondsAndFallsEveryThirtyOneFromANewSpot) {
    engine::GameObject* slope = engine::GameObject::Create("Slope");
    engine::GameObject* rock = engine::GameObject::Create("Rock", slope->transform());
    rock->transform()->SetLocalPosition({3, 40, -150});
    rock->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
    auto* body = rock->AddComponent<engine::Rigidbody>();
    body->SetMass(250.0f);
    // Kinematic holds the rock in place; the generator clearing this flag is what lets it fall,
    // and setting it again is how a reset shows.
    body->SetIsKinematic(true);
    auto* generator = rock->AddComponent<RandomRockGenerator>();
    generator->fallTime = 0;
    Frames(2);
    EXPECT_FALSE(body->isKinematic());
    // The generator takes its stored mass from the body, 250 here.
    EXPECT_FLOAT_EQ(generator->rockInitMass, 250.0f);
    Seconds(1.0f);
    EXPECT_LT(rock->transform()->localPosition().y, 39.0f) << "falling";
    // 5.8 s in all, just before the reset at 6; the next 0.3 s steps past it.
    Seconds(4.8f);
    EXPECT_FALSE(body->isKinematic());
    Seconds(0.3f);  // 6.1 s
    ASSERT_TRUE(body->isKinematic());
    const glm::vec3 spot = rock->transform()->localPosition();
    EXPECT_EQ(spot, generator->initPos);
    // A reset draws new x and z but keeps the height of 40.
    EXPECT_FLOAT_EQ(spot.y, 40.0f);
    EXPECT_EQ(spot.x, std::floor(spot.x));
    EXPECT_EQ(spot.z, std::floor(spot.z));
    Seconds(24.8f);  // 30.9 s
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(rock->transform()->localPosition(), spot) << "it waits where it was put";
    // Fall to fall is 31 s, of which 6 are falling and the rest waiting. At 30.9 s the rock still
    // rests, at 31.2 s it is loose, and by 37.2 s its second fall has been reset.
    Seconds(0.3f);  // 31.2 s
    EXPECT_FALSE(body->isKinematic());
    Seconds(6.0f);  // 37.2 s
    EXPECT_TRUE(body->isKinematic());
}

TEST_F(SceneEffectsTest, RockSpotsAreWholeNumbersWithTheUpperBoundsLeftOut) {
    auto* generator = engine::GameObject::Create("Rock")->AddComponent<RandomRockGenerator>();
    Frames(1);
    std::set<int> xs, zs;
    // There are 100 possible x values and 130 z values, so 3000 even draws are all but certain to
    // hit both ends of each range.
    for (int i = 0; i < 3000; ++i) {
        generator->ResetPosition();
        // Drops whatever the reset left scheduled, so thousands of waiting coroutines do not pile
        // up.
        generator->StopAllCoroutines();
        xs.insert(static_cast<int>(generator->initPos.x));
        zs.insert(static_cast<int>(generator->initPos.z));
    }
    EXPECT_EQ(*xs.begin(), -50);
    EXPECT_EQ(*xs.rbegin(), 49);
    EXPECT_EQ(*zs.begin(), -230);
    EXPECT_EQ(*zs.rbegin(), -101);
}

TEST_F(SceneEffectsTest, DestroyGameObjectRemovesItsObjectsEachTimeItIsSwitchedOnAndSkipsTheGone) {
    engine::GameObject* a = engine::GameObject::Create("Crate");
    engine::GameObject* b = engine::GameObject::Create("Barrel");
    engine::Ref<engine::GameObject> keepA = a, keepB = b;
    engine::GameObject* holder = engine::GameObject::Create("Cleaner");
    // Switched off before the script is added, so its enable step cannot run until the list is
    // filled.
    holder->SetActive(false);
    auto* cleaner = holder->AddComponent<DestroyGameObject>();
    cleaner->DelObj = {a, b};
    // Barrel is destroyed ahead of the cleaner, which leaves a dead entry in the list that it must
    // step over.
    engine::Destroy(b);
    Frames(1);
    holder->SetActive(true);
    EXPECT_EQ(DestroyGameObject::myScript, cleaner);
    Frames(1);
    EXPECT_FALSE(keepA);
    EXPECT_FALSE(keepB);
    // Capturing starts here, so the empty log covers switching on again when both entries are
    // already gone.
    engine::LogCapture log;
    holder->SetActive(false);
    holder->SetActive(true);
    Frames(1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SceneEffectsTest, AnUprightObjectSpinsAboutTheVerticalAtItsRate) {
    engine::GameObject* fan = engine::GameObject::Create("Fan");
    fan->transform()->SetEulerAngles({0, 30, 0});
    fan->AddComponent<RotateObject>()->RoteationSpeed = 90.0f;
    // Sixty frames make one second: a start of 30 degrees plus 90 gives 120, which atan2 returns
    // without wrapping.
    Frames(60);
    const glm::vec3 forward = fan->transform()->forward();
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(yaw, 120.0f, 0.5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

TEST_F(SceneEffectsTest, AnimationFlagsReachTheControllerAllAtOnceOnlyWhenAChangeIsAsked) {
    static const char* kParameters[] = {"WithGun", "ClimbingRope", "Dancing", "Sitting", "PsycoRun", "TalkingOnPhone",
                                        "GirlTalking", "TellingSecret", "SittingOnRoad", "Yelling", "Hanging", "Run",
                                        "Walk", "Dead", "Idle", "Crouch", "Shoot", "SlowRun"};
    engine::AnimatorControllerDef def{"Person"};
    // The animator needs each name declared as a Bool, so a flag sent under another name would
    // leave its parameter false and fail below.
    for (const char* p : kParameters) def.parameters.push_back({p, engine::ParameterType::Bool});
    def.layers.emplace_back().states = {{.name = "Stand"}};
    engine::GameObject* person = engine::GameObject::Create("Camper");
    auto* animator = person->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Create(std::move(def)));
    auto* selector = person->AddComponent<CharacterAnimSelector>();
    bool* flags[] = {&selector->withGun, &selector->climbingRope, &selector->dancing, &selector->sitting, &selector->psycoRun,
                     &selector->talkingOnPhone, &selector->girlTalking, &selector->tellingSecret, &selector->sitOnRoad,
                     &selector->yelling, &selector->hanging, &selector->run, &selector->walk, &selector->dead,
                     &selector->idle, &selector->crouch, &selector->shoot, &selector->slowRun};
    Frames(1);
    for (bool* f : flags) *f = true;
    Frames(2);
    for (const char* p : kParameters) EXPECT_FALSE(animator->GetBool(p)) << p << ": no change was asked";
    // A one-shot request: the selector copies its flags to the animator on the next frame and
    // clears this itself.
    selector->_changeState = true;
    Frames(1);
    EXPECT_FALSE(selector->_changeState);
    for (const char* p : kParameters) EXPECT_TRUE(animator->GetBool(p)) << p;
    selector->sitting = false;
    selector->_changeState = true;
    // The whole set is sent again, so Sitting drops while Dancing, still true in the selector,
    // stays on.
    Frames(1);
    EXPECT_FALSE(animator->GetBool("Sitting"));
    EXPECT_TRUE(animator->GetBool("Dancing"));
}

}  // namespace
