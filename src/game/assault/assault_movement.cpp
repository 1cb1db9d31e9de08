#include "game/assault/assault_movement.h"

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/level/game_manager.h"
#include "ui/front/page_anim_handler.h"
#include "ui/level/fade_in_out.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
constexpr float kTopSpeed = 4.0f;       // units per second
constexpr float kAcceleration = 0.5f;  // units per second, per second
}  // namespace

void AssaultMovement::Awake() { _instance = this; }

void AssaultMovement::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void AssaultMovement::MovetoNextWavePos() {
    Take_Rotation();
    InvokeRepeating("MovetoPos", 0.1f, 0.0001f);
}

void AssaultMovement::Take_Rotation() {
    _cam = nullptr;
    if (!mg_CurrentPlayer || mg_CurrentPlayer->transform()->childCount() == 0) return;
    engine::Transform* controller = mg_CurrentPlayer->transform()->GetChild(0);
    if (controller->childCount() > 0) _cam = controller->GetChild(0)->gameObject();
}

void AssaultMovement::MovetoPos() {
    if (!GameManager::InPlay() || !mg_CurrentPlayer || !mt_MovetoPos) return;
    engine::Transform* rig = mg_CurrentPlayer->transform();
    const glm::vec3 target = mt_MovetoPos->position();
    _dist = glm::distance(rig->position(), target);
    if (_dist == 0.0f) {
        mb_Reached = true;
        CancelInvoke("MovetoPos");
        engine::Debug::Log("Reached TargetPos");
        InGameUIHandler* ui = InGameUIHandler::_instance;
        if (ui && ui->im_FadeObj) {
            if (auto* fade = ui->im_FadeObj->gameObject()->GetComponentInParent<FadeInOut>()) fade->StartCoroutine(fade->Call_Fade(0.1f));
        }
        if (auto* page = ui && ui->mg_PlayArea ? ui->mg_PlayArea->GetComponent<PageAnimHandler>() : nullptr) page->Invoke("Call_TweenIn", 0.25f);
        return;
    }
    if (_speed < kTopSpeed) _speed += kAcceleration * engine::Time::deltaTime;
    rig->SetLocalRotation(mt_MovetoPos->rotation());
    if (_cam) _cam->transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    const float step = _speed * engine::Time::deltaTime;
    const glm::vec3 to = target - rig->position();
    rig->SetPosition(_dist <= step ? target : rig->position() + to / _dist * step);
}

void AssaultMovement::Retry() { engine::SceneManager::LoadScene("Menu"); }

const engine::MethodTable& AssaultMovement::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AssaultMovement>("AssaultMovement")
                                                 .Add("MovetoNextWavePos", &AssaultMovement::MovetoNextWavePos)
                                                 .Add("MovetoPos", &AssaultMovement::MovetoPos);
    return table;
}
