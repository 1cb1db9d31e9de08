// The assault rifle on the weapon object of an assault rig: automatic fire while the fire input
// is held, a clip refilled by fixed-time reloads, shell casings, hip and zoomed aim positions,
// the cameras' fields of view, and the clip count on the HUD ("20 / 20").
//
// The weapon's Animator carries the integer "AnimCount" (0 idle, 1 firing, 2 reloading, 3 clip
// going in); a shot is only possible at 0. Each shot is handed to the hit scan on `rayfirer`
// with the message "fire" and resolved at once.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
}  // namespace engine

class GenericShooter_Assault : public engine::Component {
public:
    static inline GenericShooter_Assault* myScript = nullptr;

    // [SECTION] set by the rig
    glm::vec3 normalposition{0.0f}, aimposition{0.0f};  // weapon, local
    float aimFOV = 45.0f;         // base of the zoomed field of view; the zoom button sets it
    float normalFOV = 65.0f;      // main camera at the hip
    float weaponnormalFOV = 32.0f, weaponaimFOV = 20.0f;
    float speed = 1.0f;           // weapon travel toward the hip, units per second (twice toward the aim)
    engine::Transform* player = nullptr;      // carries playercontroller
    engine::Transform* weaponRoot = nullptr;  // carries the arms' Animator
    bool twohanded = true;
    engine::AudioSource* myAudioSource = nullptr;    // ready, reload and empty sounds
    engine::AudioSource* fireAudioSource = nullptr;
    engine::AudioClipPtr emptySound, fireSound, readySound, reloadSound;
    int ammoToReload = 20;        // clip size
    int projectilecount = 1;      // rays per shot, handed to the hit scan at start
    float inaccuracy = 0.02f;     // spread handed to the hit scan at start
    float spreadNormal = 0.08f, spreadAim = 0.02f;
    std::string shell;            // casing template
    engine::Transform* shellPos = nullptr;
    float shellejectdelay = 0.0f;  // seconds after the shot
    int ammo = 200;               // reserve: only its sign matters, reloads never draw from it
    int currentammo = 20;         // rounds in the clip
    engine::Transform* muzzle = nullptr;     // its and its children's particle systems flash
    engine::Transform* clipShell = nullptr;  // the magazine, hidden for 1.5 s from a reload's start
    glm::vec3 retractPos{0.0f};
    engine::Camera* weaponcamera = nullptr;
    engine::Transform* rayfirer = nullptr;   // carries RayCastFire_Assault
    bool Is_Fire = false;          // fire input held
    bool Is_ReadyShoot = false;    // ready for the next shot; only OnShoot sets it, so the rig starts it true
    float DelayForShoot = 0.3f;    // seconds from a shot to the next ready state
    std::vector<engine::GameObject*> GunMesh;  // objects whose renderers hide in the zoom view
    bool Is_ZoomMode = false;      // zoom view requested (the zoom button; the mover clears it)
    float ZoomMiltiplier = 1.0f;   // read by the zoom button

    // [SECTION] state
    float nextField = 0.0f, weaponnextfield = 0.0f;  // target fields of view, degrees
    bool canaim = true;
    bool retract = false;
    bool canfire = true;
    bool isreloading = false;
    float audioTime = 0.0f;  // playback time of myAudioSource, sampled every frame

    // Seconds of the fixed reload timeline.
    static constexpr float kReloadBusy = 1.35f;     // no fire input, no aiming
    static constexpr float kClipHidden = 1.5f;
    static constexpr float kClipGoesIn = 0.75f;     // "AnimCount" 2 -> 3
    static constexpr float kClipSettles = 1.0f;     // "AnimCount" 3 -> 0
    static constexpr float kFireAnimation = 0.1f;   // "AnimCount" 1 -> 0

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The fire input; ignored while the rifle cannot fire or reloads.
    void CheckFire(bool Is_FireInput);
    void fire();
    void reload();
    void onstart();
    void OnShoot();
    void AnimExit();
    void ReloadClip();
    void doRetract();
    void doNormal();
    engine::Routine CamSwitching(bool Is_CamState, bool Is_ScopeState);

    // The zoom button's toggle: the zoom view on or off; turning it on sets the zoomed field of
    // view to 45 - 10 x ZoomMiltiplier.
    void ToggleZoom();

    int AnimCount() const;

    const engine::MethodTable& methods() const override;

private:
    engine::Routine setreload(float waitTime);
    engine::Routine deactivateShell(float waitTime);
    engine::Routine ejectshell(float waitTime);
    void SetAnimCount(int value);
    void ShowBulletCount() const;
    void MoveWeaponToward(glm::vec3 target, float maxStep);

    engine::Animator* animator_ = nullptr;  // "AnimCount", on this object
};
