// Snow_19: the same valley under snow, with a frozen lake in the north-west, snowy pines,
// drifts, ice and falling snow under a cold sky.
//
//   mg_Environment
//     Sun, Terrain (collider)
//     Snow_Dressing   snow surface, pines, drifts, rocks, ice, detail, far land and tree lines
//     Snow_Weather    falling snow and blown snow near the ground
#include <array>
#include <cmath>
#include <memory>

#include "assets/world/build_when_shown.h"
#include "assets/world/far_land.h"
#include "assets/world/prop_scatter.h"
#include "assets/world/scenery_meshes.h"
#include "assets/world/sky_and_sun.h"
#include "assets/world/valley_layout.h"
#include "assets/world/weather.h"
#include "assets/world/world.h"
#include "engine/render/mesh_simplify.h"
#include "engine/render/render_settings.h"
#include "assets/vocabulary.h"

namespace content {
namespace {

constexpr ValleyShape kSnowShape{.seed = 19u, .ridgeHeight = 27.0f, .rollHeight = 2.6f, .sideHills = 44.0f, .northHills = 52.0f,
                                 .valleyHills = 11.0f};
constexpr glm::vec2 kLake{-120.0f, 120.0f};  // centre of the frozen lake
// Measured on the noisy distance in LakeMask, whose fade covers the last 6 units, 32 to 38.
// DressSnow sets the shore ice by the same radius, so the ice moves with it.
constexpr float kLakeRadius = 38.0f;

// Returns 1 on the ice and falls to 0 at the shore. The noise bends the distance so that the
// outline is no perfect circle: where it is 0, a point 35 units from the centre gets 0.5. Height,
// colour and prop densities all use this mask, which keeps them on one shoreline.
float LakeMask(float x, float z) {
    const float d = glm::length(glm::vec2(x, z) - kLake) + 6.0f * ValueNoise(x / 20.0f, z / 20.0f, 29u);
    return 1.0f - Smooth(kLakeRadius - 6.0f, kLakeRadius, d);
}

// The lake is a flat sheet of ice sunk a little into the valley floor.
float SnowHeight(float x, float z) {
    const float h = ValleyHeight(kSnowShape, x, z);
    // Taken at the lake's centre whatever x and z are, which is what makes the ice level; the
    // mask's fade then forms the bank.
    const float lakeLevel = ValleyHeight(kSnowShape, kLake.x, kLake.y) - 1.2f;
    return glm::mix(h, lakeLevel, LakeMask(x, z));
}

// The chance of a pine from 0 to 0.8: noise makes stands, and the sides and the +z end fill up.
// The masks multiply, so they thin the trees together: 0.8 drops to 0.08 where ArenaMask is 1, to
// 0.04 where SightlineMask is 1, and to 0 on the ice.
float PineDensity(float x, float z) {
    const float stands = std::clamp(0.25f + 0.9f * FractalNoise(x, z, 1.0f / 70.0f, 2, 43u), 0.0f, 1.0f);
    const float edges = 0.5f * Smooth(110.0f, 220.0f, std::abs(x)) + 0.35f * Smooth(60.0f, 240.0f, z);
    float d = std::min(1.0f, stands + edges) * 0.8f;
    d *= 1.0f - 0.95f * SightlineMask(x, z);
    d *= 1.0f - 0.9f * ArenaMask(x, z);
    d *= 1.0f - 0.75f * RidgeMask(x, z);
    d *= 1.0f - LakeMask(x, z);
    return d;
}

// Layers are mixed in order, each over the last: drifted snow, trodden arena snow, shaded slopes,
// rock, then the lake, which hides them all. Slopes are read from the normal's y: shading starts
// at 0.9 (about 26 degrees) and rock at 0.62 (about 52 degrees), which reaches at most 80 percent.
glm::vec4 SnowGroundColor(glm::vec3 p, glm::vec3 n) {
    const float drift = 0.5f + 0.5f * FractalNoise(p.x, p.z, 1.0f / 22.0f, 3, 31u);
    glm::vec3 snow = glm::mix(glm::vec3(0.84f, 0.88f, 0.95f), glm::vec3(0.95f, 0.97f, 1.0f), drift);
    const glm::vec3 rock(0.52f, 0.53f, 0.58f), ice(0.55f, 0.72f, 0.84f), iceDeep(0.38f, 0.56f, 0.72f), trodden(0.74f, 0.76f, 0.80f);
    snow = glm::mix(snow, trodden, 0.4f * Smooth(0.2f, 0.7f, FractalNoise(p.x, p.z, 1.0f / 9.0f, 2, 8u)) * ArenaMask(p.x, p.z));
    snow = glm::mix(snow, glm::vec3(0.76f, 0.80f, 0.88f), Smooth(0.9f, 0.75f, n.y));
    snow = glm::mix(snow, rock, 0.8f * Smooth(0.62f, 0.48f, n.y));
    const float lake = LakeMask(p.x, p.z);
    const glm::vec3 lakeColor = glm::mix(ice, iceDeep, Smooth(0.5f, 1.0f, lake) * (0.6f + 0.4f * ValueNoise(p.x / 7.0f, p.z / 7.0f, 37u)));
    // Ice colour is complete at a mask of 0.6, so it already covers the upper part of the bank
    // before the ground is level.
    return glm::vec4(glm::mix(snow, lakeColor, Smooth(0.3f, 0.6f, lake)), 1.0f);
}

// Woods are only a tint of up to 35 percent that fades out between heights 60 and 120. Rock is
// mixed last so that steep faces stay bare of both snow and woods.
glm::vec4 SnowFarColor(glm::vec3 p, glm::vec3 n) {
    const glm::vec3 snow(0.88f, 0.91f, 0.97f), rock(0.36f, 0.37f, 0.42f), woods(0.30f, 0.38f, 0.36f);
    glm::vec3 c = glm::mix(snow, woods, 0.35f * Smooth(0.3f, 0.7f, ValueNoise(p.x / 90.0f, p.z / 90.0f, 41u)) * (1.0f - Smooth(60.0f, 120.0f, p.y)));
    c = glm::mix(c, rock, Smooth(0.8f, 0.55f, n.y));
    return glm::vec4(c, 1.0f);
}

// Owns the meshes and materials of the props. StaticBatch records bare mesh pointers, so the kit
// has to live as long as the batches filled from it.
struct SnowKit {
    engine::MaterialPtr scenery, detail;
    PropKind pine, bare, bank[2], ice[2], log, tuft, pebbles;
    std::array<PropKind, 3> rock;
};

SnowKit MakeSnowKit() {
    SnowKit k;
    k.scenery = engine::Material::Create("SnowScenery", engine::ShaderKind::Lit);
    k.detail = engine::Material::Create("SnowDetail", engine::ShaderKind::Lit);
    k.detail->doubleSided = true;
    // Reads k.scenery at each call, so that material must be created first.
    auto kind = [&](engine::MeshPtr mesh, glm::vec2 scale, float footprint) { return MakePropKind(std::move(mesh), k.scenery, scale, footprint); };
    k.pine = PineKind(SnowyPineMesh(), SnowyPineMesh(SceneryDetail::Far), SnowyPineMesh(SceneryDetail::Distant), k.scenery, {1.1f, 2.2f});
    k.pine.tint = 0.06f;
    // Dark pines where the wind took the snow.
    k.bare = PineKind(PineMesh(), PineMesh(SceneryDetail::Far), PineMesh(SceneryDetail::Distant), k.scenery, {0.9f, 1.6f});
    k.rock = RockKinds(k.scenery, 31, {0.42f, 0.42f, 0.46f, 1.0f}, {0.6f, 2.0f}, 0.12f);
    for (int i = 0; i < 2; ++i) {
        k.bank[i] = kind(SnowBankMesh(static_cast<std::uint32_t>(i + 1)), {0.8f, 1.5f}, 3.5f);
        // The same seed as the near mesh, so the drift keeps its shape when the versions swap.
        k.bank[i].farMesh = SnowBankMesh(static_cast<std::uint32_t>(i + 1), SceneryDetail::Far);
        // Built from the far mesh, which therefore has to be set on the line before.
        k.bank[i].distantMesh = engine::HullStandIn(*k.bank[i].farMesh);
        k.bank[i].sink = 0.2f;
        k.bank[i].maxTilt = 12.0f;
        k.bank[i].tint = 0.03f;
        k.ice[i] = kind(IceShardsMesh(static_cast<std::uint32_t>(i + 1)), {0.7f, 1.4f}, 1.0f);
        k.ice[i].tint = 0.05f;
    }
    k.log = kind(LogMesh(), {0.9f, 1.3f}, 2.2f);
    k.log.blocker = PropKind::Blocker::Log;
    k.log.blockerRadius = 0.34f;
    // The log's length, 4 units as in LogMesh, while the radius is about half its 0.7 thickness.
    k.log.blockerHeight = 4.0f;
    k.log.sink = 0.12f;
    k.log.maxTilt = 10.0f;
    k.log.distantMesh = engine::HullStandIn(*k.log.mesh);
    k.tuft = kind(GrassTuftMesh({0.60f, 0.58f, 0.42f, 1}), {0.6f, 1.1f}, 0.3f);  // dry grass through the snow
    k.pebbles = kind(RockMesh(12, {0.45f, 0.45f, 0.48f, 1.0f}, 0.05f), {0.15f, 0.35f}, 0.3f);
    // The kind helper gives everything the scenery material; these two small props are moved to
    // the detail one, which is two-sided because the grass blades are flat.
    for (PropKind* d : {&k.tuft, &k.pebbles}) {
        d->material = k.detail;
        d->layer = layers::kDistant;
        d->sink = 0.05f;
    }
    return k;
}

// The blockers are placed at once; the ground, props and far land are drawn when first shown.
void DressSnow(engine::Transform* set, WorldGround& ground) {
    const Terrain& terrain = *ground.terrain;
    // One random stream serves the ground material and every placement below. Adding, removing or
    // reordering a call that draws from it shifts all that follows.
    SceneRandom r{1903u};
    auto groundMat = GroundMaterial("SnowGround", r);

    // Shared because the drawing happens after this function has returned. The references k, big
    // and detail point into it, so no copy of the kit is made.
    auto drawing = std::make_shared<KitDrawing<SnowKit>>();
    drawing->kit = MakeSnowKit();
    SnowKit& k = drawing->kit;
    engine::GameObject* colliders = engine::GameObject::Create("SnowBlockers", set);
    PropScatter scatter(terrain, colliders->transform(), ground.obstacles);
    StaticBatch &big = drawing->big, &detail = drawing->detail;
    const glm::vec2 lo = kWorldMin, hi = kWorldMax;
    scatter.Scatter(big, k.pine, lo, hi, 6.5f, PineDensity, r);
    scatter.Scatter(big, k.bare, lo, hi, 16.0f, PineDensity, r);
    for (glm::vec2 p : {glm::vec2(-90, -45), glm::vec2(75, -15), glm::vec2(-30, 25), glm::vec2(25, -135)})
        scatter.Place(big, k.pine, p, r.Range(0, 360), r.Range(1.6f, 2.0f), r);
    for (int i = 0; i < 3; ++i)
        scatter.Scatter(big, k.rock[i], lo, hi, 17.0f, [&terrain](float x, float z) {
            // Flat open ground gets 0.12, and ridges, the arena and steep ground add to it. The
            // last factor keeps rocks off the ice.
            return (0.12f + 0.3f * RidgeMask(x, z) + 0.2f * ArenaMask(x, z) + 0.4f * Smooth(0.93f, 0.8f, terrain.NormalAt(x, z).y)) *
                   (1.0f - LakeMask(x, z));
        }, r);
    for (int i = 0; i < 2; ++i)
        scatter.Scatter(big, k.bank[i], lo, hi, 15.0f, [](float x, float z) {
            return (0.25f + 0.25f * ArenaMask(x, z)) * (1.0f - LakeMask(x, z));
        }, r);
    // Ice heaved up along the lake's shore.
    for (int i = 0; i < 40; ++i) {
        // A random angle over the full circle and a distance of 31 to 37 from the centre, just
        // inside the lake's radius of 38.
        const float a = r.Range(0.0f, 6.2832f), d = kLakeRadius + r.Range(-7.0f, -1.0f);
        scatter.Place(big, k.ice[i % 2], kLake + glm::vec2(std::cos(a), std::sin(a)) * d, r.Range(0, 360), r.Range(0.7f, 1.5f), r);
    }
    scatter.Scatter(big, k.log, lo, hi, 22.0f, [](float x, float z) { return (0.1f + 0.3f * ArenaMask(x, z)) * (1.0f - LakeMask(x, z)); }, r);

    scatter.AddArenaCover(big, {&k.rock[2], &k.log, &k.bank[0]}, r);

    // Small detail covers only this rectangle rather than the whole world, and goes into its own
    // batch.
    scatter.Scatter(detail, k.tuft, {-150, -240}, {240, 80}, 5.0f, NearPlayerDensity(0.35f), r);
    scatter.Scatter(detail, k.pebbles, {-150, -240}, {240, 80}, 7.0f, NearPlayerDensity(0.3f), r);

    // Comes after all scattering, since it hands over the filled batches. The tree line borrows
    // the pine's meshes as bare pointers, which stay valid while the kit in drawing does.
    // SnowHeight is also what the terrain was built from, so near and far land follow one height
    // function.
    AddLookWhenShown(set, "Snow", drawing, ground.terrain, SnowGroundColor, groundMat, {SnowHeight, SnowFarColor, 320.0f, 0.0f, 7u},
                     {k.pine.farMesh.get(), k.pine.distantMesh.get(), k.scenery, 2200, 0.0f, 300.0f, 0.82f, 79u, 0.05f}, "Trees");
}

}  // namespace

Snow19Environment BuildSnow19Environment() {
    Snow19Environment env;
    env.mg_Environment = engine::GameObject::Create("Environment");
    engine::Transform* root = env.mg_Environment->transform();

    const engine::SkyParams sky{.zenithColor = {0.30f, 0.44f, 0.66f}, .horizonColor = {0.80f, 0.85f, 0.90f},
                                 .groundColor = {0.70f, 0.74f, 0.80f}, .sunColor = {0.98f, 0.96f, 0.92f},
                                 .sunSize = 1.4f, .sunGlow = 0.3f, .horizonBlend = 2.6f};
    env.mat_Snow = MakeSky("Sky_Snow", sky);
    // Nearly the sky's horizon colour, so that distant land fades into the sky without a visible
    // edge.
    env.clr_SnowFog = {0.80f, 0.84f, 0.89f, 1.0f};

    // Has to come before DressSnow, which reads the terrain and obstacles from env.ground.
    env.ground = MakeWorldGround(root, SnowHeight);
    AddSun(root, {24.0f, 150.0f, 0.0f}, {0.96f, 0.95f, 0.98f}, 0.95f, 0.6f);

    engine::GameObject* dressing = engine::GameObject::Create("Snow_Dressing", root);
    DressSnow(dressing->transform(), env.ground);
    engine::GameObject* weather = engine::GameObject::Create("Snow_Weather", root);
    AddSnowfall(weather->transform());
    AddGroundHaze(weather->transform(), "BlowingSnow", {0.92f, 0.94f, 0.98f, 0.10f}, 9.0f);

    // Needs mat_Snow and clr_SnowFog, both filled in above.
    ApplySnowLook(env);
    return env;
}

// Writes global render settings and creates nothing, so it can be called again to bring this look
// back after another one has replaced it.
void ApplySnowLook(const Snow19Environment& environment) {
    engine::RenderSettings::ambientLight = {0.55f, 0.60f, 0.68f};
    SetLinearFog(environment.clr_SnowFog, 30.0f, 1100.0f);
    engine::RenderSettings::skybox = environment.mat_Snow;
}

}  // namespace content
