/*
 * Works with two different rays. Update casts one from the main camera each frame and turns the
 * object it meets into the HUD label. fire, which can be called by name, casts projectilecount
 * rays from this object; firebullet scatters each one, alerts the level, then sorts the hit by the
 * target's tag and name into damage, blood, a counter or a bullet hole. The dinosaur is looked up
 * from the object that was hit, and its own code decides whether the damage kills.
 */
#include "game/assault/ray_cast_fire_assault.h"

#include <array>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "assets/dinos/dino_roster.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/assault/assault_movement.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

void RayCastFire_Assault::Awake() { myScript = this; }

void RayCastFire_Assault::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

std::string RayCastFire_Assault::AimLabel(const engine::GameObject& target) {
    const std::string& tag = target.tag;
    // The tag is tried first; objects without a species label fall through to the organ names.
    if (const std::string_view label = content::SpeciesAimLabel(tag, &content::SpeciesName::assaultTags); !label.empty()) return std::string(label);
    if (Has(target.name, "_Brain")) return "[Brain]";
    if (Has(target.name, "Heart")) return "[Heart]";
    if (Has(target.name, "Lungs")) return "[Lungs]";
    return "";
}

void RayCastFire_Assault::Update() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    engine::Transform* eye = main->transform();
    if (!engine::Physics::Raycast(eye->position(), eye->forward(), Updatehit, kAimRange)) {
        label_.clear();
    } else if (engine::GameObject* target = Updatehit.gameObject()) {
        std::string label = AimLabel(*target);
        if (label.empty()) {
            label_.clear();
        } else {
            // A dead dinosaur keeps whatever the label said before.
            const auto* dino = target->GetComponentInParent<DinoBehaviourHandler>();
            if (dino && dino->mf_HealthVal > 0.0f) label_ = std::move(label);
        }
    }
    if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->DisplayName(label_);
}

void RayCastFire_Assault::fire() {
    for (int i = 0; i < projectilecount; ++i) firebullet();
}

void RayCastFire_Assault::firebullet() {
    engine::Transform* own = transform();
    // Each ray gets its own two offsets: with an inaccuracy of 0.02 it lands up to 2 units off in
    // height and sideways after 100 units forward.
    const glm::vec3 direction = own->forward() + engine::Random::Range(-inaccuracy, inaccuracy) * own->up() +
                                engine::Random::Range(-inaccuracy, inaccuracy) * own->right();
    // Shots fired on the way to the next position do not wake the level.
    if (AssaultMovement::_instance && AssaultMovement::_instance->mb_Reached && GameManager::_instance && GameManager::_instance->scr_LevelInfo) {
        // Done before the cast, so a shot that misses wakes the dinosaurs too.
        GameManager::_instance->scr_LevelInfo->Make_AllDinoAlert();
    }
    if (!engine::Physics::Raycast(own->position(), direction, hit, kShotRange)) return;
    engine::GameObject* target = hit.gameObject();
    if (!target) return;
    const std::string& tag = target->tag;
    const std::string& name = target->name;
    DinoBehaviourHandler* dino = target->GetComponentInParent<DinoBehaviourHandler>();
    auto blood = [&] {
        if (dino) dino->Activate_BloodProjector(hit);
    };
    // The shot code tells the dinosaur which part was hit: 0 head, 1 brain, 2 heart, 3 lungs, 4
    // body or flier.
    auto damage = [&](float value, int shot) {
        if (dino) dino->Apply_Damage(value, shot);
    };

    // Must come before the "_Body" test, which "Comp_Body" also matches; there the hit would take
    // the default 20 health instead of 50.
    if (tag == "Comp_Body") {
        blood();
        damage(kCompyBodyDamage, 4);
    } else if (Has(tag, "_Body")) {
        damage(mf_DamgeVal, 4);
        blood();
    } else if (Has(tag, "_Head")) {
        // Counted before the damage, because a kill runs the level's target check inside
        // Apply_Damage.
        mi_HeadShots += 1;
        damage(kVitalDamage, 0);
        blood();
    } else if (Has(tag, "PTera")) {
        blood();
        damage(mf_DamgeVal, 4);
    } else if (Has(name, "_Brain")) {
        mi_BrainShots += 1;
        damage(kVitalDamage, 1);
        blood();
    } else if (Has(name, "Heart")) {
        mi_HeartShots += 1;
        damage(kVitalDamage, 2);
        blood();
    } else if (Has(name, "Lungs")) {
        mi_LungShots += 1;
        damage(kVitalDamage, 3);
        blood();
    } else if (tag == "Untagged" && !impactnormal.empty()) {
        // Turns the template's up axis, the normal of its XZ plane, onto the surface normal, so
        // the decal lies flat on what was hit.
        const glm::quat alongNormal(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(hit.normal));
        if (engine::GameObject* hole = engine::Instantiate(impactnormal, hit.point, alongNormal)) {
            hole->transform()->SetParent(target->transform());
            hole->name = "BulletShot";
        }
    }
}

const engine::MethodTable& RayCastFire_Assault::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<RayCastFire_Assault>("RayCastFire_Assault").Add("fire", &RayCastFire_Assault::fire);
    return table;
}
