/*
 * Runs the assault rifle: aiming, firing, reloading and the sounds and views that go with them.
 * Update decides each frame whether firing is allowed and eases the weapon and fields of view,
 * then calls fire() or reload(). The animator's "AnimCount" doubles as the firing lock: 0 is
 * ready, 1 a shot, 2 and 3 the two stages of a reload, and timed calls bring it back to 0. Because
 * those calls and some routines go by name, a restarted reload must first cancel the pending ones.
 */
#include "game/assault/generic_shooter_assault.h"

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
#include "engine/ui/text.h"
#include "game/assault/playercontroller.h"
#include "game/assault/ray_cast_fire_assault.h"
#include "game/sniper/weapon_sway.h"
#include "game/state/field_of_view_easing.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
constexpr float kCamSwitchDelay = 0.05f;      // seconds the view follows the rifle's state behind
constexpr float kRetractSpeed = 5.0f;         // units per second
constexpr float kZoomFovBase = 45.0f, kZoomPerMultiplier = 10.0f;
constexpr float kZoomFovMargin = 5.0f;        // the zoom view's field of view is aimFOV + 5
const glm::vec3 kShellForce{20.0f, 80.0f, 0.0f}, kShellTorque{35.0f, 45.0f, 0.0f};  // casing's own axes

void PlayFrom(engine::AudioSource* source, const engine::AudioClipPtr& clip, float time) {
    if (!source || !source->isActiveAndEnabled()) return;
    source->Stop();
    source->SetClip(clip);
    source->loop = false;
    source->volume = 1.0f;
    // The position is set after the clip, since it refers to a place within that clip.
    source->SetTime(time);
    source->Play();
}

void StopSource(engine::AudioSource* source) {
    if (source) source->Stop();
}
}  // namespace

void GenericShooter_Assault::Awake() {
    myScript = this;
    animator_ = GetComponent<engine::Animator>();
}

void GenericShooter_Assault::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void GenericShooter_Assault::Start() {
    ShowBulletCount();
    SetAnimCount(0);
    onstart();
}

void GenericShooter_Assault::onstart() {
    StopSource(myAudioSource);
    StopSource(fireAudioSource);
    retract = false;
    if (auto* arms = weaponRoot ? weaponRoot->gameObject()->GetComponent<engine::Animator>() : nullptr) arms->SetBool("twohanded", twohanded);
    if (auto* rays = rayfirer ? rayfirer->gameObject()->GetComponent<RayCastFire_Assault>() : nullptr) {
        rays->inaccuracy = inaccuracy;
        rays->projectilecount = projectilecount;
    }
    SetAnimCount(0);
    // A reload cut short by a retract is run again with its full timers, while its sound picks up
    // at audioTime.
    if (isreloading) {
        reload();
        return;
    }
    if (clipShell) clipShell->gameObject()->SetActive(true);
    PlayFrom(myAudioSource, readySound, 0.0f);
    canfire = true;
}

void GenericShooter_Assault::Update() {
    const float dt = engine::Time::deltaTime;
    // Noted every frame because onstart() stops the source before reload() needs the position.
    audioTime = myAudioSource ? myAudioSource->time() : 0.0f;

    EaseFieldsOfView(nextField, weaponcamera, weaponnextfield, dt);

    const playercontroller* body = player ? player->gameObject()->GetComponent<playercontroller>() : nullptr;
    // Set afresh each frame; the steps below can only lower it, so this line has to come before
    // them.
    canfire = !(body && body->running);

    if (retract) {
        canfire = false;
        MoveWeaponToward(retractPos, kRetractSpeed * dt);
    }

    weaponSway* sway = GetComponent<weaponSway>();
    // canaim is false during a reload, which brings the rifle back to the hip. Is_ZoomMode is left
    // alone, so the aim returns by itself afterwards.
    if (Is_ZoomMode && canaim) {
        inaccuracy = spreadAim;
        if (sway) sway->doaim = true;
        MoveWeaponToward(aimposition, 2.0f * speed * dt);
        // Started every frame, so the meshes and pointer follow the aiming state 0.05 s late.
        StartCoroutine(CamSwitching(false, false));
        weaponnextfield = weaponaimFOV;
        nextField = aimFOV + kZoomFovMargin;
    } else {
        inaccuracy = spreadNormal;
        if (sway) sway->doaim = false;
        MoveWeaponToward(normalposition, speed * dt);
        StartCoroutine(CamSwitching(true, false));
        weaponnextfield = weaponnormalFOV;
        nextField = normalFOV;
    }

    if (currentammo <= 0) {
        // ammo only decides whether a reload is possible; reload() takes nothing from it.
        if (ammo <= 0) {
            canfire = false;
            if (engine::Input::GetButtonDown("Fire1") && myAudioSource && emptySound) myAudioSource->PlayOneShot(emptySound);
        } else {
            reload();
        }
    }

    if (engine::Input::GetKey(engine::KeyCode::F) && canfire && !isreloading) fire();
    if (Is_Fire && Is_ReadyShoot) fire();
}

void GenericShooter_Assault::CheckFire(bool Is_FireInput) {
    // Update reads the stored input every frame, so one call with true keeps the rifle firing
    // until a later call or an emptied clip clears it.
    if (canfire && !isreloading) Is_Fire = Is_FireInput;
}

void GenericShooter_Assault::fire() {
    // Covers both a running shot and a reload. With an animator, held fire therefore repeats at
    // the longer of DelayForShoot and the fire animation.
    if (AnimCount() != 0) return;
    Is_ReadyShoot = false;
    Invoke("OnShoot", DelayForShoot);
    if (muzzle) {
        for (engine::ParticleSystem* flash : muzzle->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) flash->Emit(1);
    }
    if (rayfirer) rayfirer->gameObject()->SendMessage("fire", {}, engine::SendMessageOptions::DontRequireReceiver);
    if (fireAudioSource && fireAudioSource->isActiveAndEnabled()) {
        // A random value of 0.5 gives a pitch of 1.03; the small variation keeps repeated shots
        // from sounding identical.
        fireAudioSource->pitch = 0.98f + 0.1f * engine::Random::value();
        fireAudioSource->Stop();
        fireAudioSource->SetClip(fireSound);
        fireAudioSource->Play();
    }
    SetAnimCount(1);
    currentammo -= 1;
    ShowBulletCount();
    StartCoroutine(ejectshell(shellejectdelay));
    if (currentammo <= 0) {
        // Firing by the held flag does not carry over the reload; CheckFire has to set it again
        // once the reload is over.
        Is_Fire = false;
        reload();
        engine::Debug::Log("Reloading Here");
    } else {
        // Scheduled only when rounds remain: after the last one, the reload's own chain returns
        // the animator to 0.
        Invoke("AnimExit", kFireAnimation);
    }
}

void GenericShooter_Assault::reload() {
    // A timer left from an earlier reload would end isreloading, or show the clip again, too early
    // in the new one.
    StopCoroutine("setreload");
    StopCoroutine("deactivateShell");
    StartCoroutine("setreload", kReloadBusy);
    StartCoroutine("deactivateShell", kClipHidden);
    PlayFrom(myAudioSource, reloadSound, audioTime);
    SetAnimCount(2);
    CancelInvoke("ReloadClip");
    // The last shot's or last reload's pending AnimExit would set 0 in the middle of this reload
    // and open the firing lock.
    CancelInvoke("AnimExit");
    Invoke("ReloadClip", kClipGoesIn);
    // Refilled at once rather than when the clip goes in; otherwise Update would find the clip
    // empty on the next frame and start the reload over.
    currentammo = ammoToReload;
    ShowBulletCount();
}

void GenericShooter_Assault::OnShoot() { Is_ReadyShoot = true; }

void GenericShooter_Assault::AnimExit() { SetAnimCount(0); }

void GenericShooter_Assault::ReloadClip() {
    SetAnimCount(3);
    Invoke("AnimExit", kClipSettles);
}

void GenericShooter_Assault::doRetract() { retract = true; }

void GenericShooter_Assault::doNormal() {
    retract = false;
    onstart();
}

void GenericShooter_Assault::ToggleZoom() {
    Is_ZoomMode = !Is_ZoomMode;
    // A multiplier of 1 gives 45 - 10 = 35, and Update adds the margin for a view of 40; a
    // multiplier of 2 gives 25 and 30.
    if (Is_ZoomMode) aimFOV = kZoomFovBase - kZoomPerMultiplier * ZoomMiltiplier;
}

int GenericShooter_Assault::AnimCount() const { return animator_ ? animator_->GetInteger("AnimCount") : 0; }

// [SECTION] timed routines

engine::Routine GenericShooter_Assault::CamSwitching(bool Is_CamState, bool) {
    co_await engine::WaitForSeconds(kCamSwitchDelay);
    for (engine::GameObject* part : GunMesh) {
        if (auto* renderer = part ? part->GetComponent<engine::Renderer>() : nullptr) renderer->SetEnabled(Is_CamState);
    }
    if (InGameUIHandler* ui = InGameUIHandler::_instance) engine::SetActive(ui->mg_AssaultPointer, Is_CamState);
}

engine::Routine GenericShooter_Assault::setreload(float waitTime) {
    isreloading = true;
    canaim = false;
    co_await engine::WaitForSeconds(waitTime);
    isreloading = false;
    canaim = true;
}

engine::Routine GenericShooter_Assault::deactivateShell(float waitTime) {
    if (clipShell) clipShell->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds(waitTime);
    if (clipShell) clipShell->gameObject()->SetActive(true);
}

engine::Routine GenericShooter_Assault::ejectshell(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    // Checked after the wait, and the position is read then too, so the casing appears where the
    // rifle is at that moment.
    if (shell.empty() || !shellPos) co_return;
    engine::GameObject* casing = engine::Instantiate(shell, shellPos->position(), shellPos->rotation());
    if (auto* body = casing ? casing->GetComponent<engine::Rigidbody>() : nullptr) {
        body->AddRelativeForce(kShellForce);
        body->AddRelativeTorque(kShellTorque);
    }
}

// [SECTION] helpers

void GenericShooter_Assault::SetAnimCount(int value) {
    if (animator_) animator_->SetInteger("AnimCount", value);
}

void GenericShooter_Assault::ShowBulletCount() const {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    // The second number is the clip size, not the reserve: with ammoToReload at 20, the first shot
    // from a full clip shows "19 / 20".
    if (ui && ui->Text_BulletCount) ui->Text_BulletCount->text = std::to_string(currentammo) + " / " + std::to_string(ammoToReload);
}

void GenericShooter_Assault::MoveWeaponToward(glm::vec3 target, float maxStep) {
    // MoveTowards stops at the target, so calling this every frame is harmless. At speed 1 and
    // 0.02 s frames, 0.5 units to the hip take 25 frames; aiming moves twice as fast.
    transform()->SetLocalPosition(engine::mathf::MoveTowards(transform()->localPosition(), target, maxStep));
}

const engine::MethodTable& GenericShooter_Assault::methods() const {
    // Every name this class passes to Invoke or to StartCoroutine as a string has to be listed.
    // CamSwitching and ejectshell are started by direct call and need no entry.
    static const engine::MethodTable table = engine::MethodTable::Of<GenericShooter_Assault>("GenericShooter_Assault")
                                                 .Add("OnShoot", &GenericShooter_Assault::OnShoot)
                                                 .Add("AnimExit", &GenericShooter_Assault::AnimExit)
                                                 .Add("ReloadClip", &GenericShooter_Assault::ReloadClip)
                                                 .Add("doRetract", &GenericShooter_Assault::doRetract)
                                                 .Add("doNormal", &GenericShooter_Assault::doNormal)
                                                 .Add("setreload", &GenericShooter_Assault::setreload)
                                                 .Add("deactivateShell", &GenericShooter_Assault::deactivateShell);
    return table;
}
