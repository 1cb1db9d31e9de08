#include "scenes/dinos/dino_behaviour_attach.h"

#include "assets/sounds/sound_bank.h"
#include "engine/core/game_object.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "ui/level/mini_map.h"

namespace content {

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
    static const char* kSize[] = {"small", "medium", "large"};
    const std::string size = kSize[static_cast<int>(parts.sound)];
    dino->attackVoice = SoundBank::Get("dino_attack_" + size);
    dino->deathVoice = SoundBank::Get("dino_death_" + size);
}

}  // namespace content
