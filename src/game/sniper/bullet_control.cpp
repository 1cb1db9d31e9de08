/*
 * Flies the sniper's bullet to _posToMove and delivers its hit. FixedUpdate advances the simulated
 * position and LateUpdate places the bullet where it is to be seen. Arrival or a trigger contact
 * leads to OnHitWithAI, which ends the flight and applies the damage, and DestroyAfterDelay later
 * releases the camera and the object. shown_ must hold the last position set here, because any
 * difference from it counts as outside motion.
 */
#include "game/sniper/bullet_control.h"

#include <algorithm>

#include "assets/dinos/dino_blood.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/sniper/camera_smooth_follow.h"
#include "game/sniper/generic_shooter.h"
#include "game/sniper/raycastfire.h"
#include "game/state/sound_play.h"
#include "ui/level/fade_in_out.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

void BulletControl::OnEnable() { engine::SetActive(mg_BldParticle, false); }

// [SECTION] flight

// A parent (the rig, while the bullet creeps out under it) or a teleport moved the bullet since
// it was last placed: the simulation moves with it.
void BulletControl::TakeOutsideMotion() {
    // On the first call shown_ means nothing yet, so the flight starts from the present position.
    // After that only the difference is added: last placed at x = 4 and found at x = 6, the flight
    // shifts by 2.
    if (!flying_) {
        flight_.Reset(transform()->position());
        flying_ = true;
    } else {
        flight_.Shift(transform()->position() - shown_);
    }
}

void BulletControl::FixedUpdate() {
    if (!isMoveBullet) return;
    TakeOutsideMotion();
    const float step = engine::Time::fixedDeltaTime;
    // Closes a fraction of the gap to _speed equal to the step: with a step of 0.02 and a target
    // of 100, the speed goes 0, 2, 3.96. The clamp keeps a long step from overshooting.
    _OriginalMovementSpeed += (_speed - _OriginalMovementSpeed) * std::clamp(step, 0.0f, 1.0f);
    // The trail is laid by distance: the slow creep out of the muzzle would pile it into a puff.
    if (auto* trail = mg_Particle ? mg_Particle->GetComponent<engine::ParticleSystem>() : nullptr) {
        trail->rateOverTime = kTrailPerUnit * _OriginalMovementSpeed;
    }
    glm::vec3 at = flight_.current;
    const glm::vec3 to = _posToMove - at;
    // The length test avoids normalizing a zero vector, which would turn the position into NaN.
    if (glm::dot(to, to) > 1e-12f) at += glm::normalize(to) * step * _OriginalMovementSpeed;
    flight_.Step(at);
    transform()->SetPosition(at);  // physics and the follow camera see the simulated pose
    shown_ = at;
    if (glm::distance(at, _posToMove) > 1e-4f) transform()->LookAt(_posToMove);
    // Arrival by distance has no collider of its own, so it uses the one stored by the aiming ray.
    // Without a raycastfire the hit still plays out, but with no dinosaur to damage.
    if (glm::distance(at, _posToMove) < kArrivalDistance && !onHit) {
        raycastfire* rays = raycastfire::_instance;
        OnHitWithAI(rays ? rays->hit.collider.get() : nullptr);
    }
}

void BulletControl::Update() {
    if (isMoveBullet && _bulletMesh) _bulletMesh->Rotate({0.0f, kSpinRate * engine::Time::deltaTime, 0.0f}, engine::Space::Self);
}

void BulletControl::LateUpdate() {
    // Before the first FixedUpdate the flight has no start position, so there is nothing to show
    // yet. Outside motion is taken in before Shown is read; otherwise a move of the rig would be
    // overwritten.
    if (!isMoveBullet || !flying_) return;
    TakeOutsideMotion();
    shown_ = flight_.Shown();
    transform()->SetPosition(shown_);
}

void BulletControl::OnTriggerEnter(engine::Collider* other) {
    if (!onHit) OnHitWithAI(other);
}

// [SECTION] arrival

void BulletControl::OnHitWithAI(engine::Collider* _col) {
    if (onHit) return;
    // Set before anything else, since arrival and a trigger contact can both report the same hit
    // and damage must be applied once.
    onHit = true;
    engine::Debug::Log("-- Bullet Destroyed--");
    isMoveBullet = false;
    engine::Time::timeScale = 1.0f;
    // It stays where it was last shown, so the camera watching it does not jerk.
    if (auto* own = GetComponent<engine::Renderer>()) own->SetEnabled(false);
    // Only the visible parts are switched off. The object must live on for the camera to watch its
    // transform and for the Invoke below to run.
    if (_bulletMesh) _bulletMesh->gameObject()->SetActive(false);
    if (CameraSmoothFollow* follow = CameraSmoothFollow::_instance) {
        follow->SetCameraMovementStatus(true, transform(), CameraSmoothFollow::eCameraMode::MoveCamera);
    }
    OnHitTarget(_col);
    if (InGameUIHandler* ui = InGameUIHandler::_instance; ui && ui->im_FadeObj) {
        if (auto* fade = ui->im_FadeObj->gameObject()->GetComponentInParent<FadeInOut>()) fade->StartCoroutine(fade->Call_Fade(kFadeDelay));
    }
    Invoke("DestroyAfterDelay", kViewBackDelay);
}

void BulletControl::OnHitTarget(engine::Collider* _obj) {
    if (CameraSmoothFollow* follow = CameraSmoothFollow::_instance) follow->ChangeFOV();
    engine::SetActive(mg_BldParticle, true);
    engine::SetActive(mg_Particle, false);
    if (DinoBehaviourHandler* dino = _obj ? DinoOf(_obj->gameObject()) : nullptr) {
        // Make_Idle froze it while the bullet flew.
        if (auto* animator = _obj->gameObject()->GetComponentInParent<engine::Animator>()) animator->SetEnabled(true);
        // The tag is searched for each part, so a tag ending in "_Heart" deals 100 with code 2. A
        // tag with none of the four deals no damage here but still leaves a splatter.
        const std::string& tag = _obj->gameObject()->tag;
        if (Has(tag, "_Head")) dino->Apply_Damage(101.0f, 0);
        if (Has(tag, "_Brain")) dino->Apply_Damage(100.0f, 1);
        if (Has(tag, "_Heart")) dino->Apply_Damage(100.0f, 2);
        if (Has(tag, "_Lungs")) dino->Apply_Damage(100.0f, 3);
        content::SplatterBelow(transform()->position(), kSplatterSize, kSplatterReach, dino->gameObject());
    }
    engine::Debug::Log("On Hit");
    PlaySound(&Sound_Manager::Sound_BloodSplit);
    // The rifle is told after every hit, whether or not a dinosaur was struck.
    if (genericShooter* rifle = genericShooter::myScript) rifle->OnShoot();
}

void BulletControl::DestroyAfterDelay() {
    // The camera is given a null target before the bullet is destroyed, so it is not left
    // following an object about to go.
    if (CameraSmoothFollow* follow = CameraSmoothFollow::_instance) {
        follow->SetCameraMovementStatus(false, nullptr, CameraSmoothFollow::eCameraMode::CP3);
    }
    engine::Destroy(gameObject(), kLinger);
}

const engine::MethodTable& BulletControl::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<BulletControl>("BulletControl").Add("DestroyAfterDelay", &BulletControl::DestroyAfterDelay);
    return table;
}
