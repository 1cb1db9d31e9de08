/*
 * Runs the rifle: each Update eases the views, works out whether a shot is allowed, picks hip or
 * scope view, reloads an empty clip and then fires if asked. fire() takes Is_ReadyShoot away and a
 * delayed OnShoot gives it back, unless CreateBullet cancels that call for a slow bullet.
 * CreateBullet then places the follow camera and starts the flight, and SetToMoveCamera turns the
 * creep into a chase. The flags canreload, isreloading and isBulletMoving link these parts, so a
 * change to one usually affects aiming, reloading and firing together.
 */
#include "game/sniper/generic_shooter.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/sniper/bullet_control.h"
#include "game/sniper/camera_smooth_follow.h"
#include "game/sniper/raycastfire.h"
#include "game/sniper/weapon_sway.h"
#include "game/sniper/zoom_slider.h"
#include "game/state/field_of_view_easing.h"
#include "game/state/sound_play.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
constexpr float kRunningSpeed = 2.0f;       // units per second above which the player runs
constexpr float kRetractSpeed = 5.0f;       // units per second
constexpr float kCamSwitchDelay = 0.05f;    // seconds the view follows the rifle's state behind
constexpr float kLaunchSpeed = 3.0f;        // bullet speed target while it creeps out
constexpr float kChaseSpeed = 60.0f;        // and once the follow camera chases it
constexpr float kCreepSeconds = 0.75f;
constexpr float kBulletCameraFOV = 15.0f;
const glm::vec3 kShellForce{20.0f, 80.0f, 0.0f};   // in the casing's own axes
const glm::vec3 kShellTorque{35.0f, 45.0f, 0.0f};

}  // namespace

// [SECTION] lifecycle

void genericShooter::Awake() {
    myScript = this;
    clips_ = GetComponent<engine::Animation>();
}

void genericShooter::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void genericShooter::Start() {
    if (clips_) clips_->Stop();
    onstart();
}

void genericShooter::onstart() {
    if (myAudioSource) myAudioSource->Stop();
    if (fireAudioSource) fireAudioSource->Stop();
    retract = false;
    if (weaponRoot) {
        if (auto* arms = weaponRoot->gameObject()->GetComponent<engine::Animator>()) arms->SetBool("twohanded", twohanded);
    }
    if (raycastfire* rays = rayfirer ? rayfirer->gameObject()->GetComponent<raycastfire>() : nullptr) {
        rays->inaccuracy = inaccuracy;
        rays->projectilecount = projectilecount;
    }
    // This has to come before reload(), which refuses to start while a clip plays.
    if (clips_) clips_->Stop();
    if (isreloading) {
        reload();  // a reload cut short resumes from where it had got
        return;
    }
    if (clipShell) clipShell->gameObject()->SetActive(true);
    if (myAudioSource && readySound) {
        myAudioSource->SetClip(readySound);
        myAudioSource->loop = false;
        myAudioSource->volume = 1.0f;
        myAudioSource->Play();
    }
    if (clips_ && !readyAnim.empty()) clips_->Play(readyAnim);
    canfire = true;
}

void genericShooter::Update() {
    const float dt = engine::Time::deltaTime;
    // The progress of the reload's sound and clip is sampled every frame. onstart() stops both but
    // leaves these two fields, and reload() uses them to pick up where it was.
    audioTime = myAudioSource ? myAudioSource->time() : 0.0f;
    engine::AnimationState* reloadState = clips_ && !reloadAnim.empty() ? clips_->State(reloadAnim) : nullptr;
    frame = reloadState ? reloadState->normalizedTime() : 0.0f;

    // Eases toward the targets that ChooseView set in the previous Update, since it runs further
    // down.
    EaseFieldsOfView(nextField, weaponcamera, weaponnextfield, dt);

    SampleRunning();
    // Rebuilt from scratch each frame; the steps below can only clear it, so they must stay after
    // this line and before the fire key is read.
    canfire = !running_;
    if (retract) {
        canfire = false;
        transform()->SetLocalPosition(engine::mathf::MoveTowards(transform()->localPosition(), retractPos, kRetractSpeed * dt));
    }
    ChooseView();
    CheckAmmunition();

    if (engine::Input::GetKeyDown(engine::KeyCode::F) && canfire && !isreloading && FireReady()) fire();
    // If the key has just fired, Is_ReadyShoot is already false, so a held trigger cannot add a
    // second shot in the same frame.
    if (Is_Fire && FireReady()) fire();
}

void genericShooter::SampleRunning() {
    if (!player) {
        running_ = false;
        return;
    }
    glm::vec3 now = player->position();
    const float dt = engine::Time::deltaTime;
    // Speed comes from the change of position: 0.05 units in 0.02 s is 2.5 units per second, which
    // counts as running. The first sample has nothing to compare with and a zero time step cannot
    // be divided by, so both count as standing.
    running_ = havePlayerPosition_ && dt > 0.0f && glm::length(now - lastPlayerPosition_) / dt > kRunningSpeed;
    lastPlayerPosition_ = now;
    havePlayerPosition_ = true;
}

void genericShooter::ChooseView() {
    const float dt = engine::Time::deltaTime;
    ZoomSlider* zoom = ZoomSlider::myScript;
    const bool scopeWanted = zoom && zoom->Value() >= 1.0f;
    weaponSway* sway = GetComponent<weaponSway>();
    // canreload stays set from the moment a reload is due until setreload ends, so the scope is
    // left for the whole of that time, even before the reload clip starts.
    if (scopeWanted && !canreload && canaim) {
        inaccuracy = spreadAim;
        if (sway) sway->doaim = true;
        transform()->SetLocalPosition(engine::mathf::MoveTowards(transform()->localPosition(), aimposition, speed * dt));
        // While a slow bullet flies, and on until the follow camera gives the view back, the rifle
        // shows and the scope hides: the scope's overlay would cover the hit and the widening view.
        const CameraSmoothFollow* follow = CameraSmoothFollow::_instance;
        const bool bulletView = isBulletMoving || (follow && follow->isCameraMovement);
        // Started every frame; each run waits and then applies the state it was given, so the
        // shown view trails the choice by kCamSwitchDelay.
        StartCoroutine(CamSwitching(bulletView, !bulletView));
        weaponnextfield = weaponaimFOV;
        nextField = aimFOV;
    } else {
        inaccuracy = spreadNormal;
        if (sway) sway->doaim = false;
        transform()->SetLocalPosition(engine::mathf::MoveTowards(transform()->localPosition(), normalposition, speed * dt));
        StartCoroutine(CamSwitching(true, false));
        weaponnextfield = weaponnormalFOV;
        nextField = normalFOV;
    }
}

void genericShooter::CheckAmmunition() {
    if (currentammo > 0) return;
    if (ammo <= 0) {
        canfire = false;
        canreload = false;
        if (engine::Input::GetButtonDown("Fire1") && myAudioSource && emptySound) myAudioSource->PlayOneShot(emptySound);
        else canreload = true;
    } else if (!isBulletMoving) {
        // Tried again each frame while the clip is empty, because reload() turns the call down
        // until the fire clip has finished. A slow bullet in flight holds it back as well.
        reload();
    }
}

// An empty clip never fires: a shot at 0 would leave the clip below zero after the reload.
bool genericShooter::FireReady() const { return Is_ReadyShoot && currentammo > 0; }

// [SECTION] shots

void genericShooter::CheckFire(bool Is_FireInput) {
    if (canfire && !isreloading) Is_Fire = Is_FireInput;
}

void genericShooter::fire() {
    Is_ReadyShoot = false;
    // Scheduled before the rays are sent out, so a CreateBullet call that results from the shot
    // finds it pending and can cancel it. Scheduled afterwards, it would make the rifle ready in
    // mid flight.
    Invoke("OnShoot", DelayForShoot);
    if (muzzle) {
        for (engine::ParticleSystem* flash : muzzle->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) flash->Emit(1);
    }
    if (rayfirer) rayfirer->gameObject()->SendMessage("fire", {}, engine::SendMessageOptions::DontRequireReceiver);
    if (fireAudioSource && fireSound) {
        fireAudioSource->pitch = 0.98f + 0.1f * engine::Random::value();
        fireAudioSource->SetClip(fireSound);
        fireAudioSource->Play();
    }
    if (clips_ && !fireAnim.empty()) {
        if (engine::AnimationState* state = clips_->State(fireAnim)) state->SetSpeed(fireAnimSpeed);
        clips_->Play(fireAnim);
    }
    currentammo -= 1;
    StartCoroutine(ejectshell(shellejectdelay));
    if (currentammo <= 0) {
        // Must be set before reload(), which returns at once without it. If the fire clip is
        // playing, this call does nothing and CheckAmmunition starts the reload later.
        canreload = true;
        // A trigger still held does not go on firing after the reload; it has to be pressed again
        // through CheckFire.
        Is_Fire = false;
        reload();
        engine::Debug::Log("Reloading Here");
    }
}

void genericShooter::OnShoot() {
    Is_ReadyShoot = true;
    // Lets CheckAmmunition reload again and, once the follow camera is off too, lets the scope
    // return.
    isBulletMoving = false;
}

// [SECTION] reload

void genericShooter::reload() {
    if ((clips_ && clips_->isPlaying()) || !canreload) return;
    engine::AnimationState* state = clips_ && !reloadAnim.empty() ? clips_->State(reloadAnim) : nullptr;
    const float length = state ? state->length() : 0.0f;
    // The part already played is taken off both waits. With a 2 s clip stopped at frame 0.25,
    // offset is 0.5: the reload ends after 1.5 s and the shell shows again after 0.5 s, halfway
    // through the clip. Without a clip the length is 0 and the reload has no waiting time.
    const float offset = length * frame;
    StartCoroutine(setreload(length - offset));
    StartCoroutine(deactivateShell(0.5f * length - offset));
    if (myAudioSource && reloadSound) {
        myAudioSource->SetClip(reloadSound);
        myAudioSource->loop = false;
        myAudioSource->volume = 1.0f;
        myAudioSource->SetTime(audioTime);
        myAudioSource->Play();
    }
    if (state) {
        state->SetTime(offset);
        clips_->Play(reloadAnim);
    }
    // The rounds move when the reload starts, not when it ends; isreloading is what holds back the
    // fire key meanwhile. The minimum keeps the reserve from going negative: with 5 wanted and 3
    // left, 3 move and ammo becomes 0.
    ammoToReload = std::min(ammoToReload, ammo);
    ammo -= ammoToReload;
    currentammo += ammoToReload;
}

engine::Routine genericShooter::setreload(float waitTime) {
    isreloading = true;
    canaim = false;
    co_await engine::WaitForSeconds(waitTime);
    isreloading = false;
    canaim = true;
    // Cleared last: while it is set, a reload interrupted by doRetract can be started again by
    // onstart().
    canreload = false;
}

engine::Routine genericShooter::deactivateShell(float waitTime) {
    if (!clipShell) co_return;
    clipShell->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds(waitTime);
    if (clipShell) clipShell->gameObject()->SetActive(true);
}

engine::Routine genericShooter::ejectshell(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    if (shell.empty() || !shellPos) co_return;
    // The position is read after the wait, so the casing leaves from where the rifle is now, not
    // from where it was at the shot.
    engine::GameObject* casing = engine::Instantiate(shell, shellPos->position(), shellPos->rotation());
    if (auto* body = casing ? casing->GetComponent<engine::Rigidbody>() : nullptr) {
        body->AddRelativeForce(kShellForce);
        body->AddRelativeTorque(kShellTorque);
    }
}

// [SECTION] views

engine::Routine genericShooter::CamSwitching(bool Is_CamState, bool Is_ScopeState) {
    co_await engine::WaitForSeconds(kCamSwitchDelay);
    for (engine::GameObject* part : GunMesh) {
        // Only the renderers are switched; the objects stay active, so their other components are
        // not disabled with them.
        if (auto* r = part ? part->GetComponent<engine::Renderer>() : nullptr) r->SetEnabled(Is_CamState);
    }
    if (InGameUIHandler* ui = InGameUIHandler::_instance) engine::SetActive(ui->mg_Scope, Is_ScopeState);
    if (auto* r = Hands ? Hands->GetComponent<engine::Renderer>() : nullptr) r->SetEnabled(Is_CamState);
}

// Only raises a flag: Update pulls the rifle back and blocks canfire each frame until doNormal()
// lowers it.
void genericShooter::doRetract() { retract = true; }

void genericShooter::doNormal() {
    retract = false;
    // Readies the rifle again as at the start, or resumes the reload that was under way.
    onstart();
}

// [SECTION] the slow bullet

void genericShooter::CreateBullet(glm::vec3 posToMove) {
    engine::GameObject* bullet =
        BulletPosition ? engine::Instantiate(Bullet, BulletPosition->position(), glm::quat(1, 0, 0, 0)) : nullptr;
    if (!bullet) {
        // The rifle stays usable: the shot's delayed "OnShoot" still makes it ready.
        engine::Debug::LogError("genericShooter: '" + gameObject()->name + "' made no bullet (template '" + Bullet + "', BulletPosition " +
                                (BulletPosition ? "set" : "missing") + ")");
        return;
    }
    // Set only once a bullet exists; otherwise a failed creation would hold back reloading and the
    // scope until OnShoot.
    isBulletMoving = true;
    if (auto* control = bullet->GetComponent<BulletControl>()) {
        // Filled in before SetActive below, so an OnEnable that it triggers already finds the hit
        // point and launch speed.
        control->_posToMove = posToMove;
        control->isMoveBullet = true;
        control->_speed = kLaunchSpeed;
    }
    // While it creeps out, the bullet shares the barrel's parent and so follows the rifle's
    // motion; SetToMoveCamera detaches it.
    bullet->transform()->SetParent(BulletPosition->parent());
    bullet->SetActive(true);
    CancelInvoke("OnShoot");
    const int k = engine::Random::Range(0, static_cast<int>(CameraPosition.size()));
    // Has to be set before SetCameraMovementStatus, which reads it to choose the chase's starting
    // side. Pose 0 starts at -0.25 and swings toward +0.25; the other poses go the opposite way.
    isRightplace = k != 0;
    CameraSmoothFollow* follow = CameraSmoothFollow::_instance;
    // The bounds test covers an empty list, where index 0 does not exist. An unset entry leaves
    // the camera where it stands.
    if (follow && k < static_cast<int>(CameraPosition.size()) && CameraPosition[k]) {
        // The pose comes before SetCameraMovementStatus, which takes the camera's present position
        // as the start of its chase and of its collision sweeps.
        follow->transform()->SetPositionAndRotation(CameraPosition[k]->position(), CameraPosition[k]->rotation());
        if (engine::Camera* cam = follow->GetComponent<engine::Camera>()) cam->fieldOfView = kBulletCameraFOV;
    }
    obj_BullettoFollow = bullet;
    if (follow) follow->SetCameraMovementStatus(true, bullet->transform(), CameraSmoothFollow::eCameraMode::MoveCamera);
    PlayAlone(&Sound_Manager::Sound_BulletMove);
    Invoke("SetToMoveCamera", kCreepSeconds);
}

void genericShooter::SetToMoveCamera() {
    engine::GameObject* bullet = obj_BullettoFollow.get();
    // The reference is looked up again because the bullet may have gone during the creep; the
    // camera then keeps its mode.
    if (!bullet) return;
    bullet->transform()->SetParent(nullptr);
    if (auto* control = bullet->GetComponent<BulletControl>()) control->_speed = kChaseSpeed;
    if (CameraSmoothFollow* follow = CameraSmoothFollow::_instance) {
        // The second call switches to the chase, puts its gain back to kChaseGainStart and starts
        // it from the camera's present position, so the view does not jump.
        follow->SetCameraMovementStatus(true, bullet->transform(), CameraSmoothFollow::eCameraMode::CP3);
    }
}

const engine::MethodTable& genericShooter::methods() const {
    // Invoke and CancelInvoke find methods by these strings, so renaming one means changing its
    // entry here and the calls in fire() and CreateBullet() together.
    static const engine::MethodTable table = engine::MethodTable::Of<genericShooter>("genericShooter")
                                                 .Add("OnShoot", &genericShooter::OnShoot)
                                                 .Add("SetToMoveCamera", &genericShooter::SetToMoveCamera)
                                                 .Add("doRetract", &genericShooter::doRetract)
                                                 .Add("doNormal", &genericShooter::doNormal);
    return table;
}
