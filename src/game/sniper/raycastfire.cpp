/*
 * Casts two kinds of ray, each with its own hit record: one from the main camera every frame,
 * which feeds the crosshair label, and one or more from this object per shot. A shot ray's target
 * goes first to ShowBulletFire, which claims head and organ hits without applying damage;
 * BulletFired then hands the point to the rifle. ResolveOtherHit sees just the hits not claimed
 * and applies their effect in the same call. The shot's `hit` is a member because the slow bullet
 * still needs it after firebullet returns.
 */
#include "game/sniper/raycastfire.h"

#include <algorithm>
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "assets/dinos/dino_roster.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/game_manager.h"
#include "game/level/level_info.h"
#include "game/sniper/generic_shooter.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

// The tag is tried before the name, so a collider whose tag has a species label does not reach the
// organ tests. Those are case-sensitive substring matches: "Left_Lungs" gives "[Lungs]", while
// "lungs" gives the empty row, which clears the label.
AimLabelRow AimLabelOf(const std::string& tag, const std::string& name) {
    // Tags are distinct, so only the organ rows, which test names, depend on the order.
    if (const std::string_view label = content::SpeciesAimLabel(tag, &content::SpeciesName::sniperTags); !label.empty()) return {std::string(label), true};
    if (Has(name, "_Brain")) return {"[Brain]", true};
    if (Has(name, "Heart")) return {"[Heart]", true};
    if (Has(name, "Lungs")) return {"[Lungs]", true};
    return {"", false};
}

DinoBehaviourHandler* DinoOf(const engine::GameObject* go) { return go ? go->GetComponentInParent<DinoBehaviourHandler>() : nullptr; }

void raycastfire::Awake() { _instance = this; }

void raycastfire::OnDestroy() {
    // Another instance may have registered since; clearing only our own pointer leaves that one in
    // place.
    if (_instance == this) _instance = nullptr;
}

void raycastfire::Update() { UpdateAimLabel(); }

// [SECTION] aim label

void raycastfire::UpdateAimLabel() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    engine::Transform* eye = main->transform();
    if (!engine::Physics::Raycast(eye->position(), eye->forward(), Updatehit, kAimRange)) {
        label_.clear();
    } else if (engine::GameObject* target = Updatehit.gameObject()) {
        AimLabelRow row = AimLabelOf(target->tag, target->name);
        if (!row.isDino) {
            label_.clear();
        } else if (DinoBehaviourHandler* dino = DinoOf(target); dino && dino->mf_HealthVal > 0.0f) {
            label_ = row.label;
        }
        // Over a dead dinosaur the label keeps its previous text.
    }
    if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->DisplayName(label_);
}

// [SECTION] shots

void raycastfire::fire() {
    for (int i = 0; i < projectilecount; ++i) firebullet();
}

void raycastfire::firebullet() {
    engine::Transform* t = transform();
    const float r1 = engine::Random::Range(-inaccuracy, inaccuracy);
    const float r2 = engine::Random::Range(-inaccuracy, inaccuracy);
    // Each axis is offset separately: an inaccuracy of 0.02 moves the ray by up to 0.02 units up
    // and sideways per unit forward, about 1.1 degrees on either axis.
    const glm::vec3 direction = t->forward() + r1 * t->up() + r2 * t->right();
    // Counted and alarmed before the cast, so a miss does both; a shot of two projectiles adds
    // two.
    mi_ShotsFired += 1;
    GameManager* gm = GameManager::_instance;
    if (LevelInfo* level = gm && gm->scr_LevelInfo ? gm->scr_LevelInfo : LevelInfo::_instance) level->Make_AllDinoAlert();
    if (!engine::Physics::Raycast(t->position(), direction, hit, kShotRange)) return;
    engine::GameObject* target = hit.gameObject();
    if (!target) return;
    engine::Debug::Log("---- Ray Hit :::: " + target->tag);
    if (ShowBulletFire(hit)) {
        engine::Debug::Log("FIRE COLLIDER ::" + target->name);
        BulletFired(hit.point);
        return;
    }
    ResolveOtherHit(hit);
}

bool raycastfire::ShowBulletFire(const engine::RaycastHit& shot) {
    engine::GameObject* target = shot.gameObject();
    if (!target) return false;
    int* counter = nullptr;
    // "PTera_Head" is claimed here and so does not reach the "PTera" branch of ResolveOtherHit.
    // The else chain lets one ray raise at most one counter.
    if (Has(target->tag, "_Head")) counter = &mi_HeadShots;
    else if (Has(target->name, "_Brain")) counter = &mi_BrainShots;
    else if (Has(target->name, "Heart")) counter = &mi_HeartShots;
    else if (Has(target->name, "Lungs")) counter = &mi_LungShots;
    if (!counter) return false;
    if (DinoBehaviourHandler* dino = DinoOf(target)) dino->Make_Idle();
    *counter += 1;
    return true;
}

// Needs a hit that has an object, which firebullet checks first. The dinosaur may be null: damage
// is then skipped.
void raycastfire::ResolveOtherHit(const engine::RaycastHit& shot) {
    engine::GameObject* target = shot.gameObject();
    DinoBehaviourHandler* dino = DinoOf(target);
    const std::string& tag = target->tag;
    auto damage = [&](float value) {
        if (!dino) return;
        dino->Activate_BloodProjector(shot);
        dino->Apply_Damage(value, 4);
    };
    // The exact tag must come first: "Comp_Body" also contains "_Body" and would otherwise take
    // mf_DamgeVal, which the rig sets per gun.
    if (tag == "Comp_Body") {
        damage(kCompBodyDamage);
    } else if (Has(tag, "_Body")) {
        damage(mf_DamgeVal);
    } else if (Has(target->name, "WK_")) {
        damage(kWeakPointDamage);
        if (dino) {
            // The object outlives this call by kWeakPointLinger, so it has to leave the list by
            // hand before Set_Wkpt runs.
            std::erase(dino->mg_Wkpts, target);
            dino->Set_Wkpt();
        }
        engine::Destroy(target, kWeakPointLinger);
    } else if (Has(tag, "PTera")) {
        damage(kFlierDamage);
    } else if (tag == "Untagged" && !impactnormal.empty()) {
        const glm::quat onto(glm::vec3(0, 1, 0), glm::normalize(shot.normal));  // up axis along the normal
        if (engine::GameObject* hole = engine::Instantiate(impactnormal, shot.point, onto)) {
            hole->transform()->SetParent(target->transform());
            hole->name = "BulletShot";
        }
    }
}

void raycastfire::BulletFired(glm::vec3 posToMove) {
    if (genericShooter* rifle = genericShooter::myScript) rifle->CreateBullet(posToMove);
}

const engine::MethodTable& raycastfire::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<raycastfire>("raycastfire").Add("fire", &raycastfire::fire);
    return table;
}
