// The assault rifle's hit scan, on the rig's ray object: each frame it names what the crosshair
// rests on; each shot casts one ray per projectile from its own position along its forward
// axis, wakes the level once the player stands at the wave position, and applies damage, blood
// and the shot counters at once, or leaves a bullet hole on untagged scenery.
//
// Colliders are read by the hit convention: tags "<prefix>_Body" / "<prefix>_Head" and "PTera"
// (the flier), organ objects named with "_Brain", "Heart" or "Lungs", untagged scenery.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/physics/physics.h"

class RayCastFire_Assault : public engine::Component {
public:
    static inline RayCastFire_Assault* myScript = nullptr;

    static constexpr float kAimRange = 1000.0f;  // scene units, the aim label's ray
    static constexpr float kShotRange = 500.0f;  // scene units, a shot's ray
    static constexpr float kVitalDamage = 100.0f;  // head and organ hits
    static constexpr float kCompyBodyDamage = 50.0f;

    int projectilecount = 1;     // rays per shot; the rifle sets it at its start
    float inaccuracy = 0.1f;     // up to this times the up and right axes is added to a ray; the rifle sets it
    std::string impactnormal;    // bullet-hole template: a decal in its XZ plane
    float mf_DamgeVal = 20.0f;   // body and flier hits
    engine::RaycastHit hit;      // the last shot ray's hit
    engine::RaycastHit Updatehit;  // the aim label ray's hit
    int mi_HeadShots = 0, mi_LungShots = 0, mi_BrainShots = 0, mi_HeartShots = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void fire();
    void firebullet();

    // The aim label of a hit object (by its tag and name), "" for anything else.
    static std::string AimLabel(const engine::GameObject& target);

    const engine::MethodTable& methods() const override;

private:
    std::string label_;  // the label on the HUD
};
