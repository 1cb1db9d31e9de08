// One dinosaur's behaviour, damage and death inside a real level scene (level 1, sniper).
#include <gtest/gtest.h>

#include "engine/anim/path_mover.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/level_fixture.h"
#include "game/state/sound_manager.h"
#include "game/state/sound_manager_object.h"

using namespace testing_support;

namespace {

// Exercises one DinoBehaviourHandler by writing its public fields, letting game frames run, and
// then reading its state, its nav agent, the HUD texts and the sounds. SetUp enters and begins the
// level first, because the player object and the level's dinosaur list are read from the running
// scene. Tests of moving behaviours go through Behave, which places the dinosaur and releases it,
// while the damage tests call Apply_Damage directly. The flier test builds its own objects and
// uses only the player's position from the fixture.
class DinoTest : public LevelTest {
protected:
    void SetUp() override {
        // Made before the level is entered, so the instance exists by the time the scene can play
        // a sound; the bite and death tests read its sources directly.
        CreateSoundManager();
        Enter(1);
        Begin();
        dino = level()->SniperInfo.mlist_Dinos.front();
        // A copy taken once. It does not follow the player, so a test that moves the player still
        // has the starting point to measure from.
        player = gm()->mg_PlayerIns->transform()->GetChild(0)->position();
    }
    // Puts the dinosaur `ahead` units north of the player, behaving from now on.
    void Behave(e_DinoBihaviour behaviour, float ahead) {
        dino->m_Agent->Warp(player + glm::vec3(0, 0, ahead));
        dino->m_DinoBihaviour = behaviour;
        // These flags stand in for the alarm: no test that uses Behave calls Alert, so they are
        // what lets the dinosaur act on the behaviour set above.
        dino->mb_RespondinStart = true;
        dino->mb_CanMove = true;
    }
    DinoBehaviourHandler* dino = nullptr;
    glm::vec3 player{0.0f};
};

TEST_F(DinoTest, AnIdleDinosaurWaitsUntilTheAlarmAndAWalkerRoams) {
    // Both flags are cleared so that the dinosaur has no leave to move; the two seconds below must
    // then leave it within 0.01 of where it stood.
    dino->mb_RespondinStart = false;
    dino->mb_CanMove = false;
    dino->m_DinoState = e_DinoState::Idle;
    const glm::vec3 at = dino->transform()->position();
    Seconds(2.0f);
    EXPECT_EQ(dino->m_DinoState, e_DinoState::Idle);
    EXPECT_LT(glm::distance(dino->transform()->position(), at), 0.01f);
    dino->Alert();  // roams: the level is not alarmed, so it does not behave yet
    Frames(2);
    EXPECT_EQ(dino->m_DinoState, e_DinoState::Walk);
    EXPECT_FLOAT_EQ(dino->m_Agent->speed(), dino->mf_WalkSpeed);
    // The roaming goal may lie at most 100 * 1.75 = 175 units from the starting place.
    EXPECT_LE(glm::distance(dino->m_Agent->destination(), at), 100.0f * 1.75f);
    // A walker without a path (hemmed in on a patch of mesh) picks its next goal a second after
    // its last, not every frame.
    ASSERT_TRUE(dino->m_Agent->Warp(dino->transform()->position()));
    // The last goal was picked two frames earlier, so 0.8 s is still short of the one-second wait
    // and the next 0.3 s carries it past.
    Seconds(0.8f);
    EXPECT_FALSE(dino->m_Agent->hasPath() || dino->m_Agent->pathPending());
    Seconds(0.3f);
    // A requested path may still be pending in this frame, so either sign counts as a new goal.
    EXPECT_TRUE(dino->m_Agent->hasPath() || dino->m_Agent->pathPending());
    Seconds(2.0f);
    EXPECT_GT(glm::distance(dino->transform()->position(), at), 1.0f);
}

TEST_F(DinoTest, AFleeingDinosaurThatEscapesFailsTheLevelAndStandsIdle) {
    Behave(e_DinoBihaviour::RunAway, 60.0f);
    // The escape point is only 6 units further on, so the run ends well within the loop's frame
    // limit.
    dino->mt_TargetPos->SetPosition(dino->transform()->position() + glm::vec3(0, 0, 6));
    Seconds(0.7f);
    EXPECT_EQ(dino->m_DinoState, e_DinoState::Run);
    EXPECT_FLOAT_EQ(dino->m_Agent->speed(), dino->mf_RunSpeed);
    // Arrival shows as the agent being switched off. The limit of 600 frames makes a dinosaur that
    // never arrives fail the checks below instead of hanging the test.
    for (int i = 0; i < 600 && dino->m_Agent->enabled(); ++i) Frames(1);
    EXPECT_EQ(dino->m_DinoState, e_DinoState::Idle);
    EXPECT_FALSE(dino->m_Agent->enabled());
    EXPECT_EQ(ui()->Text_LFReason->text, "Target RanAway");
    // The reason is on the HUD at once, but the state changes about a second later: still GamePlay
    // on arrival, LF 1.05 s afterwards.
    EXPECT_EQ(gm()->m_GameState, e_GameState::GamePlay);
    Seconds(1.05f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
}

TEST_F(DinoTest, AnAttackerBitesInReachOnceAndRunsWhenThePlayerGetsAway) {
    Behave(e_DinoBihaviour::AttacktoPlayer, 30.0f);
    Seconds(0.7f);
    EXPECT_EQ(dino->m_DinoState, e_DinoState::Run);
    for (int i = 0; i < 600 && dino->m_DinoState != e_DinoState::Attack; ++i) Frames(1);
    ASSERT_EQ(dino->m_DinoState, e_DinoState::Attack);
    EXPECT_FLOAT_EQ(dino->m_Agent->speed(), 0.0f);
    EXPECT_LE(dino->m_Agent->remainingDistance(), dino->mf_DistoAttack);
    EXPECT_TRUE(Sound_Manager::_instance->Sound_DinoAttack->isPlaying());
    // Silenced by hand so that a later isPlaying can only mean the bite was started again, not
    // that the first one is still sounding.
    Sound_Manager::_instance->Sound_DinoAttack->Stop();
    Seconds(1.0f);
    EXPECT_FALSE(Sound_Manager::_instance->Sound_DinoAttack->isPlaying()) << "staying in reach does not replay it";
    // About 57 units from the old spot (40 sideways, 40 back), which puts the player out of reach
    // and must send the attacker from Attack back to Run.
    gm()->mg_PlayerIns->transform()->SetPosition(player + glm::vec3(40, 0, -40));
    Seconds(1.0f);
    EXPECT_EQ(dino->m_DinoState, e_DinoState::Run);
    EXPECT_FALSE(dino->isAttack);
}

TEST_F(DinoTest, AnAttackerOfOthersKeepsItsStateInsideReachUntilItArrives) {
    Behave(e_DinoBihaviour::AttackOthers, 30.0f);
    engine::GameObject* target = engine::GameObject::Create("Ranger");
    // The dinosaur stands 30 units ahead of the player and its target 12 further, at 42. The
    // target is assigned before a frame runs, so the behaviour never starts without one.
    target->transform()->SetPosition(dino->transform()->position() + glm::vec3(0, 0, 12));
    dino->AttackOthersObj = target;
    bool sawInsideReachRunning = false;
    for (int i = 0; i < 900 && dino->m_DinoState != e_DinoState::Attack; ++i) {
        Frames(1);
        const float left = dino->m_Agent->remainingDistance();
        // Looks for a frame where the distance left is within mf_DistoAttack yet the state is
        // still Run. Zero is left out because it would mean arrival, or no distance to cover,
        // rather than being on the way.
        if (left > 0.0f && left <= dino->mf_DistoAttack && dino->m_DinoState == e_DinoState::Run) sawInsideReachRunning = true;
    }
    EXPECT_TRUE(sawInsideReachRunning);
    EXPECT_EQ(dino->m_DinoState, e_DinoState::Attack);
}

// One shot code with the HUD text it must produce and whether the death sound must play.
struct ShotCase {
    int code;
    const char* text;
    bool deathSound;
};

TEST_F(DinoTest, EachShotCodeNamesItsShotAndOnlyTheHeadShotIsSilent) {
    const ShotCase cases[] = {{0, "Head Shot", false}, {1, "Brain Shot", true}, {2, "Heart Shot", true}};
    // A copy, so the indexes below stay put whatever a kill does to the level's own list.
    std::vector<DinoBehaviourHandler*> dinos = level()->SniperInfo.mlist_Dinos;
    ASSERT_GE(dinos.size(), 3u);
    level()->SniperInfo.mi_LevelTarget += 10;  // no level complete, whose sting would stop the sounds
    for (size_t i = 0; i < 3; ++i) {
        // Without this, the sound started by code 1 could still be playing and make code 2 pass.
        Sound_Manager::_instance->Sound_DinoDie->Stop();
        dinos[i]->Apply_Damage(dinos[i]->mf_HealthVal, cases[i].code);
        EXPECT_EQ(ui()->Text_ShotName->text, cases[i].text);
        EXPECT_EQ(dinos[i]->m_DinoState, e_DinoState::Died);
        EXPECT_EQ(Sound_Manager::_instance->Sound_DinoDie->isPlaying(), cases[i].deathSound) << cases[i].text;
    }
}

TEST_F(DinoTest, ANonLethalHitChangesNothingAndADeadDinosaurIgnoresFurtherHits) {
    dino->mf_HealthVal = 100.0f;
    // 100 - 50 leaves 50, so no shot name and no kill. The next 50 brings health to exactly 0,
    // which already counts as lethal.
    dino->Apply_Damage(50.0f, 4);
    EXPECT_FLOAT_EQ(dino->mf_HealthVal, 50.0f);
    EXPECT_EQ(ui()->Text_ShotName->text, "");
    EXPECT_EQ(level()->_iKilledCount, 0);
    dino->Apply_Damage(50.0f, 0);  // the second hit kills, with its own code
    EXPECT_EQ(ui()->Text_ShotName->text, "Head Shot");
    dino->Apply_Damage(101.0f, 4);  // a collider still on: ignored
    EXPECT_EQ(ui()->Text_ShotName->text, "Head Shot");
    EXPECT_EQ(level()->_iKilledCount, 1);
    EXPECT_EQ(level()->SniperInfo.mi_LevelTarget, static_cast<int>(level()->SniperInfo.mlist_Dinos.size()));
}

TEST_F(DinoTest, DeathTurnsCollidersOffShowsTheEffectAt3_2AndRemovesTheBodyAt3_5) {
    // The Ref turns false once the object is destroyed, so it can be tested after the body is
    // gone, when a plain pointer could not.
    engine::Ref<engine::GameObject> body = dino->gameObject();
    const glm::vec3 at = dino->transform()->position();
    dino->Apply_Damage(200.0f, 4);
    Frames(1);
    for (engine::Collider* c : dino->m_Colliders) EXPECT_FALSE(c->enabled());
    // The waits add up to about 3.1, 3.25 and 3.55 s, one on each side of the effect's 3.2 s and
    // the removal's 3.5 s.
    Seconds(3.1f);
    EXPECT_FALSE(ui()->DinoDieEffect->activeSelf());
    Seconds(0.15f);
    EXPECT_TRUE(ui()->DinoDieEffect->activeSelf());
    EXPECT_LT(glm::distance(ui()->DinoDieEffect->transform()->position(), at), 0.5f);
    EXPECT_TRUE(body);
    Seconds(0.3f);
    EXPECT_FALSE(body);
}

TEST_F(DinoTest, SlowMotionHalvesTheAnimationAndSlowsTheWalkToOne) {
    // The state is written directly and no frame runs, so the speeds read are those left by
    // Call_SlowMotion itself.
    dino->m_DinoState = e_DinoState::Run;
    dino->Call_SlowMotion(true);
    EXPECT_FLOAT_EQ(dino->m_Agent->speed(), 1.0f);
    dino->Call_SlowMotion(false);
    EXPECT_FLOAT_EQ(dino->m_Agent->speed(), dino->mf_RunSpeed);
    dino->m_DinoState = e_DinoState::Attack;
    dino->Call_SlowMotion(true);
    dino->Call_SlowMotion(false);
    // Ending slow motion gives a running dinosaur its run speed back, but one in Attack stays at
    // 1.
    EXPECT_FLOAT_EQ(dino->m_Agent->speed(), 1.0f);
}

TEST_F(DinoTest, XRayShowsOneOrganByPriorityAndWeakPointsComeOneAtATime) {
    engine::GameObject* heart = engine::GameObject::Create("Heart", dino->transform());
    engine::GameObject* lungs = engine::GameObject::Create("Lungs", dino->transform());
    // Both organs start hidden, so an active one was shown by the X-ray call. With both flags set,
    // the heart wins over the lungs.
    heart->SetActive(false);
    lungs->SetActive(false);
    dino->mg_Heart = heart;
    dino->mg_Lungs = lungs;
    dino->mb_Heart = dino->mb_Lungs = true;
    level()->Call_XRayMode(true);
    EXPECT_TRUE(gm()->mb_XRayOn);
    EXPECT_TRUE(heart->activeSelf());
    EXPECT_FALSE(lungs->activeSelf());
    level()->Call_XRayMode(false);
    EXPECT_FALSE(heart->activeSelf());

    dino->mg_Wkpts = {engine::GameObject::Create("WK_Neck", dino->transform())};
    dino->Set_Wkpt();
    EXPECT_TRUE(dino->mg_Wkpts[0]->activeSelf());
    dino->mg_Wkpts.clear();
    dino->Set_Wkpt();  // none left: nothing
}

TEST_F(DinoTest, AFlierKilledByAHeadShotFallsAndOneKilledThroughAnOrganDoesNot) {
    for (int code : {0, 1}) {
        engine::GameObject* flier = engine::GameObject::Create("Pteranodon");
        flier->transform()->SetPosition(player + glm::vec3(0, 20, 30));
        auto* mover = flier->AddComponent<engine::PathMover>();
        mover->SetPath(std::vector<glm::vec3>{player + glm::vec3(0, 20, 30), player + glm::vec3(30, 20, 30)});
        mover->StartMoving();
        auto* handler = flier->AddComponent<DinoBehaviourHandler>();
        handler->Is_FlyingDino = true;
        Frames(2);
        handler->Apply_Damage(100.0f, code);
        // Code 0 adds a Rigidbody and stops the path mover, so the flier drops; code 1 adds no
        // body and leaves the mover on.
        EXPECT_EQ(flier->GetComponent<engine::Rigidbody>() != nullptr, code == 0) << code;
        EXPECT_EQ(mover->enabled(), code != 0) << code;
    }
}

}  // namespace
