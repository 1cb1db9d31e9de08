// The sniper rifle on the rig's weapon object: turns the fire input into shots, counts the clip
// and the reserve, reloads with a resumable reload animation, ejects casings, moves the weapon
// between its hip and aim positions, switches between the open view and the scope view, eases
// the main and weapon cameras toward their fields of view, and launches the slow bullet with the
// follow camera for a head or organ hit.
//
// The weapon object also carries the clip player (engine::Animation) with the fire, reload and
// ready clips, and a weaponSway. Angles are degrees, distances scene units, times seconds of game
// time. Every field but the state flags is scene data; see sniper_rig.h for how a rig sets them.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animation;
class AudioSource;
class Camera;
}  // namespace engine

class genericShooter : public engine::Component {
public:
    static inline genericShooter* myScript = nullptr;

    // [SECTION] scene data
    glm::vec3 normalposition{0.0f};  // weapon's local position in the open view
    glm::vec3 aimposition{0.0f};     // and in the scope view
    float aimFOV = 45.0f;            // main camera in the scope view; the zoom slider rewrites it
    float normalFOV = 65.0f;
    float weaponnormalFOV = 32.0f;
    float weaponaimFOV = 20.0f;
    float speed = 1.0f;                      // weapon travel toward its position, units per second
    engine::Transform* player = nullptr;     // the player object; its speed decides `running`
    engine::Transform* weaponRoot = nullptr;  // carries the arms' animation controller (optional)
    bool twohanded = true;
    engine::AudioSource* myAudioSource = nullptr;    // ready, reload and empty sounds
    engine::AudioSource* fireAudioSource = nullptr;  // fire sound
    engine::AudioClipPtr emptySound, fireSound, readySound, reloadSound;
    int ammoToReload = 20;  // clip size; lowered when the reserve cannot fill a clip
    int projectilecount = 1;
    float inaccuracy = 0.02f;  // handed to the ray fire by onstart(), and only then
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    std::string fireAnim, reloadAnim, readyAnim;  // clip names on the clip player
    float fireAnimSpeed = 1.1f;
    std::string shell;  // template of the ejected casing
    engine::Transform* shellPos = nullptr;
    float shellejectdelay = 0.0f;
    int ammo = 200;        // rounds in the reserve
    int currentammo = 20;  // rounds in the clip
    engine::Transform* muzzle = nullptr;     // its and its children's particle systems flash per shot
    engine::Transform* clipShell = nullptr;  // the clip model, hidden for the first half of a reload
    glm::vec3 retractPos{0.0f};
    engine::Camera* weaponcamera = nullptr;
    engine::Transform* rayfirer = nullptr;  // carries the raycastfire
    bool Is_Fire = false;        // fire input held
    bool Is_ReadyShoot = false;  // only OnShoot sets it: a rig starts it true for the first shot
    float DelayForShoot = 1.0f;
    engine::GameObject* Hands = nullptr;  // carries the hands' skinned renderer
    std::vector<engine::GameObject*> GunMesh;
    float ZoomMiltiplier = 2.0f;  // read by the zoom slider
    std::string Bullet;           // template of the slow bullet (carries BulletControl)
    engine::Transform* BulletPosition = nullptr;  // the bullet starts here, under its parent
    std::vector<engine::Transform*> CameraPosition;  // start poses of the follow camera [Limit: >= 1]
    bool isRightplace = false;  // the follow camera started from a pose other than the first

    // [SECTION] state, changed only by code
    float nextField = 0.0f;        // target field of view of the main camera
    float weaponnextfield = 0.0f;  // of the weapon camera
    bool canaim = true;
    bool retract = false;
    bool canfire = true;
    bool canreload = false;
    bool isreloading = false;
    float frame = 0.0f;      // normalized time of the reload clip, sampled every frame
    float audioTime = 0.0f;  // playback time of myAudioSource, sampled every frame
    bool isBulletMoving = false;
    engine::Ref<engine::GameObject> obj_BullettoFollow;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // [SECTION] operations
    // The fire button's pressed state, through GameManager::CheckFire; ignored while the rifle
    // cannot fire or reloads.
    void CheckFire(bool Is_FireInput);
    void fire();
    void OnShoot();
    // Launches the slow bullet toward `posToMove` and parks the follow camera at a start pose.
    void CreateBullet(glm::vec3 posToMove);
    void SetToMoveCamera();
    void doRetract();
    void doNormal();
    void reload();
    void onstart();

    // The player moves faster than 2 units per second (a running player cannot fire).
    bool running() const { return running_; }

    // [SECTION] timed routines
    engine::Routine CamSwitching(bool Is_CamState, bool Is_ScopeState);
    engine::Routine setreload(float waitTime);
    engine::Routine deactivateShell(float waitTime);
    engine::Routine ejectshell(float waitTime);

    const engine::MethodTable& methods() const override;

private:
    void SampleRunning();
    void ChooseView();
    void CheckAmmunition();
    bool FireReady() const;

    engine::Animation* clips_ = nullptr;
    glm::vec3 lastPlayerPosition_{0.0f};
    bool havePlayerPosition_ = false;
    bool running_ = false;
};
