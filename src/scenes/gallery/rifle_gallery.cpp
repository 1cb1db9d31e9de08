// The rifles' gallery shots: each of the thirty from its right side on a neutral backdrop, a few
// first-person views through the rig's weapon camera over a meadow, and the fire and reload
// animations caught part-way.
#include <cstdio>
#include <string>
#include <vector>

#include "scenes/gallery/gallery.h"
#include "scenes/gallery/outdoor_light.h"
#include "assets/guns/rifle_anims.h"
#include "assets/guns/rifle_design.h"
#include "assets/guns/rifle_model.h"
#include "assets/guns/rifle_rig.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

using content::GunType;

// Plays a rig's animation for the shot: a clip from the first frame, or "AnimCount" values at
// given frames, and flashes the muzzle on one frame.
class RigPoser : public Component {
public:
    // The sniper shots fill clips and clip, the assault shots animator and animCounts. Whatever
    // stays unset is skipped in Update.
    Animation* clips = nullptr;
    std::string clip;
    Animator* animator = nullptr;
    std::vector<std::pair<int, int>> animCounts;  // (frame, value)
    Transform* muzzle = nullptr;
    // Frames count from 0, so -1 never matches and means no flash.
    int flashFrame = -1;

    void Update() override {
        if (frame_ == 0 && clips && !clip.empty()) clips->Play(clip);
        // Frames are compared for equality, so each pair is applied once, on its own frame. {{0,
        // 2}, {45, 3}} sets 2 on the first update and 3 on the forty-sixth.
        for (auto [at, value] : animCounts)
            if (at == frame_ && animator) animator->SetInteger("AnimCount", value);
        if (frame_ == flashFrame && muzzle)
            for (ParticleSystem* ps : muzzle->gameObject()->GetComponentsInChildren<ParticleSystem>()) ps->Emit(1);
        // Counted up last, so that the first update sees frame 0 and can start the clip or flash
        // at once.
        ++frame_;
    }

private:
    int frame_ = 0;
};

void StudioLight() {
    // These settings are static and shared with the outdoor shots, so fog and skybox are switched
    // off outright rather than assumed to be off.
    RenderSettings::ambientLight = {0.50f, 0.52f, 0.56f};
    RenderSettings::fog = false;
    RenderSettings::skybox = nullptr;
    GameObject* sun = GameObject::Create("Key Light");
    sun->transform()->SetEulerAngles({38.0f, -62.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->color = {1.0f, 0.96f, 0.90f};
    light->intensity = 1.05f;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.45f;
}

// A grey wall behind the rifle, lighter at the top, that takes its shadow.
void Backdrop(float x) {
    GameObject* wall = GameObject::Create("Backdrop");
    wall->transform()->SetPosition({x, 0.0f, 0.0f});
    // The grid is made lying flat; a quarter turn about z stands it upright, facing along x.
    wall->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    auto* r = wall->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder("Backdrop")
                  .HeightGrid({4.0f, 6.0f}, {4, 4}, [](float, float) { return 0.0f; },
                              [](glm::vec3 p, glm::vec3) {
                                  // The blend runs along the grid's own x, which is vertical once
                                  // the wall is turned: 1 at -1.43 and below, 0.5 in the middle, 0
                                  // from 1.43 on.
                                  float t = glm::clamp(0.5f - p.x * 0.35f, 0.0f, 1.0f);
                                  return glm::vec4(glm::mix(glm::vec3(0.46f, 0.47f, 0.49f), glm::vec3(0.70f, 0.71f, 0.73f), t), 1.0f);
                              })
                  .Build();
    r->material = Material::Create("Backdrop", ShaderKind::Lit);
    // After the turn the sheet's upper side points to -x, away from the camera at +x, so its back
    // has to be drawn too.
    r->material->doubleSided = true;
    r->castShadows = false;
}

// Order matters here: the rifle has to be instantiated before its renderers can be found and made
// to cast the shadow that falls on the wall.
void SideShot(GunType type, int id) {
    StudioLight();
    const content::RifleDesign& design = content::RifleDesignFor(type, id);
    GameObject* holder = GameObject::Create("Rifle");
    content::InstantiateRifle(design, content::Guns().Get(type, id), holder->transform(), 0);
    for (MeshRenderer* r : holder->GetComponentsInChildren<MeshRenderer>()) r->castShadows = true;
    // Brings the middle of the rifle to z = 0, where the camera looks. With the muzzle at 0.7 and
    // the rear at -0.3 the shift is -0.2, and the ends land at 0.5 and -0.5.
    holder->transform()->SetPosition({0.0f, 0.0f, -(design.muzzle.z + design.rear) * 0.5f});
    Backdrop(-0.12f);

    GameObject* camGo = GameObject::Create("Camera");
    // The distance grows with the rifle, so short and long ones fill a similar share of the
    // picture: a length of 1.0 puts the camera at 1.4.
    camGo->transform()->SetPosition({design.length() * 1.3f + 0.1f, 0.0f, 0.0f});
    // Turned to look along -x, at the rifle's side and the wall behind it.
    camGo->transform()->SetEulerAngles({0.0f, -90.0f, 0.0f});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 26.0f;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 20.0f;
    // There is no skybox to clear to; a grey near the wall's own covers what the wall leaves open.
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.55f, 0.56f, 0.58f, 1.0f};
}

// Rolling grass under a clear sky with a low sun, fogged toward the hills.
void Meadow() {
    OutdoorLight look;
    look.ambient = {0.48f, 0.52f, 0.60f};
    look.fogColor = {0.74f, 0.79f, 0.82f, 1.0f};
    look.fogStart = 30.0f;
    look.fogEnd = 400.0f;
    look.sky.zenithColor = {0.22f, 0.42f, 0.76f};
    look.sky.horizonColor = {0.78f, 0.84f, 0.88f};
    look.sunEuler = {32.0f, 35.0f, 0.0f};
    look.sunColor = {1.0f, 0.95f, 0.85f};
    look.shadowStrength = 0.75f;
    SetUpOutdoorLight(look);
    GameObject* ground = GameObject::Create("Ground");
    auto* r = ground->AddComponent<MeshRenderer>();
    // 900 units in 90 cells makes each cell 10 units wide. The swell stays within 2 units up or
    // down, and past z = 60 the ground also climbs by 0.08 per unit, so z = 400 adds 27.2 for the
    // hills.
    r->mesh = MeshBuilder("Meadow")
                  .HeightGrid({900, 900}, {90, 90},
                              [](float x, float z) { return 2.0f * std::sin(x * 0.02f) * std::sin(z * 0.017f) + (z > 60 ? (z - 60) * 0.08f : 0.0f); },
                              [](glm::vec3 p, glm::vec3) {
                                  float t = 0.5f + 0.5f * std::sin(p.x * 0.11f) * std::sin(p.z * 0.07f);
                                  return glm::vec4(glm::mix(glm::vec3(0.34f, 0.52f, 0.22f), glm::vec3(0.52f, 0.60f, 0.28f), t), 1.0f);
                              })
                  .Build();
    r->material = Material::Create("Meadow", ShaderKind::Lit);
    r->castShadows = false;
}

// Shared start of the first-person and animation shots. The parts come back by value, so callers
// can switch on weather or hang a RigPoser on the root after the rig is built.
content::RifleParts RigShot(GunType type, int id) {
    Meadow();
    content::RifleParts parts;
    GameObject* rig = content::BuildRifleRig(type, id, {}, &parts);
    // The rig can stand at height 0 because the swell is zero all along x = 0 and the climb has
    // not begun at z = -10.
    rig->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    return parts;
}

// `weather`: -1 none, 0 snow, 1 rain (the player's own particles).
void FirstPersonShot(GunType type, int id, int weather = -1) {
    content::RifleParts parts = RigShot(type, id);
    if (weather >= 0) {
        // The value of `weather` is also the index into the rig's weather objects, so only 0 and 1
        // may be passed besides -1.
        parts.weather[weather]->SetActive(true);
        // Has to come after RigShot, since the meadow sets its own fog there and would overwrite
        // this one. The far end is drawn in from 400 to 160.
        RenderSettings::fogColor = weather == 0 ? glm::vec4(0.82f, 0.85f, 0.9f, 1.0f) : glm::vec4(0.52f, 0.56f, 0.6f, 1.0f);
        RenderSettings::fogEndDistance = 160.0f;
    }
}

void SniperClipShot(int id, const char* clip, bool flash) {
    content::RifleParts parts = RigShot(GunType::Sniper, id);
    auto* poser = parts.root->AddComponent<RigPoser>();
    poser->clips = parts.clipPlayer;
    poser->clip = clip;
    poser->muzzle = parts.muzzle;
    // Frame 0 is also the frame that starts the clip, so flash and shot begin together.
    poser->flashFrame = flash ? 0 : -1;
}

// Differs from the sniper version in what drives the pose: an Animator stepped through "AnimCount"
// values, not a named clip.
void AssaultAnimShot(int id, std::vector<std::pair<int, int>> counts, bool flash) {
    content::RifleParts parts = RigShot(GunType::Assault, id);
    auto* poser = parts.root->AddComponent<RigPoser>();
    poser->animator = parts.weaponAnimator;
    poser->animCounts = std::move(counts);
    poser->muzzle = parts.muzzle;
    poser->flashFrame = flash ? 0 : -1;
}

// The id is padded to two digits so that names sort in number order, as in rifle_sniper_01_side.
// Text beyond 63 characters would be cut off.
std::string ShotName(const char* kind, int id, const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "rifle_%s_%02d_%s", kind, id, what);
    return buf;
}

}  // namespace

void AddRifleGalleryShots(std::vector<GalleryShot>& out) {
    // Gun ids start at 1, so the loop includes kPerType itself. Nothing moves in the side views,
    // so 3 frames are enough.
    for (int id = 1; id <= content::GunCatalog::kPerType; ++id) {
        out.push_back({ShotName("sniper", id, "side"), [id] { SideShot(GunType::Sniper, id); }, 3});
        out.push_back({ShotName("assault", id, "side"), [id] { SideShot(GunType::Assault, id); }, 3});
    }
    for (int id : {1, 8, 15}) out.push_back({ShotName("sniper", id, "view"), [id] { FirstPersonShot(GunType::Sniper, id); }, 20});
    for (int id : {1, 6, 14}) out.push_back({ShotName("assault", id, "view"), [id] { FirstPersonShot(GunType::Assault, id); }, 20});
    out.push_back({ShotName("sniper", 5, "view_snow"), [] { FirstPersonShot(GunType::Sniper, 5, 0); }, 20});
    out.push_back({ShotName("assault", 3, "view_rain"), [] { FirstPersonShot(GunType::Assault, 3, 1); }, 20});
    // The clip player runs the fire clip at 1.1 x: frame 3 is the kick, frame 27 the bolt drawn back.
    out.push_back({ShotName("sniper", 1, "fire_kick"), [] { SniperClipShot(1, content::kFireClip, true); }, 3});
    // No flash here: by this frame the shot is long over and only the bolt's movement is wanted.
    out.push_back({ShotName("sniper", 1, "fire_bolt"), [] { SniperClipShot(1, content::kFireClip, false); }, 27});
    out.push_back({ShotName("sniper", 1, "reload_mid"), [] { SniperClipShot(1, content::kReloadClip, false); }, 92});
    out.push_back({ShotName("sniper", 9, "reload_mid"), [] { SniperClipShot(9, content::kReloadClip, false); }, 60});
    out.push_back({ShotName("assault", 4, "fire"), [] { AssaultAnimShot(4, {{0, 1}}, true); }, 2});
    // The value changes from 2 to 3 at frame 45, so the picture at 93 is taken 48 frames into the
    // second stage of the reload.
    out.push_back({ShotName("assault", 4, "reload_mid"), [] { AssaultAnimShot(4, {{0, 2}, {45, 3}}, false); }, 93});
}
