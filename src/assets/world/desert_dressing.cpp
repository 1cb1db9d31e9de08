/*
 * Dresses the desert over a terrain its caller has already made, and supplies the desert's sky and
 * fog colour. Placement runs at once: prop kinds are set up, then scattered or set by hand into
 * two batches, while their blockers join the world's obstacles. Drawing is put off, so the batches
 * and their meshes travel in a shared DesertDrawing to AddLookWhenShown, together with the colour
 * functions that tint the sand and the mesas.
 */
#include "assets/world/desert_dressing.h"

#include <cmath>

#include "assets/world/build_when_shown.h"
#include "assets/world/environment_mood.h"
#include "assets/world/far_land.h"
#include "assets/world/prop_scatter.h"
#include "assets/world/scenery_meshes.h"
#include "assets/world/sky_and_sun.h"
#include "assets/world/valley_layout.h"
#include "assets/world/weather.h"
#include "assets/vocabulary.h"

namespace content {
namespace {

// Must stay the height function the shared terrain was made from (the forest's also takes a
// default ValleyShape), or the far land would not meet the terrain at its edge.
float DesertFarHeight(float x, float z) { return ValleyHeight(ValleyShape{}, x, z); }

glm::vec4 SandColor(glm::vec3 p, glm::vec3 n) {
    const float ripple = 0.5f + 0.5f * std::sin(p.x * 0.35f + 2.0f * FractalNoise(p.x, p.z, 1.0f / 25.0f, 2, 61u) + p.z * 0.12f);
    glm::vec3 sand = glm::mix(glm::vec3(0.86f, 0.70f, 0.47f), glm::vec3(0.80f, 0.62f, 0.40f), ripple * 0.5f);
    const glm::vec3 pan(0.74f, 0.60f, 0.45f), redRock(0.68f, 0.40f, 0.26f), dune(0.90f, 0.76f, 0.52f);
    sand = glm::mix(sand, pan, 0.6f * Smooth(0.3f, 0.7f, FractalNoise(p.x, p.z, 1.0f / 50.0f, 2, 63u)));
    sand = glm::mix(sand, dune, Smooth(8.0f, 30.0f, p.y) * 0.6f);
    // Mixed last so that rock covers the other tints on slopes: none at a normal y of 0.9, nothing
    // but red rock at 0.7.
    sand = glm::mix(sand, redRock, Smooth(0.9f, 0.7f, n.y));
    return glm::vec4(sand, 1.0f);
}

glm::vec4 MesaColor(glm::vec3 p, glm::vec3 n) {
    const glm::vec3 sand(0.85f, 0.69f, 0.47f), bands[3] = {{0.72f, 0.40f, 0.24f}, {0.80f, 0.52f, 0.33f}, {0.62f, 0.33f, 0.21f}};
    // The % operator keeps the sign, so heights below zero give a negative band and need the + 3
    // below: height -10 gives -1, then (-1 + 3) % 3 = 2, while height 30 gives 2 directly.
    const int band = static_cast<int>(std::floor(p.y / 14.0f)) % 3;
    glm::vec3 c = glm::mix(sand, bands[(band + 3) % 3], Smooth(0.93f, 0.6f, n.y));
    // Lightens high, flat ground by half at most. The far land's terrace of 38 makes such tops: a
    // rise of 90 is 2.37 steps and drops to 76, as a step climbs only in its last quarter.
    c = glm::mix(c, glm::vec3(0.78f, 0.55f, 0.36f), Smooth(40.0f, 120.0f, p.y) * Smooth(0.6f, 0.95f, n.y) * 0.5f);
    return glm::vec4(c, 1.0f);
}

// What the desert draws, kept from the scene's build until the desert is first shown: the
// placements and the meshes they copy.
struct DesertDrawing : LookBatches {
    // Owning handles, because the prop kinds are locals of DressDesert and are gone by the time
    // the batches are built.
    std::vector<engine::MeshPtr> meshes;
    engine::MeshPtr farCactus, farCactusStandIn;  // the far land's, and its distant stand-in
};

}  // namespace

engine::MaterialPtr DesertSky() {
    const engine::SkyParams sky{.zenithColor = {0.26f, 0.46f, 0.74f}, .horizonColor = {0.92f, 0.84f, 0.70f},
                                .groundColor = {0.70f, 0.58f, 0.42f}, .sunColor = {1.0f, 0.95f, 0.80f}, .sunSize = 2.2f,
                                .sunGlow = 0.7f, .horizonBlend = 3.0f};
    return MakeSky("Sky_Desert", sky);
}

glm::vec4 DesertFogColor() { return {0.90f, 0.82f, 0.68f, 1.0f}; }

// The blockers are placed at once; the sand, props and far land are drawn when first shown.
void DressDesert(engine::Transform* set, WorldGround& ground) {
    const Terrain& terrain = *ground.terrain;
    // A fixed seed makes the layout repeatable; the steps below share this generator, so adding or
    // moving a draw can shift what is placed after it.
    SceneRandom r{1906u};
    auto groundMat = GroundMaterial("DesertGround", r);
    auto drawing = std::make_shared<DesertDrawing>();

    auto scenery = engine::Material::Create("DesertScenery", engine::ShaderKind::Lit);
    auto detailMat = engine::Material::Create("DesertDetail", engine::ShaderKind::Lit);
    auto kind = [&](engine::MeshPtr mesh, glm::vec2 scale, float footprint) { return MakePropKind(std::move(mesh), scenery, scale, footprint); };
    std::array<PropKind, 3> rock = RockKinds(scenery, 21, {0.74f, 0.48f, 0.32f, 1.0f}, {0.6f, 2.6f});
    PropKind saguaro[3], barrel = kind(BarrelCactusMesh(), {0.7f, 1.3f}, 0.6f), shrub[2], bones = kind(SkeletonMesh(), {0.9f, 1.3f}, 3.0f);
    for (int i = 0; i < 3; ++i) {
        saguaro[i] = kind(SaguaroMesh(static_cast<std::uint32_t>(i + 1)), {0.8f, 1.3f}, 1.2f);
        saguaro[i].farMesh = SaguaroMesh(static_cast<std::uint32_t>(i + 1), SceneryDetail::Far);
        saguaro[i].distantMesh = SaguaroMesh(static_cast<std::uint32_t>(i + 1), SceneryDetail::Distant);
        saguaro[i].blocker = PropKind::Blocker::Trunk;
        saguaro[i].blockerRadius = 0.4f;
        saguaro[i].blockerHeight = 4.5f;
        saguaro[i].sink = 0.05f;
    }
    for (int i = 0; i < 2; ++i) {
        shrub[i] = kind(DeadShrubMesh(static_cast<std::uint32_t>(i + 1)), {0.7f, 1.3f}, 0.6f);
        shrub[i].material = detailMat;
        shrub[i].layer = layers::kDistant;
    }
    barrel.farMesh = BarrelCactusMesh(SceneryDetail::Far);
    bones.maxTilt = 8.0f;
    bones.sink = 0.15f;

    engine::GameObject* colliders = engine::GameObject::Create("DesertBlockers", set);
    PropScatter scatter(terrain, colliders->transform(), ground.obstacles);
    StaticBatch &big = drawing->big, &detail = drawing->detail;
    const glm::vec2 lo = kWorldMin, hi = kWorldMax;
    auto sparse = [](float base) {
        // `base` is captured by value because the returned function outlives the call. With base
        // 0.6, a full sightline mask and no arena, the density is 0.6 * 0.2 = 0.12 before the
        // noise scales it down to as little as 0.4 of that.
        return [base](float x, float z) {
            return base * (1.0f - 0.8f * SightlineMask(x, z)) * (1.0f - 0.7f * ArenaMask(x, z)) *
                   (0.4f + 0.6f * Smooth(-0.2f, 0.5f, FractalNoise(x, z, 1.0f / 70.0f, 2, 71u)));
        };
    };
    for (int i = 0; i < 3; ++i) scatter.Scatter(big, saguaro[i], lo, hi, 26.0f, sparse(0.6f), r);
    scatter.Scatter(big, barrel, lo, hi, 14.0f, sparse(0.4f), r);
    for (int i = 0; i < 3; ++i)
        scatter.Scatter(big, rock[i], lo, hi, 18.0f, [&terrain](float x, float z) {
            // Unlike the cacti, rocks gather in the arenas: 0.15 on open flat ground, 0.4 in an
            // arena, 0.55 on a steep slope outside both masks.
            return 0.15f + 0.25f * ArenaMask(x, z) + 0.3f * RidgeMask(x, z) + 0.4f * Smooth(0.93f, 0.8f, terrain.NormalAt(x, z).y);
        }, r);
    for (glm::vec2 p : {glm::vec2(-70, -75), glm::vec2(150, -100), glm::vec2(55, 10), glm::vec2(-130, 60)})
        scatter.Place(big, bones, p, r.Range(0, 360), r.Range(1.0f, 1.3f), r);

    // Sandstone arches: landmarks standing in the valley and at the arenas' edges.
    PropKind arch = kind(RockArchMesh(1), {1.0f, 1.3f}, 11.0f);
    arch.blocker = PropKind::Blocker::Arch;
    arch.blockerRadius = 2.2f;
    arch.blockerHeight = 10.0f;
    arch.sink = 0.8f;
    // Copied once the blocker and sink are set, so a change meant for both arches belongs above
    // this line.
    PropKind arch2 = arch;
    arch2.mesh = RockArchMesh(2);
    scatter.Place(big, arch, {-95.0f, 10.0f}, 25.0f, 1.25f, r);
    scatter.Place(big, arch2, {175.0f, -20.0f}, 100.0f, 1.0f, r);
    scatter.Place(big, arch, {40.0f, 150.0f}, -15.0f, 1.4f, r);
    scatter.Place(big, arch2, {-160.0f, 180.0f}, 60.0f, 1.2f, r);

    scatter.AddArenaCover(big, {&rock[2], &rock[0], &saguaro[0]}, r);

    const auto nearPlayer = NearPlayerDensity(0.5f);
    for (int i = 0; i < 2; ++i) scatter.Scatter(detail, shrub[i], {-150, -240}, {240, 80}, 9.0f, nearPlayer, r);

    // Each kind placed in either batch has to be listed here, or its meshes may be freed before
    // the deferred build copies them.
    for (const PropKind* k : {&saguaro[0], &saguaro[1], &saguaro[2], &rock[0], &rock[1], &rock[2], &barrel, &shrub[0], &shrub[1], &bones,
                              &arch, &arch2})
        drawing->meshes.insert(drawing->meshes.end(), {k->mesh, k->farMesh, k->distantMesh});
    drawing->farCactus = saguaro[0].farMesh;
    drawing->farCactusStandIn = saguaro[0].distantMesh;
    // Mesas and buttes to the horizon, with dune fields at their feet.
    AddLookWhenShown(set, "Desert", drawing, ground.terrain, SandColor, groundMat, {DesertFarHeight, MesaColor, 180.0f, 38.0f, 13u},
                     {drawing->farCactus.get(), drawing->farCactusStandIn.get(), scenery, 500, 0.0f, 200.0f, 0.85f, 91u}, "Cacti");

    AddGroundHaze(set, "DesertHaze", {0.92f, 0.84f, 0.70f, 0.06f}, 6.0f);
    const LightMood heat{.sunColor = {1.0f, 0.90f, 0.74f}, .sunIntensity = 1.3f, .shadowStrength = 0.85f,
                         .ambientLight = {0.58f, 0.54f, 0.50f}, .fogStartDistance = 60.0f, .fogEndDistance = 1300.0f};
    // The caller switches `set` off before dressing it, so the mood is filled in before the desert
    // first turns on and applies it.
    set->gameObject()->AddComponent<EnvironmentMood>()->mood = heat;
}

}  // namespace content
