/*
 * Steers the player's body in the fixed step and keeps the health. Awake makes a helper object
 * that FixedUpdate turns to the camera's yaw, so that joystick input becomes a direction on the
 * ground. While isenabled holds, that direction, jumps and gravity move the character controller,
 * and its speed drives the arms' animation and the footsteps. While mb_AutoMove holds, the end of
 * the step keeps animation and footsteps going from _walkspeed instead. Bites arrive separately
 * through ApplyDamagetoPlayer, which can be called by name.
 */
#include "game/assault/playercontroller.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "game/level/game_manager.h"
#include "game/state/static_variables.h"
#include "ui/level/in_game_ui_handler.h"
#include "ui/level/virtualjoystick.h"

namespace {
constexpr float kMoveScale = 5.0f;         // moveDirection x this is units per second
constexpr float kRunningSpeed = 2.0f;      // units per second
constexpr float kFootstepMinSpeed = 0.25f;  // units per second
constexpr float kStepLength = 3.0f;        // seconds between footsteps x walking speed
constexpr float kGlideTopWalk = 8.0f, kGlideWalkGain = 4.5f, kGlideMinWalk = 0.5f;
constexpr float kWalkDampStep = 1.0f, kGlideDampStep = 0.4f;
constexpr float kDeathToContinue = 1.0f;   // seconds

// A stick on the GameManager wins; the engine's own axes are read only while there is none.
float JoystickAxis(bool horizontal) {
    const Virtualjoystick* stick = GameManager::_instance ? GameManager::_instance->scr_Joystick : nullptr;
    if (stick) return horizontal ? stick->Horizontal() : stick->Vertical();
    return engine::Input::GetAxis(horizontal ? "Horizontal" : "Vertical");
}
}  // namespace

void playercontroller::Awake() {
    reference = engine::GameObject::Create(gameObject()->name + "_Reference")->transform();
    controller = GetComponent<engine::CharacterController>();
    _instance = this;
    _fCurrentHealth = _fMaxHealth;
    // Snow is tested first, so a level gets at most one of the two effects here.
    if (engine::SceneManager::GetActiveScene().name == "Snow_19") {
        if (!mg_Particles.empty()) engine::SetActive(mg_Particles[0], true);
    } else if (StaticVariables::Contains(StaticVariables::_iRainyLevels, StaticVariables::mi_CurrentLevel)) {
        if (mg_Particles.size() > 1) engine::SetActive(mg_Particles[1], true);
    }
}

void playercontroller::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    if (reference) engine::Destroy(reference->gameObject());
}

void playercontroller::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime;
    const float yaw = mycamera ? mycamera->eulerAngles().y : 0.0f;
    if (reference) {
        reference->SetEulerAngles({0.0f, yaw, 0.0f});
        forward = reference->forward();
    }
    // The forward vector turned a quarter about the vertical axis: (0, 0, 1) gives (1, 0, 0).
    right = {forward.z, 0.0f, -forward.x};

    hor = JoystickAxis(true);
    ver = JoystickAxis(false);
    targetDirection = hor * right + ver * forward;
    engine::Animator* arms = weaponRoot ? weaponRoot->gameObject()->GetComponent<engine::Animator>() : nullptr;

    if (isenabled && controller) {
        controller->SetEnabled(true);
        const glm::vec3 v = controller->velocity();
        const float m = glm::length(glm::vec2(v.x, v.z));
        // At a standstill m is 0 and this is infinite, but the joystick branch starts a footstep
        // only at 0.25 or faster, where the pause is at most 12 s.
        stepinterval = kStepLength / m;
        if (arms) {
            arms->SetBool("grounded", controller->isGrounded());
            arms->SetFloat("speed", m, dampTime, kWalkDampStep);
        }
        speed = 4.0f;
        if (controller->isGrounded()) {
            const bool jump = engine::Input::GetButton("Jump");
            // y passes through kMoveScale too: a jumpHeight of 2 starts at 10 units per second,
            // and a gravity of 20 uses it up in 0.1 s.
            if (jump) moveDirection.y = jumpHeight;
            if (arms) arms->SetBool("jump", jump);
            if (m >= kFootstepMinSpeed && myAudioSource && !myAudioSource->isPlaying() && engine::Time::time > nextstep) Footstep();
        } else {
            moveDirection.y -= gravity * dt;
        }
        moveDirection.x = targetDirection.x * speed;
        moveDirection.z = targetDirection.z * speed;
        running = false;
        if (controller->enabled()) controller->Move(moveDirection * kMoveScale * dt);
        // Running is the player's own stride: a fall, or a shove from a dinosaur the capsule is
        // pressed out of, moves the body but is no run (and must not stop the rifle).
        const glm::vec3 moved = controller->velocity();
        // Full deflection of one axis gives 4 x 5 = 20, so the limit of 2 is reached at a tenth of
        // it.
        const float stride = glm::length(glm::vec2(moveDirection.x, moveDirection.z)) * kMoveScale;
        if (stride > kRunningSpeed && glm::length(glm::vec2(moved.x, moved.z)) > kRunningSpeed) running = true;
    }

    // Off between steps unless a glide is on; the branch above switches it on again for its own
    // move.
    if (controller) controller->SetEnabled(mb_AutoMove);
    if (!mb_AutoMove) return;

    if (_walkspeed < kGlideTopWalk) _walkspeed += kGlideWalkGain * dt;
    if (arms) arms->SetFloat("speed", _walkspeed, dampTime, kGlideDampStep);
    if (_walkspeed >= kGlideMinWalk && myAudioSource && !myAudioSource->isPlaying() && engine::Time::time > nextstep) {
        stepinterval = kStepLength / _walkspeed;
        Footstep();
    }
}

void playercontroller::Footstep() {
    // Both callers have checked myAudioSource, which is used here without a test, and have set
    // stepinterval just before.
    nextstep = engine::Time::time + stepinterval;
    if (!footSounds.empty()) myAudioSource->SetClip(footSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(footSounds.size())))]);
    myAudioSource->pitch = 0.98f + 0.1f * engine::Random::value();
    myAudioSource->Play();
}

void playercontroller::ApplyDamagetoPlayer(int _val) {
    // Bites on a dead player stop here, so the death steps below are not repeated.
    if (_fCurrentHealth <= 0.0f) return;
    _fCurrentHealth -= static_cast<float>(_val);
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (ui) ui->Update_PlayerHealth(_fCurrentHealth);
    if (_fCurrentHealth > 0.0f) return;
    _fCurrentHealth = 0.0f;
    engine::Debug::Log("---- Player Died");
    if (ui) ui->Show_Scratch();
    if (engine::Camera* main = engine::Camera::main()) {
        if (auto* tint = main->GetComponent<engine::DamageTintEffect>()) tint->SetEnabled(true);
    }
    if (GameManager::_instance) GameManager::_instance->Invoke("Call_Resume", kDeathToContinue);
}

const engine::MethodTable& playercontroller::methods() const {
    // Built on the first call and shared by all instances; the string is the name callers must
    // use.
    static const engine::MethodTable table =
        engine::MethodTable::Of<playercontroller>("playercontroller").Add("ApplyDamagetoPlayer", &playercontroller::ApplyDamagetoPlayer);
    return table;
}
