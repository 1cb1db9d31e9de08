/*
 * Drives a wave change as a repeating timed call: one call prepares the glide, then each repeat
 * moves the rig one step until it stands on the target. Player movement and touch camera are held
 * off while steps run and handed back on arrival, when the fade and the play area's tween also
 * start. The camera found at the start is kept for the whole glide, so it must be looked up before
 * the first step.
 */
#include "game/assault/assault_movement.h"

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/assault/camera_controlles_assaults.h"
#include "game/assault/generic_shooter_assault.h"
#include "game/assault/playercontroller.h"
#include "game/level/game_manager.h"
#include "ui/front/page_anim_handler.h"
#include "ui/level/fade_in_out.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
constexpr float kTopSpeed = 4.0f;       // units per second
constexpr float kAcceleration = 0.5f;  // units per second, per second

// Gliding: the player's own movement and the touch camera are off; standing: both on.
void HandControls(engine::GameObject* rig, engine::GameObject* cam, bool gliding) {
    engine::Transform* body = rig->transform()->childCount() > 0 ? rig->transform()->GetChild(0) : nullptr;
    if (auto* player = body ? body->gameObject()->GetComponent<playercontroller>() : nullptr) {
        player->mb_AutoMove = gliding;
        player->isenabled = !gliding;
    }
    if (auto* look = cam ? cam->GetComponent<CameraControllesAssaults>() : nullptr) look->SetEnabled(!gliding);
}
}  // namespace

void AssaultMovement::Awake() { _instance = this; }

void AssaultMovement::OnDestroy() {
    // A newer instance may already have taken the pointer, so only its current owner clears it.
    if (_instance == this) _instance = nullptr;
}

void AssaultMovement::MovetoNextWavePos() {
    Take_Rotation();
    engine::GameObject* shooter = GameManager::_instance ? GameManager::_instance->mg_Shooter : nullptr;
    if (auto* rifle = shooter ? shooter->GetComponent<GenericShooter_Assault>() : nullptr) rifle->Is_ZoomMode = false;
    // The name is resolved through methods(), so "MovetoPos" must stay registered there under this
    // spelling.
    InvokeRepeating("MovetoPos", 0.1f, 0.0001f);
}

void AssaultMovement::Take_Rotation() {
    _cam = nullptr;
    if (!mg_CurrentPlayer || mg_CurrentPlayer->transform()->childCount() == 0) return;
    engine::Transform* controller = mg_CurrentPlayer->transform()->GetChild(0);
    if (controller->childCount() > 0) _cam = controller->GetChild(0)->gameObject();
}

void AssaultMovement::MovetoPos() {
    // Leaving here keeps the repeat scheduled: the glide pauses out of play and goes on from the
    // same place afterwards.
    if (!GameManager::InPlay() || !mg_CurrentPlayer || !mt_MovetoPos) return;
    engine::Transform* rig = mg_CurrentPlayer->transform();
    const glm::vec3 target = mt_MovetoPos->position();
    _dist = glm::distance(rig->position(), target);
    // An exact comparison works because the last step assigns the target itself; a point computed
    // by addition could land just beside it and the glide would not end.
    if (_dist == 0.0f) {
        mb_Reached = true;
        CancelInvoke("MovetoPos");
        engine::Debug::Log("Reached TargetPos");
        InGameUIHandler* ui = InGameUIHandler::_instance;
        if (ui && ui->im_FadeObj) {
            if (auto* fade = ui->im_FadeObj->gameObject()->GetComponentInParent<FadeInOut>()) fade->StartCoroutine(fade->Call_Fade(0.1f));
        }
        if (auto* page = ui && ui->mg_PlayArea ? ui->mg_PlayArea->GetComponent<PageAnimHandler>() : nullptr) page->Invoke("Call_TweenIn", 0.25f);
        HandControls(mg_CurrentPlayer, _cam, false);
        return;
    }
    if (_speed < kTopSpeed) _speed += kAcceleration * engine::Time::deltaTime;
    rig->SetLocalRotation(mt_MovetoPos->rotation());
    if (_cam) _cam->transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    const float step = _speed * engine::Time::deltaTime;
    const glm::vec3 to = target - rig->position();
    // _dist is not 0 here, so the division is sound. At 4 units per second and a 0.02 s frame the
    // step is 0.08: from 3 units away the rig moves 0.08 along the line, from 0.05 away it lands
    // on the target.
    rig->SetPosition(_dist <= step ? target : rig->position() + to / _dist * step);
    HandControls(mg_CurrentPlayer, _cam, true);
}

void AssaultMovement::Retry() { engine::SceneManager::LoadScene("Menu"); }

const engine::MethodTable& AssaultMovement::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AssaultMovement>("AssaultMovement")
                                                 .Add("MovetoNextWavePos", &AssaultMovement::MovetoNextWavePos)
                                                 .Add("MovetoPos", &AssaultMovement::MovetoPos);
    return table;
}
