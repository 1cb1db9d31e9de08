/*
 * Runs one dinosaur from roaming to death. Each frame Update passes m_DinoState to the Animator
 * and, for a living walker that may move, either roams or, once the level is alert, follows its
 * set behaviour. Check_Behavior sets the agent's destination and calls the matching handler by
 * name half a second later; the handler picks state and speed from the distance left. Apply_Damage
 * ends all this at zero health: it stops the agent, takes the dinosaur off the level's list and
 * schedules its removal. Fliers have no agent here and take part only in animation, damage and the
 * level-wide switches.
 */
#include "game/dinos/dino_behaviour_handler.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/image_effects.h"
#include "engine/ui/text.h"
#include "game/assault/playercontroller.h"
#include "game/dinos/dino_extras.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/state/sound_play.h"
#include "ui/level/damage_direction.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
constexpr float kRoamRadius = 100.0f;  // scene units around the dinosaur
constexpr int kBiteDamage = 10;        // health points of the player
constexpr int kWalkableAreaMask = 1;
// A walker picks its next roaming goal no sooner than this after its last (game seconds). One
// hemmed in on a small patch of mesh gets only short partial paths and would otherwise pick,
// and plan a long search for, a new goal every frame.
constexpr float kRoamRepickDelay = 1.0f;

}  // namespace

// [SECTION] lifecycle

void DinoBehaviourHandler::Start() {
    m_Animator = GetComponent<engine::Animator>();
    if (m_Animator) m_Animator->SetSpeed(mf_AnimSpeed);
    // Gathered before the early return for fliers, since their colliders must go off at death too,
    // and before the Disable_Colliders call below, which works on this list.
    m_Colliders = gameObject()->GetComponentsInChildren<engine::Collider>();
    if (Is_FlyingDino) return;
    m_Agent = GetComponent<engine::NavMeshAgent>();
    if (mb_RespondinStart) {
        // Responds without waiting for the level's alert: Update tests the same flag and goes
        // straight to Check_Behavior.
        m_DinoState = e_DinoState::Run;
        mb_CanMove = true;
    } else if (m_DinoState == e_DinoState::Walk || m_DinoState == e_DinoState::Run) {
        mb_CanMove = true;
    }
    if (LevelInfo* level = LevelInfo::_instance; level && (level->SniperInfo.mb_XRayMode || level->SniperInfo.mb_WeakpointDino)) {
        Disable_Colliders();
    }
}

void DinoBehaviourHandler::Update() {
    // Stays above the guards: a dead dinosaur returns at the next line, so further down the Died
    // state would never reach the Animator.
    if (m_Animator) m_Animator->SetInteger("AnimCount", static_cast<int>(m_DinoState));
    if (!GameManager::InPlay() || Is_FlyingDino || mf_HealthVal <= 0.0f) return;
    if (!m_Agent || !m_Agent->enabled() || !mb_CanMove) return;
    LevelInfo* level = LevelInfo::_instance;
    if ((level && level->mb_DinosAlert) || mb_RespondinStart) Check_Behavior();
    else RoamBehaviour();
}

// [SECTION] behaviour

void DinoBehaviourHandler::Check_Behavior() {
    // Runs every frame while the dinosaur responds, so a moving target is followed. The handlers
    // come 0.5 s later, which gives the agent time to plan a path before they judge by its
    // remaining distance.
    switch (m_DinoBihaviour) {
        case e_DinoBihaviour::RunAway:
            if (mt_TargetPos) m_Agent->SetDestination(mt_TargetPos->position());
            Invoke("RunAway", 0.5f);
            break;
        case e_DinoBihaviour::AttacktoPlayer:
            if (!m_Agent->enabled()) break;
            // The goal is the player object's first child, not the object itself; without a child
            // the last destination stands.
            if (mg_Player && mg_Player->transform()->childCount() > 0) m_Agent->SetDestination(mg_Player->transform()->GetChild(0)->position());
            Invoke("AttackToPlayer", 0.5f);
            break;
        case e_DinoBihaviour::AttackOthers:
            if (!m_Agent->enabled()) break;
            Invoke("AttackOthers", 0.5f);
            if (AttackOthersObj) m_Agent->SetDestination(AttackOthersObj->transform()->position());
            break;
    }
}

// Keeps the current goal until less than 5 units are left, then sets walking pace and picks a new
// point on the mesh, at most once per kRoamRepickDelay.
void DinoBehaviourHandler::RoamBehaviour() {
    // A path still being planned has no remaining distance yet: the point it goes to stands.
    if (m_Agent->pathPending() || m_Agent->remainingDistanceUpTo(5.0f) >= 5.0f) return;
    SetAgentSpeed(mf_WalkSpeed);
    m_DinoState = e_DinoState::Walk;
    if (engine::Time::time < nextRoamPickTime_) return;
    // Set before the search, so a search that finds nothing also waits a second before the next
    // one.
    nextRoamPickTime_ = engine::Time::time + kRoamRepickDelay;
    // A random point in a sphere of kRoamRadius, by rejection so it is uniform.
    glm::vec3 offset;
    // Draws from the cube around the sphere and throws away the corners; about 52% of draws pass,
    // so two tries are usual.
    do {
        offset = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    } while (glm::dot(offset, offset) > 1.0f);
    engine::NavMeshHit hit;
    // No mesh point within reach: keep walking to the current destination rather than to a
    // meaningless one.
    if (engine::NavMesh::SamplePosition(transform()->position() + offset * kRoamRadius, hit, kRoamRadius, kWalkableAreaMask)) {
        m_Agent->SetDestination(hit.position);
    }
}

void DinoBehaviourHandler::AttackToPlayer() {
    // This call was scheduled half a second ago; a death or StopDino since then has switched the
    // agent off, and going on would overwrite the Died state with Run or Attack.
    if (!m_Agent || !m_Agent->enabled()) return;
    if (m_Agent->remainingDistance() > mf_DistoAttack) {
        isAttack = false;
        m_DinoState = e_DinoState::Run;
        SetAgentSpeed(mf_RunSpeed);
        return;
    }
    LookTowardPlayer();
    // isAttack marks an attack under way, so the stop and the voice come once per attack while the
    // turning above goes on with each call. Moving out of mf_DistoAttack clears it and the chase
    // resumes.
    if (!isAttack) {
        SetAgentSpeed(0.0f);
        isAttack = true;
        m_DinoState = e_DinoState::Attack;
        PlaySound(&Sound_Manager::Sound_DinoAttack, attackVoice);
    }
}

void DinoBehaviourHandler::LookTowardPlayer() {
    // Uses the same first child that Check_Behavior steers to, so the dinosaur faces the point it
    // ran for.
    if (!mg_Player || mg_Player->transform()->childCount() == 0) return;
    dino_extras::TurnToward(*transform(), mg_Player->transform()->GetChild(0)->position());
}

void DinoBehaviourHandler::AttackOthers() {
    if (!m_Agent || !m_Agent->enabled()) return;
    float remaining = m_Agent->remainingDistance();
    if (remaining > mf_DistoAttack) {
        isAttack = false;
        m_DinoState = e_DinoState::Run;
        // Unlike the attack on the player, this one begins only when no distance is left; from
        // mf_DistoAttack down to 0 neither branch applies, and state and speed stay as they are.
        SetAgentSpeed(mf_RunSpeed);
    } else if (remaining <= 0.0f && !isAttack) {
        SetAgentSpeed(0.0f);
        isAttack = true;
        m_DinoState = e_DinoState::Attack;
        PlaySound(&Sound_Manager::Sound_DinoAttack, attackVoice);
    }
}

void DinoBehaviourHandler::RunAway() {
    if (!m_Agent || !m_Agent->enabled()) return;
    // Still more than 0.1 units from the escape point: keep running. Otherwise the target has
    // escaped and the level is lost.
    if (m_Agent->remainingDistance() > 0.1f) {
        m_DinoState = e_DinoState::Run;
        SetAgentSpeed(mf_RunSpeed);
        return;
    }
    m_DinoState = e_DinoState::Idle;
    // Besides stopping the dinosaur, this makes calls of RunAway that are still scheduled return
    // at the top, so the failure is not reported again.
    SetAgentEnabled(false);
    engine::Debug::Log("---- LF Due to Dino RanAway");
    if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->Set_LFReason("Target RanAway");
    if (GameManager::_instance) GameManager::_instance->Invoke("Call_LF", 1.0f);
}

// [SECTION] damage and death

void DinoBehaviourHandler::Apply_Damage(float _val, int _shotval) {
    // Subtracts the hit and, when health runs out, carries out the death in order. With 100 health
    // and body hits of 20, the first four return after the subtraction and the fifth goes on to
    // the death steps.
    if (!GameManager::InPlay()) return;
    // A dead dinosaur ignores further hits: its kill was counted once.
    if (mf_HealthVal <= 0.0f) return;
    mf_HealthVal -= _val;
    if (mf_HealthVal > 0.0f) return;

    mf_HealthVal = 0.0f;
    if (!Is_FlyingDino) SetAgentEnabled(false);
    // StopDino or Make_Idle may have switched the Animator off, and the death animation needs it.
    SetAnimatorEnabled(true);
    // The shot code decides how the death looks: only codes 0 and 4 make a flier fall, and a head
    // shot, code 0, plays no death voice. A code without a name leaves the state as it was, but
    // the steps below still run.
    if (const char* shot = dino_extras::ShotName(_shotval)) {
        if (_shotval == 4 && Is_FlyingDino) dino_extras::FallFromFlight(gameObject());
        if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->Show_ShotName(shot);
        m_DinoState = e_DinoState::Died;
        if (_shotval != 0) PlaySound(&Sound_Manager::Sound_DinoDie, deathVoice);
        if (_shotval == 0 && Is_FlyingDino) dino_extras::FallFromFlight(gameObject());
    }
    if (LevelInfo* level = LevelInfo::_instance) {
        // A reference to the level's own list, edited in place. It must happen before
        // Check_LevelTargets, so that the check no longer finds this dinosaur there.
        std::vector<DinoBehaviourHandler*>& list = level->ActiveDinos();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    Invoke("Disable_Colliders", 0.0f);
    if (LevelInfo* level = LevelInfo::_instance) level->Check_LevelTargets();
    engine::Destroy(gameObject(), 3.5f);
    // Must stay shorter than the 3.5 s above, because the effect is placed at this object's
    // position; it starts 0.3 s before the body goes.
    Invoke("PlayDinoDieEffect", 3.2f);
    dino_extras::HideMiniMapMarker(mg_MiniMapMarker);
}

void DinoBehaviourHandler::Disable_Colliders() {
    // Works on the list gathered in Start, both for the special sniper modes and after a death,
    // when later rays should pass through the body.
    for (engine::Collider* c : m_Colliders) c->SetEnabled(false);
}

void DinoBehaviourHandler::PlayDinoDieEffect() {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (!ui || !ui->DinoDieEffect) return;
    // One effect object serves all dinosaurs. Switching it off, moving it and switching it on
    // again restarts it at the new place, even if it is still showing for another death.
    ui->DinoDieEffect->SetActive(false);
    ui->DinoDieEffect->transform()->SetPosition(transform()->position());
    ui->DinoDieEffect->SetActive(true);
}

void DinoBehaviourHandler::Activate_BloodProjector(const engine::RaycastHit& hit) {
    dino_extras::HitBlood blood = dino_extras::SpawnHitBlood(*transform(), BloodPart, obj_HitBloodProjector, hit);
    // Only the latest hit's effect and projector are remembered; each new hit replaces both.
    _bloodEffect = blood.effect;
    _bloodProjector = blood.projector;
}

// [SECTION] level-wide switches

void DinoBehaviourHandler::Make_Idle() {
    // Goes further than StopDino: mb_CanMove is cleared as well, and StartDino does not set it
    // again.
    SetAgentEnabled(false);
    SetAnimatorEnabled(false);
    mb_CanMove = false;
}

void DinoBehaviourHandler::Set_Organs(bool _isActive) {
    // Switches only the organ picked by the three flags; the other two are left as they are.
    engine::SetActive(dino_extras::ChosenOrgan(mb_Brain, mb_Heart, mb_Lungs, mg_Brain, mg_Heart, mg_Lungs), _isActive);
}

void DinoBehaviourHandler::Set_TransparancyShader() {
    // Material and organ change together here and in Set_NormalShader, so the organ shows only
    // with the see-through skin.
    dino_extras::SetSkinMaterial(*transform(), 0, mat_Transparancy);
    Set_Organs(true);
}

void DinoBehaviourHandler::Set_NormalShader() {
    dino_extras::SetSkinMaterial(*transform(), 0, mat_Normal);
    Set_Organs(false);
}

void DinoBehaviourHandler::Set_Wkpt() {
    dino_extras::ShowOneWeakPoint(mg_Wkpts);
}

void DinoBehaviourHandler::Call_SlowMotion(bool _status) {
    // Slow motion halves the playback speed, so an mf_AnimSpeed of 1.2 becomes 0.6. Fliers stop
    // after this line, having no agent.
    if (m_Animator) m_Animator->SetSpeed(_status ? 0.5f * mf_AnimSpeed : mf_AnimSpeed);
    if (!m_Agent) return;
    if (_status) SetAgentSpeed(1.0f);
    else if (m_DinoState == e_DinoState::Run) SetAgentSpeed(mf_RunSpeed);
    else if (m_DinoState == e_DinoState::Walk) SetAgentSpeed(mf_WalkSpeed);
}

void DinoBehaviourHandler::StopDino() {
    SetAnimatorEnabled(false);
    SetAgentEnabled(false);
}

void DinoBehaviourHandler::StartDino() {
    SetAnimatorEnabled(true);
    SetAgentEnabled(true);
}

// [SECTION] called by the templates' animations

void DinoBehaviourHandler::DamagetoPlayer() {
    // The attack animation also plays for dinosaurs that attack others; their bites must not hurt
    // the player.
    if (m_DinoBihaviour != e_DinoBihaviour::AttacktoPlayer) return;
    if (!playercontroller::_instance) return;
    // Shown before the damage is applied, so the bite that kills still shows its direction, while
    // bites on a dead player show none.
    if (playercontroller::_instance->_fCurrentHealth > 0.0f) DamageDirection::Hit(transform()->position());
    playercontroller::_instance->ApplyDamagetoPlayer(kBiteDamage);
}

// Fails the level without touching the player's health. The reason is set at once, a second before
// Call_LF runs.
void DinoBehaviourHandler::SetTime() {
    if (InGameUIHandler* ui = InGameUIHandler::_instance) {
        ui->Show_Scratch();
        ui->Set_LFReason(InGameUIHandler::kCaughtReason);
    }
    engine::SetMainCameraEffect<engine::DamageTintEffect>(true);
    if (GameManager::_instance) GameManager::_instance->Invoke("Call_LF", 1.0f);
}

// [SECTION] helpers

void DinoBehaviourHandler::SetAgentEnabled(bool on) {
    // The agent is null for fliers, because Start returns before fetching it; the tests in these
    // helpers let the level-wide switches be called on any dinosaur.
    if (m_Agent) m_Agent->SetEnabled(on);
}

void DinoBehaviourHandler::SetAnimatorEnabled(bool on) {
    if (m_Animator) m_Animator->SetEnabled(on);
}

void DinoBehaviourHandler::SetAgentSpeed(float speed) {
    if (m_Agent) m_Agent->SetSpeed(speed);
}

const engine::MethodTable& DinoBehaviourHandler::methods() const {
    // The first five names are those this class passes to Invoke, so a renamed method must change
    // in both places; the last two are called by animations.
    static const engine::MethodTable table = engine::MethodTable::Of<DinoBehaviourHandler>("DinoBehaviourHandler")
                                                 .Add("RunAway", &DinoBehaviourHandler::RunAway)
                                                 .Add("AttackToPlayer", &DinoBehaviourHandler::AttackToPlayer)
                                                 .Add("AttackOthers", &DinoBehaviourHandler::AttackOthers)
                                                 .Add("Disable_Colliders", &DinoBehaviourHandler::Disable_Colliders)
                                                 .Add("PlayDinoDieEffect", &DinoBehaviourHandler::PlayDinoDieEffect)
                                                 .Add("DamagetoPlayer", &DinoBehaviourHandler::DamagetoPlayer)
                                                 .Add("SetTime", &DinoBehaviourHandler::SetTime);
    return table;
}
