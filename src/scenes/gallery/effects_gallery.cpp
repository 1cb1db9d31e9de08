// Gallery shots of the scene effects where the levels have them: rocks tumbling down the ridge
// in the desert and the snow, the generator's fan, the ranger's camp, and a dinosaur of the
// earlier behaviour going for a civilian.
#include <string>

#include "scenes/dinos/dino_behaviour_attach.h"
#include "scenes/gallery/gallery.h"
#include "assets/levels/level_defs.h"
#include "scenes/levels/falling_rocks.h"
#include "scenes/levels/protected_objects.h"
#include "scenes/levels/ranger_camp.h"
#include "assets/world/world.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "game/dinos/character_anim_selector.h"
#include "game/dinos/dino_behaviour_handler_old.h"
#include "assets/vocabulary.h"

namespace {

// Sees as far as 2500 units, except that objects on the kDistant layer are dropped beyond 70. The
// function has the same name as the component, so the type is written with its namespace.
void Camera(glm::vec3 eye, glm::vec3 target, float fieldOfView) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(eye);
    go->transform()->LookAt(target);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = fieldOfView;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 2500.0f;
    camera->layerCullDistances[layers::kDistant] = 70.0f;
}

// Takes the height from the ground at (x, z) and adds `above`, so callers give only plan
// coordinates and follow the terrain.
glm::vec3 On(const content::WorldGround& ground, float x, float z, float above = 0.0f) { return {x, ground.GroundHeight(x, z) + above, z}; }

// From the sniper post of level 1, down the ridge's front, as the first rock tumbles.
void RocksFromThePost(const content::WorldGround& ground) { Camera(On(ground, 0, -190, 1.8f), On(ground, -8, -130, 2.0f), 55.0f); }

// Gives the first object protected in that level, or null when the level is not listed or protects
// nothing, so callers must check. The pointer leads into the level table and is not owned by the
// caller.
const content::ProtectedDef* Protected(int level) {
    for (const content::LevelDef& l : content::Levels())
        if (l.level == level && !l.protect.empty()) return &l.protect.front();
    return nullptr;
}

engine::GameObject* PlaceProtected(const content::WorldGround& ground, const content::ProtectedDef& def) {
    engine::GameObject* marker = engine::GameObject::Create(def.name);
    // The definition's position is a point in plan, so its y is the world's z: (10, -120) stands
    // at x 10, z -120, at ground height.
    marker->transform()->SetPosition(On(ground, def.position.x, def.position.y));
    marker->transform()->SetEulerAngles({0, def.yaw, 0});
    content::DressProtected(def, marker, nullptr, nullptr);
    return marker;
}

// A camper yelling in the valley, a raptor of the earlier behaviour charging in at him.
void CivilianAttack() {
    // The environment comes first, since every position below is read off its ground.
    content::Forest19Environment env = content::BuildForest19Environment();
    content::ApplyForestLook(env, content::ForestLook::Clear);
    const glm::vec3 civilian = On(env.ground, 10, -120);
    engine::GameObject* person = engine::GameObject::Create("Civilian");
    person->transform()->SetPosition(civilian);
    person->transform()->SetEulerAngles({0, 20, 0});
    CharacterAnimSelector* selector = content::BuildCamper(person, 0);
    selector->yelling = selector->_changeState = true;

    engine::GameObject* goal = engine::GameObject::Create("CivilianGoal");
    // The goal lies 0.9 and 2.5 units from the civilian on the raptor's side, about 2.7 units
    // short of him. The raptor starts some 15 units from it.
    goal->transform()->SetPosition(On(env.ground, 10.9f, -117.5f));  // its jaws at him, coming from the north
    engine::GameObject* raptor = engine::Instantiate("Raptor", On(env.ground, 16, -103), engine::EulerToQuat({0, 200, 0}));
    // Without a raptor, or with one that carries no behaviour, this block is skipped and the
    // camper is still shown. The target is the goal's transform, so the goal object has to stay in
    // the scene during the charge.
    if (DinoBehaviourHandlerOld* dino = raptor ? content::UseEarlierDinoBehaviour(raptor) : nullptr) {
        dino->m_DinoBehaviour = DinoBehaviourHandlerOld::e_DinoBihaviour::AttacktoCivilian;
        dino->mb_RespondinStart = true;
        dino->mt_TargetPos = goal->transform();
    }
    Camera(civilian + glm::vec3(7.0f, 2.2f, 0.5f), civilian + glm::vec3(0.2f, 1.0f, 1.2f), 50.0f);
}

}  // namespace

void AddEffectsGalleryShots(std::vector<GalleryShot>& out) {
    // The 190 frames are a little over three seconds, which gives the rocks time to be on their
    // way down when the picture is taken. The snow shot below waits as long and uses the same
    // view.
    out.push_back({"effects_rocks_desert", [] {
                       content::Forest19Environment env = content::BuildForest19Environment();
                       content::AddDesertFallingRocks(env);
                       content::ApplyForestLook(env, content::ForestLook::Desert);
                       RocksFromThePost(env.ground);
                   },
                   190});
    out.push_back({"effects_rocks_snow", [] {
                       const content::Snow19Environment env = content::BuildSnow19Environment();
                       content::AddSnowFallingRocks(env);
                       RocksFromThePost(env.ground);
                   },
                   190});
    out.push_back({"effects_generator_fan", [] {
                       content::Forest19Environment env = content::BuildForest19Environment();
                       const content::ProtectedDef* def = Protected(18);
                       if (!def) return;
                       engine::GameObject* generator = PlaceProtected(env.ground, *def);
                       // These camera offsets are along the world's axes and do not turn with the
                       // definition's yaw, so a new yaw shows another side of the generator.
                       const glm::vec3 at = generator->transform()->position();
                       Camera(at + glm::vec3(2.2f, 3.0f, 3.2f), at + glm::vec3(0, 1.0f, 0.2f), 45.0f);
                   },
                   20});
    out.push_back({"effects_ranger_camp", [] {
                       const content::WorldGround ground = content::BuildSnow19Environment().ground;
                       const content::ProtectedDef* def = Protected(12);
                       if (!def) return;
                       // Here the camera points are in the ranger's own space, so the view turns
                       // with his yaw: the eye stays 13 units in front of him and 2.6 above his
                       // marker.
                       engine::GameObject* ranger = PlaceProtected(ground, *def);
                       // From the player's side: the ranger faces the player, the camp around him.
                       Camera(ranger->transform()->TransformPoint({0.0f, 2.6f, 13.0f}), ranger->transform()->TransformPoint({-0.5f, 0.9f, 1.5f}), 50.0f);
                   },
                   60});
    // At 150 frames the picture comes two and a half seconds into the charge.
    out.push_back({"effects_civilian_attack", CivilianAttack, 150});
}
