// Gallery shots of the outdoor scenes: each look from a sniper post, from an assault arena and
// from high above, through a camera set up as the level's main camera is (layer 9 culled at 70).
#include <cmath>

#include "scenes/gallery/gallery.h"
#include "assets/world/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "assets/world/scenery_meshes.h"
#include "assets/vocabulary.h"

namespace {

using content::ForestLook;

// A camera placement that knows nothing of the weather or scene, so the same set can be run over
// each look and the pictures compared like for like. Shots copy it into their lambdas.
struct View {
    // Ends the shot's name, so it has to differ between views or two shots would share one name.
    const char* name;
    glm::vec2 at;     // x, z
    float eye;        // above the ground
    glm::vec3 euler;  // pitch, yaw, roll in degrees
    // Views that leave this out get 60; "scope" narrows it to 14 for the zoomed picture from the
    // sniper's spot.
    float fieldOfView = 60.0f;
};

// A sniper post of levels 1, 8 and 20; the second assault wave of level 9; the valley from above.
const View kViews[] = {
    {"sniper", {0.0f, -190.0f}, 1.8f, {8.0f, 0.0f, 0.0f}},
    {"scope", {0.0f, -190.0f}, 1.8f, {7.0f, -4.0f, 0.0f}, 14.0f},
    {"assault", {95.0f, -112.0f}, 1.7f, {3.0f, -5.0f, 0.0f}},
    {"overview", {-20.0f, -238.0f}, 120.0f, {24.0f, 8.0f, 0.0f}},
};

// Needs the ground of the finished environment, because the eye is measured from the terrain at
// that spot: 1.8 for the sniper is standing height, 120 for "overview" is high in the air.
void AddMainCamera(const content::WorldGround& ground, const View& view) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    // The view's second coordinate is the world's z; the y of the position comes from the ground.
    go->transform()->SetPosition({view.at.x, ground.GroundHeight(view.at.x, view.at.y) + view.eye, view.at.y});
    go->transform()->SetEulerAngles(view.euler);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = view.fieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 2500.0f;
    camera->layerCullDistances[layers::kDistant] = 70.0f;
}

void AddForestShots(std::vector<GalleryShot>& out, const char* lookName, ForestLook look) {
    for (const View& view : kViews) {
        // Each shot builds its own environment when it runs, so a look applied for one does not
        // carry into another. Rain waits 90 frames instead of 30, so that the drops have time to
        // fill the air.
        out.push_back({std::string("world_") + lookName + "_" + view.name, [look, view] {
                           content::Forest19Environment env = content::BuildForest19Environment();
                           // The look goes on before the camera is placed, so the height is read
                           // from the environment as it will be drawn.
                           content::ApplyForestLook(env, look);
                           AddMainCamera(env.ground, view);
                       },
                       look == ForestLook::Rain ? 90 : 30});
    }
}

// Desert props close up, stood in front of the assault arena's camera.
void AddDesertPropsShot(std::vector<GalleryShot>& out) {
    out.push_back({"world_desert_props", [] {
                       content::Forest19Environment env = content::BuildForest19Environment();
                       content::ApplyForestLook(env, ForestLook::Desert);
                       // Same spot as the "assault" view, but lower, facing straight along z and
                       // tilted 12 degrees down toward props on the ground.
                       const View view{"props", {95.0f, -112.0f}, 1.2f, {12.0f, 0.0f, 0.0f}, 50.0f};
                       AddMainCamera(env.ground, view);
                       auto material = engine::Material::Create("GalleryProps", engine::ShaderKind::Lit);
                       // Sets a prop on the terrain at a map point, so it neither floats nor sinks
                       // where the ground is uneven. All the props share one material.
                       auto place = [&](const engine::MeshPtr& mesh, glm::vec2 at, float yaw) {
                           auto* go = engine::GameObject::Create(mesh->name);
                           go->transform()->SetPosition({at.x, env.ground.GroundHeight(at.x, at.y), at.y});
                           go->transform()->SetEulerAngles({0, yaw, 0});
                           auto* r = go->AddComponent<engine::MeshRenderer>();
                           r->mesh = mesh;
                           r->material = material;
                       };
                       // With the camera at x 95, z -112, the two barrel cacti stand about 3 units
                       // ahead, one to each side, and the saguaro 9 units ahead behind them.
                       place(content::BarrelCactusMesh(), {94.2f, -109.4f}, 0.0f);
                       place(content::BarrelCactusMesh(), {96.3f, -108.6f}, 40.0f);
                       place(content::SaguaroMesh(3), {97.5f, -103.0f}, 20.0f);
                   },
                   30});
}

}  // namespace

void AddWorldGalleryShots(std::vector<GalleryShot>& out) {
    AddForestShots(out, "forest", ForestLook::Clear);
    AddForestShots(out, "rain", ForestLook::Rain);
    AddForestShots(out, "desert", ForestLook::Desert);
    AddDesertPropsShot(out);
    // Snow is an environment of its own, not a ForestLook, so it cannot go through AddForestShots.
    // It uses the same views and the longer wait of 90 frames that rain has.
    for (const View& view : kViews) {
        out.push_back({std::string("world_snow_") + view.name, [view] {
                           content::Snow19Environment env = content::BuildSnow19Environment();
                           AddMainCamera(env.ground, view);
                       },
                       90});
    }
}
