/*
 * Update drives everything that walks: it sends m_DinoState to the animator and, while mb_CanMove
 * is set and health remains, takes one movement step, a chase of the player or a straight run to
 * mt_TargetPos. Both movements clear mb_CanMove when they finish, so an arrival or a bite is
 * handled once unless Alert sets it again. Fliers take no such steps; their attacks run in the
 * Check_FlyingBehavior routine. Apply_Damage brings health to zero, which ends the movement and
 * the routine's restarts.
 */
#include "game/dinos/dino_behaviour_handler_old.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/image_effects.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/dinos/dino_extras.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/state/sound_play.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
// StepToward puts the dinosaur exactly on the goal with its last step, so this tolerance only lets
// it finish slightly early.
constexpr float kArrived = 0.1f;  // scene units from the goal
}

// [SECTION] lifecycle

void DinoBehaviourHandlerOld::Start() {
    m_Animator = GetComponent<engine::Animator>();
    m_Colliders = gameObject()->GetComponentsInChildren<engine::Collider>();
    // Fliers leave here, so they keep their colliders on even in X-ray and weak-point levels, and
    // mb_CanMove stays as it was.
    if (Is_FlyingDino) return;
    if (mb_RespondinStart) m_DinoState = e_DinoState::Run;
    // A template in any other state stands still until Alert gives it both its movement and its
    // chase height.
    if (mb_RespondinStart || m_DinoState == e_DinoState::Walk || m_DinoState == e_DinoState::Run) {
        Yval = transform()->position().y;
        mb_CanMove = true;
    }
    if (LevelInfo* level = LevelInfo::_instance; level && (level->SniperInfo.mb_XRayMode || level->SniperInfo.mb_WeakpointDino)) {
        // Works on m_Colliders, so the list has to be filled first, as it is above.
        Disable_Colliders();
    }
}

void DinoBehaviourHandlerOld::Update() {
    // Sent before the early return, so that fliers, standing dinosaurs and dead ones still get
    // their pose. The enum's numbers are what the animator receives, so renumbering e_DinoState
    // changes the animations.
    if (m_Animator) m_Animator->SetInteger("AnimCount", static_cast<int>(m_DinoState));
    if (Is_FlyingDino || !mb_CanMove || mf_HealthVal <= 0.0f) return;
    const LevelInfo* level = LevelInfo::_instance;
    // Until the alarm, a player attacker without mb_RespondinStart takes the other branch and
    // heads for mt_TargetPos like the rest.
    if (((level && level->mb_DinosAlert) || mb_RespondinStart) && m_DinoBehaviour == e_DinoBihaviour::AttacktoPlayer) AttackToPlayer();
    else AttackToCiviliansandRunAway();
}

// [SECTION] behaviour

void DinoBehaviourHandlerOld::StepToward(glm::vec3 to, float speed) {
    const glm::vec3 at = transform()->position();
    const glm::vec3 gap = to - at;
    const float left = glm::length(gap), step = speed * engine::Time::deltaTime;
    // At speed 9 and a 0.02 s frame the step is 0.18: with 0.5 left it covers 36% of the gap, with
    // 0.1 left it lands on `to`. Landing also avoids dividing by a zero gap.
    transform()->SetPosition(left <= step || left <= 0.0f ? to : at + gap * (step / left));
}

void DinoBehaviourHandlerOld::AttackToCiviliansandRunAway() {
    if (!mt_TargetPos) return;
    const glm::vec3 goal = mt_TargetPos->position();
    dino_extras::TurnToward(*transform(), goal);
    const LevelInfo* level = LevelInfo::_instance;
    // Picks the speed only; the matching animation state is set by Start or Alert.
    const bool hurried = (level && level->mb_DinosAlert) || mb_RespondinStart;
    StepToward(goal, hurried ? mf_RunSpeed : mf_WalkSpeed);
    if (glm::distance(transform()->position(), goal) > kArrived) return;

    mb_CanMove = false;  // at its goal for good
    if (m_DinoBehaviour == e_DinoBihaviour::AttacktoCivilian) {
        m_DinoState = e_DinoState::Attack;
        if (Sound_Manager* sound = Sound_Manager::_instance; sound && sound->Sound_DinoAttack) sound->Sound_DinoAttack->loop = true;
        PlaySound(&Sound_Manager::Sound_DinoAttack, attackVoice);
        return;
    }
    m_DinoState = e_DinoState::Idle;
    // A player attacker that got here before the alarm just idles, and can still be set going by
    // Alert; only a runaway costs the level.
    if (m_DinoBehaviour != e_DinoBihaviour::RunAway) return;
    GameManager* gm = GameManager::_instance;
    // With the level already failed, neither the failure nor its reason is issued again from here.
    if (!gm || gm->m_GameState == e_GameState::LF) return;
    gm->Call_LF();
    if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->Set_LFReason("Level Failed,Due to Target RanAway...");
}

void DinoBehaviourHandlerOld::AttackToPlayer() {
    if (!mg_Player) return;
    const glm::vec3 player = mg_Player->transform()->position();
    dino_extras::TurnToward(*transform(), player);
    // The step keeps to Yval, so a player standing higher or lower does not lift the dinosaur off
    // its own level.
    StepToward({player.x, Yval, player.z}, mf_RunSpeed);
    // Measured to the player's real height: with a reach of 4 and a player 3 units higher, the
    // bite comes at about 2.6 units of ground distance.
    if (glm::distance(transform()->position(), player) > mf_DistoAttack) return;

    // Without this, Update would come back next frame and queue another Call_LF.
    mb_CanMove = false;  // one bite ends the level
    m_DinoState = e_DinoState::Attack;
    if (InGameUIHandler* ui = InGameUIHandler::_instance) {
        ui->Show_Scratch();
        ui->Set_LFReason(InGameUIHandler::kCaughtReason);
    }
    engine::SetMainCameraEffect<engine::DamageTintEffect>(true);
    if (GameManager::_instance) GameManager::_instance->Invoke("Call_LF", 1.0f);
    PlaySound(&Sound_Manager::Sound_DinoAttack, attackVoice);
}

void DinoBehaviourHandlerOld::Alert() {
    m_DinoState = e_DinoState::Run;
    mb_CanMove = true;
    // A dinosaur that started idle has no height recorded by Start; without this its chase would
    // head for Yval's default of 0.
    Yval = transform()->position().y;
}

// [SECTION] the flying attacks

engine::Routine DinoBehaviourHandlerOld::Check_FlyingBehavior(float _delay) {
    // One round lasts `_delay` + 6 seconds. As it restarts itself with a delay of 1, later rounds
    // come 7 seconds apart.
    if (mf_HealthVal <= 0.0f) co_return;
    // Ends the looping move of the previous round before new tweens are started.
    engine::Tween::Cancel(gameObject());
    m_DinoState = e_DinoState::Attack;
    ++_iAttackCount;
    co_await engine::WaitForSeconds(_delay);

    engine::SetMainCameraEffect<engine::ScreenBloodEffect>(true);
    // The count goes up before the wait, so it reads 3 in the third round, the first to pass this
    // test.
    if (_iAttackCount > 2 && GameManager::_instance) {
        if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->Set_LFReason(InGameUIHandler::kStruckFromAboveReason);
        GameManager::_instance->Call_LF();
    }
    if (mt_FlyPos) {
        engine::Tween::Move(gameObject(), mt_FlyPos->position(), 3.0f).SetEase(engine::Ease::Linear).SetLoop(engine::LoopType::PingPong);
        engine::Tween::Rotate(gameObject(), mt_FlyPos->eulerAngles(), 1.0f).SetEase(engine::Ease::Linear);
    }
    m_DinoState = e_DinoState::Idle;
    co_await engine::WaitForSeconds(3.0f);

    engine::SetMainCameraEffect<engine::ScreenBloodEffect>(false);
    if (mt_FlyPos) {
        const glm::vec3 home = mt_FlyPos->eulerAngles();
        // A yaw of -300 degrees is the same heading as 60; the other two angles stay those of the
        // home point.
        engine::Tween::Rotate(gameObject(), {home.x, -300.0f, home.z}, 1.0f).SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitForSeconds(3.0f);

    // A fresh run by name instead of a loop, so each round passes the health check at the top,
    // which ends the chain after death.
    StartCoroutine("Check_FlyingBehavior", 1.0f);
}

// [SECTION] damage and death

void DinoBehaviourHandlerOld::Apply_Damage(float _val, int _shotval) {
    if (!GameManager::InPlay()) return;
    if (mf_HealthVal <= 0.0f) return;  // a dead dinosaur's kill was counted once
    mf_HealthVal -= _val;
    if (mf_HealthVal > 0.0f) return;

    // Three hits of 40 on a health of 100 would leave -20; a dead dinosaur holds exactly 0.
    mf_HealthVal = 0.0f;
    // A code without a name still kills: the colliders, the level's target check and the removal
    // below go ahead, but there is no death state, caption or sound.
    if (const char* shot = dino_extras::ShotName(_shotval)) {
        const bool falls = Is_FlyingDino && (_shotval == 0 || _shotval == 4);
        if (falls) {
            // Stopped before the fall, or the routine would wake from its wait and start new
            // tweens against it.
            StopCoroutine("Check_FlyingBehavior");
            dino_extras::FallFromFlight(gameObject());
        }
        if (_shotval == 4) engine::Debug::Log("---- Body Shot");
        if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->Show_ShotName(shot);
        // Code 0 has its own death state and plays no death voice; codes 1 to 4 share the other
        // state and do play it.
        m_DinoState = _shotval == 0 ? e_DinoState::Died_H : e_DinoState::Died_N;
        if (_shotval != 0) PlaySound(&Sound_Manager::Sound_DinoDie, deathVoice);
    }
    Invoke("Disable_Colliders", 0.0f);
    if (LevelInfo* level = LevelInfo::_instance) level->Check_LevelTargets();
    // During these 3.5 seconds Update goes on sending the death state to the animator.
    engine::Destroy(gameObject(), 3.5f);
    dino_extras::HideMiniMapMarker(mg_MiniMapMarker);
}

void DinoBehaviourHandlerOld::Disable_Colliders() {
    for (engine::Collider* c : m_Colliders) c->SetEnabled(false);
}

void DinoBehaviourHandlerOld::Activate_BloodProjector(const engine::RaycastHit& hit) {
    dino_extras::HitBlood blood = dino_extras::SpawnHitBlood(*transform(), BloodPart, obj_HitBloodProjector, hit);
    // Only the newest hit's objects are remembered; the blood of earlier hits is not removed here.
    _bloodEffect = blood.effect;
    _bloodProjector = blood.projector;
}

// [SECTION] level-wide switches

void DinoBehaviourHandlerOld::Make_Idle() {
    // m_DinoState is kept, but with the animator off it no longer shows.
    if (m_Animator) m_Animator->SetEnabled(false);
    mb_CanMove = false;
}

void DinoBehaviourHandlerOld::Set_Organs(bool _isActive) {
    if (_isActive) {
        engine::SetActive(dino_extras::ChosenOrgan(mb_Brain, mb_Heart, mb_Lungs, mg_Brain, mg_Heart, mg_Lungs), true);
        return;
    }
    // Ignores the flags, so an organ shown under an earlier choice goes off too.
    for (engine::GameObject* organ : {mg_Brain, mg_Heart, mg_Lungs}) engine::SetActive(organ, false);
}

void DinoBehaviourHandlerOld::Set_TransparancyShader() {
    // Child indexes start at 0, so 1 is the second child; Set_NormalShader must use the same one
    // to undo this.
    dino_extras::SetSkinMaterial(*transform(), 1, mat_Transparancy);
    Set_Organs(true);
}

void DinoBehaviourHandlerOld::Set_NormalShader() {
    dino_extras::SetSkinMaterial(*transform(), 1, mat_Normal);
    Set_Organs(false);
}

void DinoBehaviourHandlerOld::Set_Wkpt() { dino_extras::ShowOneWeakPoint(mg_Wkpts); }

const engine::MethodTable& DinoBehaviourHandlerOld::methods() const {
    // Invoke and StartCoroutine find methods by these strings, so a renamed method needs its entry
    // and its callers changed together.
    static const engine::MethodTable table = engine::MethodTable::Of<DinoBehaviourHandlerOld>("DinoBehaviourHandlerOld")
                                                 .Add("Disable_Colliders", &DinoBehaviourHandlerOld::Disable_Colliders)
                                                 .Add("Check_FlyingBehavior", &DinoBehaviourHandlerOld::Check_FlyingBehavior)
                                                 .Add("Alert", &DinoBehaviourHandlerOld::Alert)
                                                 .Add("Make_Idle", &DinoBehaviourHandlerOld::Make_Idle)
                                                 .Add("DamagetoPlayer", &DinoBehaviourHandlerOld::DamagetoPlayer);
    return table;
}
