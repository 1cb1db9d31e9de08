/*
 * Free functions that keep no state between calls: each works on the transform, object or pointers
 * handed to it, and the caller stores whatever comes back. TurnToward is scaled by frame time and
 * so belongs in a per-frame update, while the others are single actions for a hit, a death or a
 * change of display. Components a dinosaur may lack are looked up first and skipped when absent.
 */
#include "game/dinos/dino_extras.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/path_mover.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/state/sound_play.h"

namespace dino_extras {

void TurnToward(engine::Transform& dino, glm::vec3 target) {
    const glm::vec3 to = target - dino.position();
    // A target at the dinosaur's own position gives no direction, and normalizing a zero vector
    // would spoil the rotation. The limit is on the squared length, so it means 0.0001 units.
    if (glm::dot(to, to) < 1e-8f) return;
    const glm::quat look = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
    // A 0.02 s frame gives 0.04, closing 4% of the remaining angle, so the turn slows as it nears
    // the target. The clamp keeps frames longer than 0.5 s from turning past it.
    const float t = std::clamp(2.0f * engine::Time::deltaTime, 0.0f, 1.0f);
    dino.SetRotation(glm::slerp(dino.rotation(), look, t));
}

const char* ShotName(int shotCode) {
    // The order is the shot code itself, and Apply_Damage tests codes 0 and 4 directly, so entries
    // must not be moved.
    static const char* const kNames[] = {"Head Shot", "Brain Shot", "Heart Shot", "Lung Shot", "Body Shot"};
    return shotCode >= 0 && shotCode < 5 ? kNames[shotCode] : nullptr;
}

HitBlood SpawnHitBlood(const engine::Transform& dino, const std::string& burstTemplate, const std::string& projectorTemplate,
                       const engine::RaycastHit& hit) {
    const glm::quat onto(glm::vec3(0, 1, 0), glm::normalize(hit.normal));  // world up onto the normal
    HitBlood blood{engine::Instantiate(burstTemplate, hit.point, onto), engine::Instantiate(projectorTemplate, hit.point)};
    if (blood.projector) {
        engine::Transform* projector = blood.projector->transform();
        // Falls back to the hit point when no burst could be made, so the projector is still
        // placed.
        const glm::vec3 from = blood.effect ? blood.effect->transform()->position() : hit.point;
        projector->SetPosition(from + 7.0f * dino.right());
        // Parented so that the decal moves with the body part.
        if (engine::Transform* part = hit.transform()) projector->SetParent(part);
        projector->LookAt(hit.point);
    }
    PlaySound(&Sound_Manager::Sound_BloodSplit);
    return blood;
}

void SetSkinMaterial(const engine::Transform& dino, int child, const engine::MaterialPtr& material) {
    if (dino.childCount() <= child) return;
    if (auto* skin = dino.GetChild(child)->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) skin->material = material;
}

engine::GameObject* ChosenOrgan(bool brain, bool heart, bool lungs, engine::GameObject* mg_Brain, engine::GameObject* mg_Heart,
                                engine::GameObject* mg_Lungs) {
    return brain ? mg_Brain : heart ? mg_Heart : lungs ? mg_Lungs : nullptr;
}

void ShowOneWeakPoint(const std::vector<engine::GameObject*>& points) {
    if (points.empty()) return;
    // All go off first, so a point shown by an earlier call does not stay on beside the new one.
    for (engine::GameObject* w : points) engine::SetActive(w, false);
    engine::SetActive(points[engine::Random::Range(0, static_cast<int>(points.size()))], true);
}

void FallFromFlight(engine::GameObject* dino) {
    // The path mover and the tweens both drive the object's position, so they are stopped before
    // the rigid body is added; otherwise they would work against the fall.
    auto* mover = dino->GetComponent<engine::PathMover>();
    if (mover) mover->StopMoving();
    if (engine::Tween::IsTweening(dino)) engine::Tween::Cancel(dino);
    if (mover) mover->SetEnabled(false);
    engine::SetMainCameraEffect<engine::ScreenBloodEffect>(false);
    // An existing body is kept, with its settings, rather than joined by a second one.
    if (!dino->GetComponent<engine::Rigidbody>()) dino->AddComponent<engine::Rigidbody>();
}

void HideMiniMapMarker(engine::GameObject* marker) {
    if (!marker) return;
    marker->SetActive(false);
    if (auto* picture = marker->GetComponent<engine::Image>()) picture->sprite = nullptr;
}

}  // namespace dino_extras
