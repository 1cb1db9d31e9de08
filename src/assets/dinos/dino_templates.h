// Object templates of the fourteen dinosaur species, registered under the species' names
// ("Raptor", "TRex", "Pteranodon", ...), which is what level data puts in `_sDinoName`, and the
// blood burst and blood projector templates they name.
//
// A dinosaur as built:
//   <Species>                 root: Animator ("AnimCount" 0-6), Skeleton, and a NavMeshAgent
//                             (walkers; disabled until the game enables it) or a PathMover (the flier)
//     Body                    first child: the SkinnedMeshRenderer (normal material)
//     Hips                    the bones; colliders on them, default layer:
//       ...BodyCollider*        capsules tagged "<prefix>_Body" ("PTera" for the flier)
//       ...HeadCollider         tagged "<prefix>_Head" ("PTera_Head")
//       ...<prefix>_Brain/_Heart/_Lungs   organs, inactive, tagged the same, drawn unlit
//       ...WK_<part>            weak points, inactive, tagged "WeakPoint"
//       ...BiteTrigger          trigger sphere at the jaws, layer 10, tagged "DinoBite"
//
// The game's behaviour component is attached by the hook given to RegisterDinoTemplates, called
// on every dinosaur built, inside the template's wake-up hold (nothing has woken yet).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/dinos/dino_kinds.h"
#include "engine/render/material.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class NavMeshAgent;
class PathMover;
class SkinnedMeshRenderer;
}  // namespace engine

namespace content {

inline constexpr const char* kBloodBurstTemplate = "Dino_BloodBurst";
inline constexpr const char* kBloodProjectorTemplate = "Dino_BloodProjector";
inline constexpr const char* kDinoBiteTag = "DinoBite";
inline constexpr const char* kWeakPointTag = "WeakPoint";

// What the hook gets: the parts of one built dinosaur and its species' figures. Pointers are to
// objects of that dinosaur's hierarchy (alive as long as it is).
struct DinoParts {
    const DinoSpecies* species = nullptr;
    engine::Animator* animator = nullptr;          // on the root
    engine::NavMeshAgent* agent = nullptr;         // walkers, disabled; null for the flier
    engine::PathMover* pathMover = nullptr;        // the flier; null for walkers
    engine::SkinnedMeshRenderer* skin = nullptr;   // on the root's first child
    engine::MaterialPtr normalMaterial;            // what the skin has when built
    engine::MaterialPtr xrayMaterial;              // see-through, for the X-ray view
    std::vector<engine::Collider*> bodyColliders;  // active, tagged "<prefix>_Body" / "PTera"
    engine::Collider* headCollider = nullptr;      // active, tagged "<prefix>_Head"
    engine::Collider* biteTrigger = nullptr;       // active trigger on layer 10
    engine::GameObject* brain = nullptr;           // inactive organ objects
    engine::GameObject* heart = nullptr;
    engine::GameObject* lungs = nullptr;
    std::vector<engine::GameObject*> weakPoints;   // inactive "WK_..." objects
    std::string bloodBurstTemplate = kBloodBurstTemplate;
    std::string bloodProjectorTemplate = kBloodProjectorTemplate;
    float health = 100.0f;
    float walkSpeed = 0.0f;    // units per second
    float runSpeed = 0.0f;
    float attackReach = 0.0f;  // path distance at which an attack begins
    DinoSoundSize sound = DinoSoundSize::Medium;
    bool flying = false;
};

using DinoBuiltHook = std::function<void(engine::GameObject* root, const DinoParts& parts)>;

// Registers every species' template and the two blood templates with the engine. Meshes, clips
// and materials are made once per species, on its first instantiation, and shared by all its
// dinosaurs. With `biteEvents` and a hook, the attack clips send "DamagetoPlayer" to the root at
// each bite, for the behaviour the hook attaches there; without a hook they send nothing.
void RegisterDinoTemplates(DinoBuiltHook onBuilt = {}, bool biteEvents = true);

// The parts of the dinosaur built last, whatever hook its templates were registered with: for the
// galleries, read right after Instantiate. Empty before the first build.
const DinoParts& LastBuiltDinoParts();

}  // namespace content
