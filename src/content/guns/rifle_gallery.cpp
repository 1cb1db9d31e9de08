// The rifles' gallery shots: each of the thirty from its right side on a neutral backdrop.
#include <cstdio>
#include <string>

#include "content/gallery/gallery.h"
#include "content/guns/rifle_design.h"
#include "content/guns/rifle_model.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

using content::GunType;

// Sets the global render state as well as adding the light, so fog or sky left by another scene
// does not tint the rifle.
void StudioLight() {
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
    // The grid is built lying flat; this quarter turn stands its x axis upright, making the wall 4
    // units high and 6 wide along z.
    wall->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    auto* r = wall->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder("Backdrop")
                  .HeightGrid({4.0f, 6.0f}, {4, 4}, [](float, float) { return 0.0f; },
                              [](glm::vec3 p, glm::vec3) {
                                  // The blend is 0.5 at p.x = 0 and 0.85 at p.x = -1, and it is
                                  // held at 0 or 1 beyond about 1.43 units from the middle.
                                  float t = glm::clamp(0.5f - p.x * 0.35f, 0.0f, 1.0f);
                                  return glm::vec4(glm::mix(glm::vec3(0.46f, 0.47f, 0.49f), glm::vec3(0.70f, 0.71f, 0.73f), t), 1.0f);
                              })
                  .Build();
    r->material = Material::Create("Backdrop", ShaderKind::Lit);
    // Drawn from both sides, so the wall shows whichever way the turned grid faces.
    r->material->doubleSided = true;
    r->castShadows = false;
}

// Stages one rifle at the origin with the wall just behind it at x = -0.25 and the camera on the
// +x side looking back along -x.
void SideShot(GunType type, int id) {
    StudioLight();
    const content::RifleDesign& design = content::RifleDesignFor(type, id);
    const content::GunDef& gun = content::Guns().Get(type, id);
    GameObject* holder = GameObject::Create("Rifle");
    content::InstantiateRifle(design, gun, holder->transform(), 0);
    // Has to follow InstantiateRifle, which creates the renderers found here; without casting, the
    // wall would show no shadow.
    for (MeshRenderer* r : holder->GetComponentsInChildren<MeshRenderer>()) r->castShadows = true;
    // The rifle's middle along z, not its own origin, is moved to the point the camera faces. A
    // muzzle at 0.7 and a rear at -0.3 give mid 0.2, and after the shift the ends lie at 0.5 and
    // -0.5.
    const float mid = (design.muzzle.z + design.rear) * 0.5f;
    holder->transform()->SetPosition({0.0f, 0.0f, -mid});
    Backdrop(-0.25f);

    GameObject* camGo = GameObject::Create("Camera");
    // Distance grows with the rifle so long and short ones fill a similar part of the frame:
    // length 1.0 puts the camera 1.6 away.
    const float distance = design.length() * 1.45f + 0.15f;
    camGo->transform()->SetPosition({distance, 0.0f, 0.0f});
    camGo->transform()->SetEulerAngles({0.0f, -90.0f, 0.0f});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 26.0f;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 20.0f;
    cam->clearFlags = CameraClearFlags::SolidColor;
    // Close to the wall's greys, for any part of the frame the wall does not cover.
    cam->backgroundColor = {0.55f, 0.56f, 0.58f, 1.0f};
}

// Two-digit ids keep names in numeric order, as in rifle_sniper_03_side. A name over 63 characters
// would be cut, not overrun the buffer.
std::string ShotName(const char* kind, int id, const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "rifle_%s_%02d_%s", kind, id, what);
    return buf;
}

}  // namespace

void AddRifleGalleryShots(std::vector<GalleryShot>& out) {
    for (int id = 1; id <= content::GunCatalog::kPerType; ++id) {
        // id is captured by value, because the shot runs after this loop has moved on. Ids start
        // at 1, and each id's sniper shot comes before its assault shot.
        out.push_back({ShotName("sniper", id, "side"), [id] { SideShot(GunType::Sniper, id); }, 3});
        out.push_back({ShotName("assault", id, "side"), [id] { SideShot(GunType::Assault, id); }, 3});
    }
}
