// The earlier dinosaur behaviour variant inside a real level scene (level 1, sniper): straight-line
// moves to its goal, the civilian attack, the one-bite chase, its deaths and the flying attacks.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/dinos/dino_behaviour_handler_old.h"
#include "game/level_fixture.h"
#include "game/state/sound_manager.h"
#include "game/state/sound_manager_object.h"

using namespace testing_support;
using OldState = DinoBehaviourHandlerOld::e_DinoState;
using OldBehaviour = DinoBehaviourHandlerOld::e_DinoBihaviour;

namespace {

// Shared set-up for the older behaviour: a begun sniper level, the player's position as the origin
// for all placements, and a camera whose hit effects start switched off so that a test can see
// them come on.
class OldDinoTest : public LevelTest {
protected:
    void SetUp() override {
        CreateSoundManager();
        Enter(1);
        Begin();
        level()->SniperInfo.mi_LevelTarget += 10;  // the variant's kills never complete the level here
        player = gm()->mg_PlayerIns->transform()->position();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        // The tag is what lets Camera::main find this camera, and with it the two effects below.
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        tint = cam->AddComponent<engine::DamageTintEffect>();
        blood = cam->AddComponent<engine::ScreenBloodEffect>();
        tint->SetEnabled(false);
        blood->SetEnabled(false);
    }
    // A dinosaur `ahead` units north of the player, with its goal `goalAhead` units further on.
    DinoBehaviourHandlerOld* Make(OldBehaviour behaviour, float ahead, float goalAhead, bool respond) {
        engine::GameObject* go = engine::GameObject::Create("OldRex");
        go->transform()->SetPosition(player + glm::vec3(0, 0, ahead));
        engine::GameObject* body = engine::GameObject::Create("Body", go->transform());
        body->tag = "Rex_Body";
        body->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 2});
        engine::GameObject* goal = engine::GameObject::Create("Goal");
        goal->transform()->SetPosition(player + glm::vec3(0, 0, ahead + goalAhead));
        // The component is added first and configured afterwards, all before a frame runs, so its
        // first update already sees the goal, the player and the behaviour.
        auto* dino = go->AddComponent<DinoBehaviourHandlerOld>();
        dino->m_DinoBehaviour = behaviour;
        dino->mb_RespondinStart = respond;
        dino->m_DinoState = OldState::Walk;
        dino->mt_TargetPos = goal->transform();
        dino->mg_Player = gm()->mg_PlayerIns;
        return dino;
    }
    int FailLines(const engine::LogCapture& log) const {
        int n = 0;
        // Counts only lines that match exactly; the comparison adds 1 or 0.
        for (const engine::LogLine& line : log.lines()) n += line.text == "----LF";
        return n;
    }
    glm::vec3 player{0.0f};
    engine::DamageTintEffect* tint = nullptr;
    engine::ScreenBloodEffect* blood = nullptr;
};

// A behaviour, whether the dinosaur responds from the start, and what must hold once it stands at
// its goal: its state, whether the level failed, and whether the attack sound loops.
struct GoalCase {
    const char* name;
    OldBehaviour behaviour;
    bool respond;
    OldState endState;
    bool fails;
    bool attackLoops;
};

void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.name; }

class OldDinoGoalTest : public OldDinoTest, public ::testing::WithParamInterface<GoalCase> {};

// The goal is 12 units off. After one second the distance covered must equal the run or walk
// speed, and after five seconds in all the dinosaur must be within 0.1 of the goal, with movement
// switched off.
TEST_P(OldDinoGoalTest, WalksOrRunsStraightToItsGoalAndEndsThereForGood) {
    const GoalCase& c = GetParam();
    DinoBehaviourHandlerOld* dino = Make(c.behaviour, 20.0f, 12.0f, c.respond);
    const glm::vec3 start = dino->transform()->position();
    Seconds(1.0f);
    const float speed = c.respond ? dino->mf_RunSpeed : dino->mf_WalkSpeed;
    EXPECT_NEAR(glm::distance(dino->transform()->position(), start), speed, 0.2f);
    EXPECT_NEAR(dino->transform()->position().x, start.x, 1e-3f) << "a straight line";
    Seconds(4.0f);
    EXPECT_LE(glm::distance(dino->transform()->position(), dino->mt_TargetPos->position()), 0.1f);
    EXPECT_EQ(dino->m_DinoState, c.endState);
    EXPECT_FALSE(dino->mb_CanMove);
    EXPECT_EQ(gm()->m_GameState, c.fails ? e_GameState::LF : e_GameState::GamePlay);
    if (c.fails) {
        EXPECT_EQ(ui()->Text_LFReason->text, "Level Failed,Due to Target RanAway...");
    }
    engine::AudioSource* attack = Sound_Manager::_instance->Sound_DinoAttack;
    // Both parts matter: a sound that plays once, or a loop flag on a silent source, does not
    // count as a looping attack.
    EXPECT_EQ(attack->isPlaying() && attack->loop, c.attackLoops);
}

INSTANTIATE_TEST_SUITE_P(Behaviours, OldDinoGoalTest,
                         ::testing::Values(GoalCase{"AttackerNotAlarmedWalksAndWaits", OldBehaviour::AttacktoPlayer, false, OldState::Idle, false, false},
                                           GoalCase{"FleeingOneEscapesAndFails", OldBehaviour::RunAway, true, OldState::Idle, true, false},
                                           GoalCase{"CivilianAttackerBitesOnLoop", OldBehaviour::AttacktoCivilian, true, OldState::Attack, false, true}),
                         [](const ::testing::TestParamInfo<GoalCase>& info) { return std::string(info.param.name); });

TEST_F(OldDinoTest, AnEscapeAfterTheLevelHasFailedDoesNotFailItAgain) {
    DinoBehaviourHandlerOld* dino = Make(OldBehaviour::RunAway, 20.0f, 3.0f, true);
    gm()->Call_LF();
    // Capture starts after the deliberate failure, so any "----LF" line it holds comes from the
    // escape.
    engine::LogCapture log;
    Seconds(1.0f);
    EXPECT_FALSE(dino->mb_CanMove) << "it arrived";
    EXPECT_EQ(FailLines(log), 0);
    // The escape must not put its own reason on the page of a level that failed for something
    // else.
    EXPECT_NE(ui()->Text_LFReason->text, "Level Failed,Due to Target RanAway...");
}

// The chaser moves only in the horizontal plane but measures its reach in all three dimensions, so
// a player high enough above it cannot be bitten.
TEST_F(OldDinoTest, AChaserKeepsItsHeightReachesOnlyByThePlayersFullPositionAndOneBiteFails) {
    gm()->mg_PlayerIns->transform()->SetPosition(player + glm::vec3(0, 6, 0));  // on a rock, out of reach above
    DinoBehaviourHandlerOld* dino = Make(OldBehaviour::AttacktoPlayer, 30.0f, 10.0f, true);
    const float height = dino->transform()->position().y;
    Seconds(5.0f);
    EXPECT_NEAR(dino->transform()->position().y, height, 1e-4f);
    // The height is left out here on purpose: horizontally the chaser has arrived, yet it stays in
    // Run because 6 units of height still separate them.
    EXPECT_LT(glm::distance(glm::vec2(dino->transform()->position().x, dino->transform()->position().z), glm::vec2(player.x, player.z)), 0.1f);
    EXPECT_EQ(dino->m_DinoState, OldState::Run) << "right under the player, still out of reach";

    // Lowering the player from 6 to 2 units brings the full distance within reach, and a single
    // frame is enough to start the attack.
    gm()->mg_PlayerIns->transform()->SetPosition(player + glm::vec3(0, 2, 0));
    Frames(1);
    EXPECT_EQ(dino->m_DinoState, OldState::Attack);
    EXPECT_FALSE(dino->mb_CanMove);
    EXPECT_TRUE(tint->enabled());
    EXPECT_TRUE(Sound_Manager::_instance->Sound_DinoAttack->isPlaying());
    // The bite takes about a second to fail the level: at 0.9 s the scratch shows and play goes
    // on, at 1.1 s the level has failed.
    Seconds(0.9f);
    EXPECT_GT(ui()->im_Scratch->fillAmount, 0.0f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::GamePlay);
    Seconds(0.2f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
}

// Each dinosaur takes two hits of 60. The first leaves health and must change nothing; the second
// takes the total to 120 and kills. The shot code picks the text and death state, and a head shot
// is the one kill here without the death sound.
TEST_F(OldDinoTest, EachKillNamesItsShotTellsAHeadShotApartAndRemovesTheBody) {
    struct Kill {
        int code;
        OldState state;
        const char* text;
        bool deathSound;
    };
    const Kill kills[] = {{0, OldState::Died_H, "Head Shot", false}, {2, OldState::Died_N, "Heart Shot", true}, {4, OldState::Died_N, "Body Shot", true}};
    engine::LogCapture log;
    // Read after the set-up raised it, so the check at the end compares against the real starting
    // count.
    const int targets = level()->SniperInfo.mi_LevelTarget;
    for (const Kill& k : kills) {
        DinoBehaviourHandlerOld* dino = Make(OldBehaviour::RunAway, 40.0f, 100.0f, false);
        // The reference turns false once the object is destroyed, which lets the test watch the
        // removal without touching a dead pointer.
        engine::Ref<engine::GameObject> body = dino->gameObject();
        Frames(1);
        // Silences what the previous kill may have left playing; otherwise the sound check could
        // pass or fail because of an earlier dinosaur.
        Sound_Manager::_instance->Sound_DinoDie->Stop();
        dino->Apply_Damage(60.0f, k.code);
        EXPECT_EQ(dino->m_DinoState, OldState::Walk) << "a hit that leaves health changes nothing";
        dino->Apply_Damage(60.0f, k.code);
        EXPECT_EQ(dino->m_DinoState, k.state) << k.text;
        EXPECT_EQ(ui()->Text_ShotName->text, k.text);
        EXPECT_EQ(Sound_Manager::_instance->Sound_DinoDie->isPlaying(), k.deathSound) << k.text;
        const glm::vec3 at = dino->transform()->position();
        Frames(1);
        for (engine::Collider* c : dino->m_Colliders) EXPECT_FALSE(c->enabled());
        EXPECT_EQ(dino->transform()->position(), at) << "a dead dinosaur stays put";
        // Together with the frame above this stops just short of 3.5 s after the kill, when the
        // body must still exist. The next 0.1 s crosses that point.
        Seconds(3.45f);
        EXPECT_TRUE(body);
        Seconds(0.1f);
        EXPECT_FALSE(body);
    }
    EXPECT_EQ(level()->SniperInfo.mi_LevelTarget, targets - 3);
    int bodyShotLines = 0;
    for (const engine::LogLine& line : log.lines()) bodyShotLines += line.text == "---- Body Shot";
    // Two hits carried the body shot code but only one line was logged, so the hit that left
    // health alive stayed silent.
    EXPECT_EQ(bodyShotLines, 1);
}

// The waits add up to one timeline from the start of the routine: 0.6, 2.0, 3.6, 7.1 and 14.7 s.
// Changing one of them shifts every later check.
TEST_F(OldDinoTest, AFlierSwoopsHomeAfterEachAttackFailsTheLevelAtTheThirdAndFallsWhenShot) {
    DinoBehaviourHandlerOld* flier = Make(OldBehaviour::AttacktoPlayer, 8.0f, 0.0f, false);
    flier->Is_FlyingDino = true;
    flier->transform()->SetPosition(player + glm::vec3(0, 3, 8));
    engine::GameObject* home = engine::GameObject::Create("FlyPos");
    home->transform()->SetPosition(player + glm::vec3(0, 30, 80));
    home->transform()->SetEulerAngles({0, 180, 0});
    flier->mt_FlyPos = home->transform();
    // Gives the component its first frame before the routine is started by name.
    Frames(1);
    flier->StartCoroutine("Check_FlyingBehavior", 0.5f);
    // Checked without running a frame: the routine executes up to its first wait as soon as it
    // starts, so the attack is already counted.
    EXPECT_EQ(flier->m_DinoState, OldState::Attack);
    EXPECT_EQ(flier->_iAttackCount, 1);
    // Just past the 0.5 s passed to the routine: the blood shows and the attack pose has ended.
    Seconds(0.6f);
    EXPECT_TRUE(blood->enabled());
    EXPECT_EQ(flier->m_DinoState, OldState::Idle);
    Seconds(1.4f);
    EXPECT_GT(glm::distance(flier->transform()->position(), player), 20.0f) << "on its way home";
    Seconds(1.6f);  // 3.6 s
    EXPECT_FALSE(blood->enabled());
    Seconds(3.5f);  // 7.1 s: the second attack has begun
    EXPECT_EQ(flier->_iAttackCount, 2);
    EXPECT_EQ(gm()->m_GameState, e_GameState::GamePlay);
    Seconds(7.6f);  // 14.7 s: the third attack's delay is over
    EXPECT_EQ(flier->_iAttackCount, 3);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);

    gm()->m_GameState = e_GameState::GamePlay;  // shot at before the failure, as a test may
    flier->Apply_Damage(200.0f, 0);
    // Make adds no rigidbody, so this one was added on death to let the flier fall.
    EXPECT_NE(flier->GetComponent<engine::Rigidbody>(), nullptr);
    // The attack routine has to stop too, or it would go on moving and attacking with a dead
    // flier.
    EXPECT_EQ(flier->runningRoutines(), 0);
    EXPECT_EQ(flier->m_DinoState, OldState::Died_H);
}

}  // namespace
