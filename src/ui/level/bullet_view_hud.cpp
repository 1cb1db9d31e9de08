/*
 * Reads the bullet camera's state in every late update and drives the canvas group of each
 * registered element from it.
 */
#include "ui/level/bullet_view_hud.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "game/sniper/camera_smooth_follow.h"

void BulletViewHud::Add(engine::GameObject* element) {
    if (!element) return;
    auto* group = element->GetComponent<engine::CanvasGroup>();
    // An existing group is reused, and its alpha is from then on overwritten with 0 or 1.
    groups_.push_back(group ? group : element->AddComponent<engine::CanvasGroup>());
}

void BulletViewHud::LateUpdate() {
    const CameraSmoothFollow* follow = CameraSmoothFollow::_instance;
    const bool chase = follow && follow->isCameraMovement;
    for (engine::CanvasGroup* group : groups_) {
        group->alpha = chase ? 0.0f : 1.0f;
        group->interactable = !chase;
        group->blocksRaycasts = !chase;
    }
}
