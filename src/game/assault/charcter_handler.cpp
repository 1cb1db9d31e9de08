/*
 * Drains the health bar from the physics step while a bite lasts, and runs the blood spray as a
 * separate timed routine that watches the collider remembered by the drain.
 */
#include "game/assault/charcter_handler.h"

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/assault/health_checker.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "ui/level/in_game_ui_handler.h"

void CharcterHandler::OnTriggerStay(engine::Collider* other) {
    if (!IsBiting(other) || !im_HealthBar) return;
    const float dt = engine::Time::fixedDeltaTime;
    _col = other;
    mf_Healthval -= 0.0001f * dt;
    // mf_Healthval barely falls from 1, so it acts as a rate: a 0.02 s step takes about 0.002 off
    // the bar, or 500 steps for a full one.
    im_HealthBar->fillAmount -= (mf_Healthval / 10.0f) * dt;
    if (mg_BloodProj && !mg_BloodProj->activeSelf()) mg_BloodProj->SetActive(true);
    // The flag keeps later steps from stacking more spray routines.
    if (!_isdone) {
        _isdone = true;
        StartCoroutine(BloodEffect(0.25f));
    }
    if (im_HealthBar->fillAmount <= 0.0f) {
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("Animval", 100);
        if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->Set_LFReason(lostReason);
        GameManager::_instance->Invoke("Call_LF", kDeathToFail);
        if (auto* dino = other->GetComponentInParent<DinoBehaviourHandler>()) dino->m_DinoState = e_DinoState::Idle;
    }
}

engine::Routine CharcterHandler::BloodEffect(float delay) {
    // One spray per wait while the bite lasts.
    while (mf_Healthval > 0.0f && _col) {
        co_await engine::WaitForSeconds(delay);
        // The collider can disappear during the wait, so it is tested again before spraying.
        if (!_col) break;
        if (auto* spray = mg_BloodPart ? mg_BloodPart->GetComponent<engine::ParticleSystem>() : nullptr) spray->Play();
        delay = 1.0f;
    }
}

void CharcterHandler::Update() {
    if (_isdone && !_col) engine::SetActive(mg_BloodPart, false);
}
