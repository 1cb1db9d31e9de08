// Gallery shots of what the assault levels protect, each where and in the look its level has
// it: "protect_<level>_<name>", and the ranger fallen.
#include <cmath>
#include <string>

#include "scenes/gallery/gallery.h"
#include "assets/levels/level_defs.h"
#include "assets/levels/protected_models.h"
#include "scenes/levels/protected_objects.h"
#include "assets/world/world.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "game/state/static_variables.h"

namespace {

using content::ProtectedDef;

// Stands the main camera 9 units from the object across the ground, on the side it faces but 35
// degrees round from its yaw, so the shot shows front and flank together. At yaw 0 the offset is
// sin 35 * 9 = 5.2 in x and cos 35 * 9 = 7.4 in z.
void LookAtThing(const content::WorldGround& ground, glm::vec2 at, float yaw) {
    const glm::vec3 thing(at.x, ground.GroundHeight(at.x, at.y), at.y);
    const float a = glm::radians(yaw + 35.0f);
    const glm::vec3 eye = thing + glm::vec3(std::sin(a) * 9.0f, 0.0f, std::cos(a) * 9.0f);
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    // Height comes from the ground under the eye, not under the object, so on a slope the camera
    // keeps its 2.6 units of clearance.
    go->transform()->SetPosition({eye.x, ground.GroundHeight(eye.x, eye.z) + 2.6f, eye.z});
    go->transform()->LookAt(thing + glm::vec3(0, 1.1f, 0));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = 45.0f;
    camera->farClipPlane = 2500.0f;
}

// Positions here are flat map points: position.y is the world's z, and the height is read from the
// ground. The marker is returned so that the caller can reach the Animator of a dressed character.
engine::GameObject* Place(const content::WorldGround& ground, const ProtectedDef& def) {
    engine::GameObject* marker = engine::GameObject::Create(def.name);
    marker->transform()->SetPosition({def.position.x, ground.GroundHeight(def.position.x, def.position.y), def.position.y});
    marker->transform()->SetEulerAngles({0, def.yaw, 0});
    content::DressProtected(def, marker, nullptr, nullptr);
    return marker;
}

void AddShot(std::vector<GalleryShot>& out, const content::LevelDef& level, const ProtectedDef& def, bool fallen) {
    std::string name = "protect_" + std::to_string(level.level) + "_";
    // Spaces become underscores to keep the shot name in one piece: a "Red Tent" on level 3 would
    // give protect_3_Red_Tent.
    for (char c : def.name) name += c == ' ' ? '_' : c;
    if (fallen) name += "_fallen";
    const int number = level.level;
    // The shot is built later, so the lambda holds its own copies of the number and the def.
    out.push_back({name, [number, def, fallen] {
                       const bool snow = StaticVariables::SceneOfLevel(number) == content::kSnowSceneName;
                       content::WorldGround ground;
                       if (snow) {
                           ground = content::BuildSnow19Environment().ground;
                       } else {
                           content::Forest19Environment env = content::BuildForest19Environment();
                           const bool desert = StaticVariables::Contains(StaticVariables::_iDesertLevels, number);
                           const bool rain = StaticVariables::Contains(StaticVariables::_iRainyLevels, number);
                           // Desert is tested first, so a level in both lists gets the desert
                           // look.
                           content::ApplyForestLook(env, desert ? content::ForestLook::Desert : rain ? content::ForestLook::Rain : content::ForestLook::Clear);
                           ground = env.ground;
                       }
                       engine::GameObject* thing = Place(ground, def);
                       // The Animator is used without a null check, so only characters may be
                       // asked for fallen. These shots wait 90 frames instead of 30, which gives
                       // the death animation time to play.
                       if (fallen) thing->GetComponent<engine::Animator>()->SetInteger("Animval", content::kRangerDeathValue);
                       LookAtThing(ground, def.position, def.yaw);
                   },
                   fallen ? 90 : 30});
}

}  // namespace

void AddProtectedGalleryShots(std::vector<GalleryShot>& out) {
    for (const content::LevelDef& level : content::Levels())
        for (const ProtectedDef& def : level.protect) {
            AddShot(out, level, def, false);
            // Characters get two shots, standing and fallen; other kinds get the standing one
            // alone.
            if (def.kind == ProtectedDef::Kind::Character) AddShot(out, level, def, true);
        }
}
