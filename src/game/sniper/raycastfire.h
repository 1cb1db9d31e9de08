// The sniper's ray fire, on the rifle's `rayfirer` object (which must look where the main camera
// looks). Each frame it names what the crosshair rests on (the aim label on the HUD). Each shot
// casts a ray with spread, alarms the level, and sorts the hit: a head or organ hit freezes the
// dinosaur, counts the shot and launches the slow bullet through the rifle; a body, weak-point or
// flier hit is damaged at once; untagged scenery takes a bullet hole.
//
// Hits are told apart by the collider's tag and object name: tags "<Species>_Body" /
// "<Species>_Head", "PTera" / "PTera_Head"; organ names holding "_Brain", "Heart" or "Lungs";
// weak-point names holding "WK_"; scenery "Untagged". Every tagged, organ and weak-point collider
// lies inside a dinosaur whose root carries DinoBehaviourHandler.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/physics/physics.h"

class DinoBehaviourHandler;

class raycastfire : public engine::Component {
public:
    static inline raycastfire* _instance = nullptr;

    static constexpr float kAimRange = 1000.0f;   // scene units
    static constexpr float kShotRange = 500.0f;
    static constexpr float kCompBodyDamage = 50.0f;
    static constexpr float kWeakPointDamage = 30.0f;
    static constexpr float kFlierDamage = 30.0f;
    static constexpr float kWeakPointLinger = 0.2f;  // seconds before a broken weak point goes

    int projectilecount = 1;    // rays per shot; the rifle sets it at its start
    float inaccuracy = 0.1f;    // spread; the rifle sets it at its start
    std::string impactnormal;   // template of the bullet hole; empty: no holes
    float mf_DamgeVal = 50.0f;  // damage of a body hit
    engine::RaycastHit hit;        // the last shot ray's hit; the bullet resolves against it
    engine::RaycastHit Updatehit;  // the aim label ray's hit
    int mi_HeadShots = 0, mi_LungShots = 0, mi_BrainShots = 0, mi_HeartShots = 0;
    int mi_ShotsFired = 0;  // rays fired, hit or miss: the level's stars weigh the vital ones against them

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void fire();
    void firebullet();
    // True for a head or organ hit: the dinosaur freezes and the shot is counted.
    bool ShowBulletFire(const engine::RaycastHit& hit);
    void BulletFired(glm::vec3 posToMove);

    // The label the crosshair shows now ("" for nothing).
    const std::string& aimLabel() const { return label_; }

    const engine::MethodTable& methods() const override;

private:
    void UpdateAimLabel();
    void ResolveOtherHit(const engine::RaycastHit& shot);

    std::string label_;
};

// The aim label of a hit object by its tag and name; "" when no row matches. `isDino` is false
// only for the empty row, which shows whether or not a dinosaur is alive.
struct AimLabelRow {
    std::string label;
    bool isDino = false;
};
AimLabelRow AimLabelOf(const std::string& tag, const std::string& name);

// The dinosaur whose hierarchy holds `go` (its nearest parent with DinoBehaviourHandler).
DinoBehaviourHandler* DinoOf(const engine::GameObject* go);
