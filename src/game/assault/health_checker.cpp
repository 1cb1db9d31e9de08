/*
 * Turns each physics step of contact with an attacking dinosaur into a small loss on the health
 * bar, and reports the level as failed once the bar is low enough.
 */
#include "game/assault/health_checker.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "ui/level/in_game_ui_handler.h"
#include "assets/vocabulary.h"

bool IsBiting(const engine::Collider* other) {
    if (!other || !GameManager::InPlay() || other->gameObject()->layer != layers::kDinoBite) return false;
    const auto* dino = other->GetComponentInParent<DinoBehaviourHandler>();
    return dino && dino->m_DinoState == e_DinoState::Attack;
}

void HealthChecker::OnTriggerStay(engine::Collider* other) {
    if (!IsBiting(other) || !im_HealthBar) return;
    const float dt = engine::Time::fixedDeltaTime;
    mf_Healthval -= 0.005f * dt;
    // With mf_Healthval at its starting 1.0 this takes about 0.01 of the bar per second, and
    // mf_Healthval itself shrinks by 0.005 per second of biting.
    im_HealthBar->fillAmount -= (mf_Healthval / 100.0f) * dt;
    if (im_HealthBar->fillAmount > kFailAt) return;
    if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->Set_LFReason(lostReason);
    GameManager::_instance->Call_LF();
}
