/*
 * Puts a behaviour component on a dinosaur's root object and fills it from the dinosaur's parts.
 * AttachDinoBehaviour adds the current handler, with its map marker and its voices.
 * UseEarlierDinoBehaviour can then swap that handler for the old one, carrying the values across,
 * so it needs a root that already has the current handler.
 */
#include "scenes/dinos/dino_behaviour_attach.h"

#include "assets/sounds/sound_bank.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/dinos/dino_behaviour_handler_old.h"
#include "ui/level/mini_map.h"

namespace content {

namespace {

// The template values both behaviour components carry under the same names.
template <class Handler>
void CopyTemplateValues(const DinoBehaviourHandler& from, Handler& to) {
    // Handler only needs members of the same names. A value left out of this list keeps the
    // target's own default after a swap, so a new shared field needs a line here as well as in
    // AttachDinoBehaviour.
    to.Is_FlyingDino = from.Is_FlyingDino;
    to.mf_HealthVal = from.mf_HealthVal;
    to.mf_WalkSpeed = from.mf_WalkSpeed;
    to.mf_RunSpeed = from.mf_RunSpeed;
    to.mf_DistoAttack = from.mf_DistoAttack;
    to.BloodPart = from.BloodPart;
    to.obj_HitBloodProjector = from.obj_HitBloodProjector;
    to.mat_Normal = from.mat_Normal;
    to.mat_Transparancy = from.mat_Transparancy;
    to.mg_Brain = from.mg_Brain;
    to.mg_Heart = from.mg_Heart;
    to.mg_Lungs = from.mg_Lungs;
    to.mg_Wkpts = from.mg_Wkpts;
    to.mg_MiniMapMarker = from.mg_MiniMapMarker;
    to.attackVoice = from.attackVoice;
    to.deathVoice = from.deathVoice;
}

}  // namespace

DinoBehaviourHandlerOld* UseEarlierDinoBehaviour(engine::GameObject* root) {
    auto* current = root->GetComponent<DinoBehaviourHandler>();
    // Without a current handler there is nothing to copy, so the root is left as it was and the
    // caller gets null.
    if (!current) return nullptr;
    auto* earlier = root->AddComponent<DinoBehaviourHandlerOld>();
    // Must come before the current handler is destroyed, since it reads from it. The marker is
    // handed over too, so the old handler uses the existing one and no second marker is made.
    CopyTemplateValues(*current, *earlier);
    // The swapped dinosaur is left without a navigation agent; a root that has none skips this.
    if (auto* agent = root->GetComponent<engine::NavMeshAgent>()) engine::Destroy(agent);
    engine::Destroy(current);
    return earlier;
}

void AttachDinoBehaviour(engine::GameObject* root, const DinoParts& parts) {
    auto* dino = root->AddComponent<DinoBehaviourHandler>();
    dino->Is_FlyingDino = parts.flying;
    dino->mf_HealthVal = parts.health;
    dino->mf_WalkSpeed = parts.walkSpeed;
    dino->mf_RunSpeed = parts.runSpeed;
    dino->mf_DistoAttack = parts.attackReach;
    dino->BloodPart = parts.bloodBurstTemplate;
    dino->obj_HitBloodProjector = parts.bloodProjectorTemplate;
    dino->mat_Normal = parts.normalMaterial;
    dino->mat_Transparancy = parts.xrayMaterial;
    dino->mg_Brain = parts.brain;
    dino->mg_Heart = parts.heart;
    dino->mg_Lungs = parts.lungs;
    dino->mg_Wkpts = parts.weakPoints;
    // The HUD's radar shows a marker per living dinosaur; it follows this object.
    dino->mg_MiniMapMarker = engine::GameObject::Create("MiniMapMarker", root->transform());
    dino->mg_MiniMapMarker->AddComponent<MiniMapMarker>();
    // Indexed by the numeric value of parts.sound, so the order here must match that enum's, and a
    // fourth value would need a fourth name.
    static const char* kSize[] = {"small", "medium", "large"};
    const std::string size = kSize[static_cast<int>(parts.sound)];
    // The size completes the clip's name: "large" gives "dino_attack_large" and
    // "dino_death_large", the same clips the sound manager's shared dinosaur sources start with.
    dino->attackVoice = SoundBank::Get("dino_attack_" + size);
    dino->deathVoice = SoundBank::Get("dino_death_" + size);
}

}  // namespace content
