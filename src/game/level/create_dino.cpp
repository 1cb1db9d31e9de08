#include "game/level/create_dino.h"

#include "engine/anim/path_mover.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"

void CreateDino::Set_ForGamePlay() {
    engine::Transform* t = transform();
    _gDino = engine::Instantiate(_sDinoName, t->position(), t->rotation());
    if (!_gDino) return;  // the template's absence is reported by Instantiate
    _gDino->transform()->SetParent(t);
    _gDino->transform()->SetSiblingIndex(0);
    scr_Dino = _gDino->GetComponent<DinoBehaviourHandler>();
    if (!scr_Dino) {
        engine::Debug::LogError("CreateDino: template '" + _sDinoName + "' carries no DinoBehaviourHandler");
        return;
    }
    scr_Dino->mb_RespondinStart = _isRespondinStart;
    scr_Dino->mb_Brain = _isBrain;
    scr_Dino->mb_Heart = _isHeart;
    scr_Dino->mb_Lungs = _isLungs;
    scr_Dino->mg_Player = GameManager::_instance ? GameManager::_instance->mg_PlayerIns : nullptr;
    // Speeds and clips together, so that its feet stay planted at the slower pace.
    scr_Dino->mf_WalkSpeed *= _fPace;
    scr_Dino->mf_RunSpeed *= _fPace;
    scr_Dino->mf_AnimSpeed = _fPace;

    // Templates carry their walker's agent switched off, so that it joins the nav mesh only here,
    // once the dinosaur stands at its placeholder (an agent is placed at the mesh point nearest
    // its object when it is switched on).
    if (auto* agent = _gDino->GetComponent<engine::NavMeshAgent>(); agent && !_isFlyingDino) agent->SetEnabled(true);
    if (_isFlyingDino) {
        if (auto* mover = _gDino->GetComponent<engine::PathMover>(); mover && _gFlyingPath) {
            mover->SetPath(_gFlyingPath);
            mover->StartMoving();
        }
    }
    switch (m_InitialState) {
        case e_InitialState::Walk: scr_Dino->m_DinoState = e_DinoState::Walk; break;
        case e_InitialState::Idle: scr_Dino->m_DinoState = e_DinoState::Idle; break;
        case e_InitialState::Run: break;  // the template's own state stands
    }
    switch (m_MainBehavior) {
        case e_MainBehavior::RunAway:
            scr_Dino->m_DinoBihaviour = e_DinoBihaviour::RunAway;
            scr_Dino->mt_TargetPos = _tRunawayPos;
            break;
        case e_MainBehavior::AttackPlayer: scr_Dino->m_DinoBihaviour = e_DinoBihaviour::AttacktoPlayer; break;
        case e_MainBehavior::AttackOthers:
            scr_Dino->m_DinoBihaviour = e_DinoBihaviour::AttackOthers;
            scr_Dino->AttackOthersObj = _tAttackPos ? _tAttackPos->gameObject() : nullptr;
            break;
    }
}

void CreateDino::Set_Properties() {
    engine::Transform* parent = transform()->parent();
    if (parent) _sDinoName = parent->gameObject()->name;
    scr_Dino = GetComponentInParent<DinoBehaviourHandler>();
    if (!scr_Dino) return;
    _isFlyingDino = scr_Dino->Is_FlyingDino;
    switch (scr_Dino->m_DinoState) {
        case e_DinoState::Idle: m_InitialState = e_InitialState::Idle; break;
        case e_DinoState::Walk: m_InitialState = e_InitialState::Walk; break;
        case e_DinoState::Run: m_InitialState = e_InitialState::Run; break;
        default: break;
    }
    m_MainBehavior = static_cast<e_MainBehavior>(scr_Dino->m_DinoBihaviour);
    _tRunawayPos = scr_Dino->mt_TargetPos;
    _tAttackPos = scr_Dino->AttackOthersObj ? scr_Dino->AttackOthersObj->transform() : nullptr;
    _isRespondinStart = scr_Dino->mb_RespondinStart;
    _isBrain = scr_Dino->mb_Brain;
    _isHeart = scr_Dino->mb_Heart;
    _isLungs = scr_Dino->mb_Lungs;
    engine::Debug::Log(std::string("---- Is Lungs :::: ") + (_isLungs ? "True" : "False"));
}
