// What both dinosaur components (DinoBehaviourHandler and the earlier DinoBehaviourHandlerOld)
// share: the shot names of a kill, the hit's blood, the X-ray skin and organ, the weak points,
// the fall of a killed flier and the mini-map marker's end.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {
struct RaycastHit;
}

namespace dino_extras {

// Turns the dinosaur a step toward looking at `target`: interpolation factor 2 x frame time.
void TurnToward(engine::Transform& dino, glm::vec3 target);

// "Head Shot", "Brain Shot", "Heart Shot", "Lung Shot", "Body Shot" for shot codes 0 to 4; null
// for any other code.
const char* ShotName(int shotCode);

struct HitBlood {
    engine::Ref<engine::GameObject> effect;     // the burst, left in the scene
    engine::Ref<engine::GameObject> projector;  // the decal projector, on the hit body part
};
// A burst of `burstTemplate` at the hit, turned from world up onto its normal, and a projector of
// `projectorTemplate` 7 units to the dinosaur's right of it, parented to the part hit and looking
// at the hit point; plays the blood splash.
HitBlood SpawnHitBlood(const engine::Transform& dino, const std::string& burstTemplate, const std::string& projectorTemplate,
                       const engine::RaycastHit& hit);

// Swaps the material of the skinned mesh on the dinosaur's child `child`; nothing when absent.
void SetSkinMaterial(const engine::Transform& dino, int child, const engine::MaterialPtr& material);

// The one organ a dinosaur shows, by priority brain, heart, lungs; null when none is chosen.
engine::GameObject* ChosenOrgan(bool brain, bool heart, bool lungs, engine::GameObject* mg_Brain, engine::GameObject* mg_Heart,
                                engine::GameObject* mg_Lungs);

// Every weak point off, then one at a uniformly random index on; nothing when there are none.
void ShowOneWeakPoint(const std::vector<engine::GameObject*>& points);

// A killed flier drops: its path mover and tweens stop, the camera's screen blood goes off, and a
// default rigid body lets physics take it down.
void FallFromFlight(engine::GameObject* dino);

// The marker switched off and its picture cleared; nothing for a null one.
void HideMiniMapMarker(engine::GameObject* marker);

}  // namespace dino_extras
