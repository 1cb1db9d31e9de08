// The player's body: joystick movement and running, bites down to death and the continue page,
// weather by scene, the hand-off around a glide, and the trigger drains of protected objects.
#include "game/assault/playercontroller.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/assault/assault_fixture.h"
#include "game/assault/charcter_handler.h"
#include "game/assault/health_checker.h"
#include "game/level/game_manager.h"
#include "ui/level/virtualjoystick.h"
#include "assets/vocabulary.h"

namespace {

using testing_support::AssaultTest;

// Level 6 is used because the joystick is shown from that level on. Speed follows the reach of the
// stick: a full deflection gives 20 units per second, while 0.08 of the radius gives 0.08 x 20 =
// 1.6, which is too slow to count as running.
TEST_F(AssaultTest, AFullJoystickDeflectionMovesAtTwentyUnitsPerSecondAndRuns) {
    Play(6);
    // Wherever the HUD puts the joystick: its centre and radius on the canvas.
    auto* base = GameManager::_instance->scr_Joystick->GetComponent<engine::RectTransform>();
    glm::vec2 corners[4];
    base->CanvasCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. Corners 0 and 1 span
    // the width, so half their x difference is the radius.
    const glm::vec2 centre = Pixel(0.5f * (corners[0] + corners[2]));
    const float radius = 0.5f * (corners[1].x - corners[0].x);
    struct Case {
        float reach;  // of the base's radius
        bool running;
    } cases[] = {{1.0f, true}, {0.08f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reach);
        engine::UiSystem::Get().FeedPointer(0, engine::PointerPhase::Began, centre);
        // Pixel converts an offset here, not a point. Adding the result to the centre is right
        // only while that conversion is a plain scale without a shift.
        engine::UiSystem::Get().FeedPointer(0, engine::PointerPhase::Moved, centre + Pixel({0, radius * c.reach}));
        Seconds(0.5f);
        const glm::vec3 v = body()->controller->velocity();
        // Only x and z count, so vertical speed cannot disturb the result. The tolerance shrinks
        // with the reach: 20 ± 0.5 for the full deflection, 1.6 ± 0.04 for the small one.
        EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), 20.0f * c.reach, 0.5f * c.reach);
        EXPECT_EQ(body()->running, c.running);
        // Running and firing exclude each other, so the rifle must be blocked in the first case
        // and free in the second.
        EXPECT_EQ(rifle()->canfire, !c.running);
        engine::UiSystem::Get().FeedPointer(0, engine::PointerPhase::Ended, centre);
        Seconds(0.3f);
    }
    // A fall moves the body fast without a stride: no run, the rifle still fires.
    body()->transform()->SetPosition(body()->transform()->position() + glm::vec3(0.0f, 4.0f, 0.0f));
    // Takes the full velocity, fall included, unlike the flat speed measured above.
    float fastest = 0.0f;
    // Twenty steps of 0.02 s follow the first 0.4 s after the lift. Checking at each step catches
    // a run that flickers on for a moment only.
    for (int step = 0; step < 20; ++step) {
        Seconds(0.02f);
        fastest = std::max(fastest, glm::length(body()->controller->velocity()));
        EXPECT_FALSE(body()->running);
        EXPECT_TRUE(rifle()->canfire);
    }
    // Proves that the body really fell. Without this the checks in the loop would also pass on a
    // body standing still.
    EXPECT_GT(fastest, 2.0f);
}

// Each bite takes 10 of 100 health and the bar shows health / 100, so nine bites leave 0.1 and the
// tenth empties it.
TEST_F(AssaultTest, TenBitesKillThePlayerAndTheContinuePageFollowsASecondLater) {
    Play(2);
    engine::LogCapture log;
    for (int i = 0; i < 9; ++i) body()->ApplyDamagetoPlayer(10);
    EXPECT_FLOAT_EQ(ui()->im_PlayerHealthBar->fillAmount, 0.1f);
    body()->ApplyDamagetoPlayer(10);
    EXPECT_FLOAT_EQ(body()->_fCurrentHealth, 0.0f);
    EXPECT_FLOAT_EQ(ui()->im_PlayerHealthBar->fillAmount, 0.0f);
    EXPECT_TRUE(log.Contains("---- Player Died"));
    EXPECT_TRUE(engine::Camera::main()->GetComponent<engine::DamageTintEffect>()->enabled());
    body()->ApplyDamagetoPlayer(10);  // bites after death are ignored
    EXPECT_EQ(log.Count("---- Player Died"), 1);
    // Half a second after death the scratch is filling but play goes on. The next wait brings the
    // total to 1.1 s, just past the one-second delay before the continue page.
    Seconds(0.5f);
    EXPECT_GT(ui()->im_Scratch->fillAmount, 0.0f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::GamePlay);
    Seconds(0.6f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::Resume);

    gm()->Call_GamePlay();  // a continue: full health again
    EXPECT_FLOAT_EQ(body()->_fCurrentHealth, 100.0f);
    EXPECT_FLOAT_EQ(ui()->im_PlayerHealthBar->fillAmount, 1.0f);
}

// The bar is written before the health is clamped: 5 - 10 = -5 gives a fill of -0.05, and only
// then does the health become 0.
TEST_F(AssaultTest, ABiteAtFiveHealthReportsMinusFiveThenDies) {
    Play(2);
    body()->_fCurrentHealth = 5.0f;
    body()->ApplyDamagetoPlayer(10);
    EXPECT_FLOAT_EQ(ui()->im_PlayerHealthBar->fillAmount, -0.05f);
    EXPECT_FLOAT_EQ(body()->_fCurrentHealth, 0.0f);
}

TEST_F(AssaultTest, TheSnowSceneShowsOnlySnowEvenOnARainyLevel) {
    StaticVariables::mi_CurrentLevel = 4;  // rainy
    StaticVariables::mi_Guntype = 2;
    // The scene is loaded by name instead of through Enter, so that the snow scene and the rainy
    // level number can be combined.
    engine::SceneManager::LoadScene("Snow_19");
    Frames(3);
    Begin();
    ASSERT_NE(body(), nullptr);
    EXPECT_TRUE(body()->mg_Particles[0]->activeSelf());
    EXPECT_FALSE(body()->mg_Particles[1]->activeSelf());
    // The same level number again, now in the level's own scene: the particles swap, so the scene
    // decides and not the level alone.
    Enter(4);
    Begin();
    EXPECT_FALSE(body()->mg_Particles[0]->activeSelf());
    EXPECT_TRUE(body()->mg_Particles[1]->activeSelf());
}

TEST_F(AssaultTest, TheGlideTakesTheControlsAwayClosesTheZoomAndGivesThemBackOnArrival) {
    Play(2);
    rifle()->ToggleZoom();
    KillActive();
    // The extra 0.3 s puts the checks inside the glide, after the controls were taken away and
    // before arrival.
    Seconds(2.3f);  // the move starts 2 s after the wave's last kill
    ASSERT_FALSE(AssaultMovement::_instance->mb_Reached);
    EXPECT_FALSE(rifle()->Is_ZoomMode);
    EXPECT_TRUE(body()->mb_AutoMove);
    EXPECT_FALSE(body()->isenabled);
    EXPECT_FALSE(look()->enabled());
    const float yaw = look()->rotationX;
    Touch(engine::InputEvent::Type::TouchDown, {900, 500}, 1);
    Frames(2);
    Touch(engine::InputEvent::Type::TouchMove, {1200, 500}, 1);
    Frames(2);
    Touch(engine::InputEvent::Type::TouchUp, {1200, 500}, 1);
    EXPECT_FLOAT_EQ(look()->rotationX, yaw);  // the touch camera does not turn on the way
    // A generous upper limit for the glide. The assertion after it stops the test if the position
    // was not reached, since the checks that follow mean nothing before arrival.
    Seconds(30.0f);
    ASSERT_TRUE(AssaultMovement::_instance->mb_Reached);
    EXPECT_FALSE(body()->mb_AutoMove);
    EXPECT_TRUE(body()->isenabled);
    EXPECT_TRUE(look()->enabled());
}

// The guard and the biter are created at the same point, so their triggers overlap from the start
// and the biter's state alone decides whether the bar drains.
class DrainTest : public AssaultTest {
protected:
    // A protected object with a trigger and a draining component, and a biting collider of a
    // stand-in dinosaur inside it.
    template <class Drain>
    Drain* Protected(e_DinoState state) {
        engine::GameObject* guard = engine::GameObject::Create("Ranger");
        guard->transform()->SetPosition({0, 1, 300});
        guard->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        // Kinematic, so the guard takes part in trigger events without being moved by gravity or
        // contacts.
        guard->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* drain = guard->AddComponent<Drain>();
        drain->im_HealthBar = engine::GameObject::Create("Bar", ui()->mg_PlayArea->transform())->AddComponent<engine::Image>();
        drain->im_HealthBar->fillAmount = 1.0f;
        engine::GameObject* dino = engine::GameObject::Create("Biter");
        dino->transform()->SetPosition({0, 1, 300});
        // Kept in the fixture so that a test can change the state while the overlap lasts.
        biter = dino->AddComponent<DinoBehaviourHandler>();
        biter->Is_FlyingDino = true;
        biter->m_DinoState = state;
        engine::GameObject* jaws = engine::GameObject::Create("BiteTrigger", dino->transform());
        jaws->layer = layers::kDinoBite;
        jaws->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        return drain;
    }
    DinoBehaviourHandler* biter = nullptr;
};

TEST_F(DrainTest, ARunningDinosaurDoesNotDrainAnAttackingOneDrainsWhileItStays) {
    Play(2);
    auto* checker = Protected<HealthChecker>(e_DinoState::Run);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(checker->im_HealthBar->fillAmount, 1.0f);
    biter->m_DinoState = e_DinoState::Attack;
    Seconds(1.0f);
    EXPECT_NEAR(checker->im_HealthBar->fillAmount, 1.0f - 0.01f, 0.002f);  // (1 / 100) per second
    EXPECT_FLOAT_EQ(body()->_fCurrentHealth, 100.0f);  // the player's health is another thing
    // Half a second at 0.01 per second takes the bar from 0.051 to about 0.046. The level has
    // failed by then, so it does not wait for an empty bar.
    checker->im_HealthBar->fillAmount = 0.051f;
    Seconds(0.5f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
}

// This drain takes 0.1 per second, ten times the rate of HealthChecker: 0.5 is left after 5 s and
// nothing after 10 s.
TEST_F(DrainTest, ACharacterBittenForTenSecondsDiesAndTheLevelFailsAfterIt) {
    Play(2);
    auto* character = Protected<CharcterHandler>(e_DinoState::Attack);
    Seconds(5.0f);
    EXPECT_NEAR(character->im_HealthBar->fillAmount, 0.5f, 0.02f);
    Seconds(5.5f);
    EXPECT_EQ(biter->m_DinoState, e_DinoState::Idle);  // the drain ends with the bite
    // At 10.5 s the character is dead but play goes on. The failure follows within the next 1.6 s,
    // so death and failure are separate steps.
    EXPECT_EQ(gm()->m_GameState, e_GameState::GamePlay);
    Seconds(1.6f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
}

}  // namespace
