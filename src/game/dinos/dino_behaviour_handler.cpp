#include "game/dinos/dino_behaviour_handler.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/path_mover.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assault/playercontroller.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/state/sound_play.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
constexpr float kRoamRadius = 100.0f;  // scene units around the dinosaur
constexpr int kBiteDamage = 10;        // health points of the player
constexpr int kWalkableAreaMask = 1;

}  // namespace

// [SECTION] lifecycle

void DinoBehaviourHandler::Start() {
    m_Animator = GetComponent<engine::Animator>();
    if (m_Animator) m_Animator->SetSpeed(mf_AnimSpeed);
    m_Colliders = gameObject()->GetComponentsInChildren<engine::Collider>();
    if (Is_FlyingDino) return;
    m_Agent = GetComponent<engine::NavMeshAgent>();
    if (mb_RespondinStart) {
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
    if (m_Animator) m_Animator->SetInteger("AnimCount", static_cast<int>(m_DinoState));
    if (!GameManager::InPlay() || Is_FlyingDino || mf_HealthVal <= 0.0f) return;
    if (!m_Agent || !m_Agent->enabled() || !mb_CanMove) return;
    LevelInfo* level = LevelInfo::_instance;
    if ((level && level->mb_DinosAlert) || mb_RespondinStart) Check_Behavior();
    else RoamBehaviour();
}

// [SECTION] behaviour

void DinoBehaviourHandler::Check_Behavior() {
    switch (m_DinoBihaviour) {
        case e_DinoBihaviour::RunAway:
            if (mt_TargetPos) m_Agent->SetDestination(mt_TargetPos->position());
            Invoke("RunAway", 0.5f);
            break;
        case e_DinoBihaviour::AttacktoPlayer:
            if (!m_Agent->enabled()) break;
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

void DinoBehaviourHandler::RoamBehaviour() {
    if (m_Agent->remainingDistance() >= 5.0f) return;
    SetAgentSpeed(mf_WalkSpeed);
    m_DinoState = e_DinoState::Walk;
    // A random point in a sphere of kRoamRadius, by rejection so it is uniform.
    glm::vec3 offset;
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
    if (!m_Agent || !m_Agent->enabled()) return;
    if (m_Agent->remainingDistance() > mf_DistoAttack) {
        isAttack = false;
        m_DinoState = e_DinoState::Run;
        SetAgentSpeed(mf_RunSpeed);
        return;
    }
    LookTowardPlayer();
    if (!isAttack) {
        SetAgentSpeed(0.0f);
        isAttack = true;
        m_DinoState = e_DinoState::Attack;
        PlaySound(&Sound_Manager::Sound_DinoAttack, attackVoice);
    }
}

void DinoBehaviourHandler::LookTowardPlayer() {
    if (!mg_Player || mg_Player->transform()->childCount() == 0) return;
    glm::vec3 to = mg_Player->transform()->GetChild(0)->position() - transform()->position();
    if (glm::dot(to, to) < 1e-8f) return;
    glm::quat look = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
    float t = std::clamp(2.0f * engine::Time::deltaTime, 0.0f, 1.0f);
    transform()->SetRotation(glm::slerp(transform()->rotation(), look, t));
}

void DinoBehaviourHandler::AttackOthers() {
    if (!m_Agent || !m_Agent->enabled()) return;
    float remaining = m_Agent->remainingDistance();
    if (remaining > mf_DistoAttack) {
        isAttack = false;
        m_DinoState = e_DinoState::Run;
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
    if (m_Agent->remainingDistance() > 0.1f) {
        m_DinoState = e_DinoState::Run;
        SetAgentSpeed(mf_RunSpeed);
        return;
    }
    m_DinoState = e_DinoState::Idle;
    SetAgentEnabled(false);
    engine::Debug::Log("---- LF Due to Dino RanAway");
    if (InGameUIHandler* ui = InGameUIHandler::_instance; ui && ui->Text_LFReason) ui->Text_LFReason->text = "Target RanAway";
    if (GameManager::_instance) GameManager::_instance->Invoke("Call_LF", 1.0f);
}

// [SECTION] damage and death

void DinoBehaviourHandler::Apply_Damage(float _val, int _shotval) {
    if (!GameManager::InPlay()) return;
    // A dead dinosaur ignores further hits: its kill was counted once.
    if (mf_HealthVal <= 0.0f) return;
    mf_HealthVal -= _val;
    if (mf_HealthVal > 0.0f) return;

    mf_HealthVal = 0.0f;
    if (!Is_FlyingDino) SetAgentEnabled(false);
    SetAnimatorEnabled(true);
    InGameUIHandler* ui = InGameUIHandler::_instance;
    auto showShot = [&](const char* text) {
        if (ui) ui->Show_ShotName(text);
    };
    switch (_shotval) {
        case 0:
            showShot("Head Shot");
            m_DinoState = e_DinoState::Died;
            if (Is_FlyingDino) Fall();
            break;
        case 1:
        case 2:
        case 3:
            showShot(_shotval == 1 ? "Brain Shot" : _shotval == 2 ? "Heart Shot" : "Lung Shot");
            m_DinoState = e_DinoState::Died;
            PlaySound(&Sound_Manager::Sound_DinoDie, deathVoice);
            break;
        case 4:
            if (Is_FlyingDino) Fall();
            showShot("Body Shot");
            m_DinoState = e_DinoState::Died;
            PlaySound(&Sound_Manager::Sound_DinoDie, deathVoice);
            break;
        default: break;
    }
    if (LevelInfo* level = LevelInfo::_instance) {
        std::vector<DinoBehaviourHandler*>& list = level->ActiveDinos();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    Invoke("Disable_Colliders", 0.0f);
    if (LevelInfo* level = LevelInfo::_instance) level->Check_LevelTargets();
    engine::Destroy(gameObject(), 3.5f);
    Invoke("PlayDinoDieEffect", 3.2f);
    if (mg_MiniMapMarker) {
        mg_MiniMapMarker->SetActive(false);
        if (auto* picture = mg_MiniMapMarker->GetComponent<engine::Image>()) picture->sprite = nullptr;
    }
}

void DinoBehaviourHandler::Fall() {
    auto* mover = GetComponent<engine::PathMover>();
    if (mover) mover->StopMoving();
    if (engine::Tween::IsTweening(gameObject())) engine::Tween::Cancel(gameObject());
    if (mover) mover->SetEnabled(false);
    if (engine::Camera* cam = engine::Camera::main()) {
        if (auto* blood = cam->GetComponent<engine::ScreenBloodEffect>()) blood->SetEnabled(false);
    }
    if (!GetComponent<engine::Rigidbody>()) gameObject()->AddComponent<engine::Rigidbody>();
}

void DinoBehaviourHandler::Disable_Colliders() {
    for (engine::Collider* c : m_Colliders) c->SetEnabled(false);
}

void DinoBehaviourHandler::PlayDinoDieEffect() {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (!ui || !ui->DinoDieEffect) return;
    ui->DinoDieEffect->SetActive(false);
    ui->DinoDieEffect->transform()->SetPosition(transform()->position());
    ui->DinoDieEffect->SetActive(true);
}

void DinoBehaviourHandler::Activate_BloodProjector(const engine::RaycastHit& hit) {
    const glm::quat onto(glm::vec3(0, 1, 0), glm::normalize(hit.normal));  // world up onto the normal
    _bloodEffect = engine::Instantiate(BloodPart, hit.point, onto);
    _bloodProjector = engine::Instantiate(obj_HitBloodProjector, hit.point);
    if (_bloodProjector) {
        engine::Transform* projector = _bloodProjector->transform();
        glm::vec3 from = _bloodEffect ? _bloodEffect->transform()->position() : hit.point;
        projector->SetPosition(from + 7.0f * transform()->right());
        if (engine::Transform* part = hit.transform()) projector->SetParent(part);
        projector->LookAt(hit.point);
    }
    PlaySound(&Sound_Manager::Sound_BloodSplit);
}

// [SECTION] level-wide switches

void DinoBehaviourHandler::Make_Idle() {
    SetAgentEnabled(false);
    SetAnimatorEnabled(false);
    mb_CanMove = false;
}

void DinoBehaviourHandler::Set_Organs(bool _isActive) {
    engine::GameObject* organ = mb_Brain ? mg_Brain : mb_Heart ? mg_Heart : mb_Lungs ? mg_Lungs : nullptr;
    engine::SetActive(organ, _isActive);
}

void DinoBehaviourHandler::Set_TransparancyShader() {
    if (transform()->childCount() > 0) {
        if (auto* skin = transform()->GetChild(0)->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) skin->material = mat_Transparancy;
    }
    Set_Organs(true);
}

void DinoBehaviourHandler::Set_NormalShader() {
    if (transform()->childCount() > 0) {
        if (auto* skin = transform()->GetChild(0)->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) skin->material = mat_Normal;
    }
    Set_Organs(false);
}

void DinoBehaviourHandler::Set_Wkpt() {
    if (mg_Wkpts.empty()) return;
    for (engine::GameObject* w : mg_Wkpts) engine::SetActive(w, false);
    engine::SetActive(mg_Wkpts[engine::Random::Range(0, static_cast<int>(mg_Wkpts.size()))], true);
}

void DinoBehaviourHandler::Call_SlowMotion(bool _status) {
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
    if (m_DinoBihaviour != e_DinoBihaviour::AttacktoPlayer) return;
    if (playercontroller::_instance) playercontroller::_instance->ApplyDamagetoPlayer(kBiteDamage);
}

void DinoBehaviourHandler::SetTime() {
    if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->Show_Scratch();
    if (engine::Camera* cam = engine::Camera::main()) {
        if (auto* red = cam->GetComponent<engine::DamageTintEffect>()) red->SetEnabled(true);
    }
    if (GameManager::_instance) GameManager::_instance->Invoke("Call_LF", 1.0f);
}

// [SECTION] helpers

void DinoBehaviourHandler::SetAgentEnabled(bool on) {
    if (m_Agent) m_Agent->SetEnabled(on);
}

void DinoBehaviourHandler::SetAnimatorEnabled(bool on) {
    if (m_Animator) m_Animator->SetEnabled(on);
}

void DinoBehaviourHandler::SetAgentSpeed(float speed) {
    if (m_Agent) m_Agent->SetSpeed(speed);
}

const engine::MethodTable& DinoBehaviourHandler::methods() const {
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
