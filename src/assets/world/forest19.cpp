// Forest_19: the forest (clear and rainy) and the desert, dressing one terrain.
//
//   mg_Environment
//     Sun, Terrain (collider)
//     Forest (mg_Forest)
//       Forest_Clear   terrain surface, trees, bushes, rocks, logs, detail, far land and tree lines
//       Forest_Rain    rain, mist and the overcast light (off until the level asks for rain)
//     Desert (mg_Desrt, off)  sand surface, cacti, rocks, arches, mesas, the hot light
#include <cmath>

#include "assets/world/build_when_shown.h"
#include "assets/world/desert_dressing.h"
#include "assets/world/environment_mood.h"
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

// The desert's far land builds its own default ValleyShape, so giving this one other values means
// changing that one too.
constexpr ValleyShape kForestShape{};

// Used both for the terrain and for the far land's edge heights, which is what makes the two
// surfaces meet.
float ForestHeight(float x, float z) { return ValleyHeight(kForestShape, x, z); }

// How thickly trees stand: open in front of the posts and in the arenas, in stands elsewhere,
// thicker toward the valley's walls and the north.
float TreeDensity(float x, float z) {
    // The clamp makes real clearings: noise below about -0.33 gives no trees at all, noise above
    // about 0.78 a full stand.
    const float stands = std::clamp(0.3f + 0.9f * FractalNoise(x, z, 1.0f / 75.0f, 2, 41u), 0.0f, 1.0f);
    const float edges = 0.45f * Smooth(110.0f, 220.0f, std::abs(x)) + 0.35f * Smooth(40.0f, 240.0f, z);
    // Capped before the masks thin it, so no place exceeds 0.75. A stand of 0.5 with edges of 0.8
    // gives 0.75; on a full sightline that falls to 0.75 * 0.015, about 0.011, which keeps the
    // view from the posts open.
    float d = std::min(1.0f, stands + edges) * 0.75f;
    d *= 1.0f - 0.985f * SightlineMask(x, z);
    d *= 1.0f - 0.92f * ArenaMask(x, z);
    d *= 1.0f - 0.75f * RidgeMask(x, z);
    return d;
}

// Layers are mixed from the general to the particular, each covering part of the ones before it,
// so their order decides what shows where two of them overlap.
glm::vec4 ForestGroundColor(glm::vec3 p, glm::vec3 n) {
    const float patch = 0.5f + 0.5f * FractalNoise(p.x, p.z, 1.0f / 18.0f, 2, 3u);
    glm::vec3 grass = glm::mix(glm::vec3(0.31f, 0.49f, 0.19f), glm::vec3(0.47f, 0.56f, 0.24f), patch);
    const glm::vec3 dry(0.58f, 0.55f, 0.32f), floor(0.30f, 0.33f, 0.17f), rock(0.45f, 0.42f, 0.37f), dirt(0.46f, 0.38f, 0.25f);
    glm::vec3 c = glm::mix(grass, dry, 0.6f * Smooth(0.35f, 0.8f, FractalNoise(p.x, p.z, 1.0f / 60.0f, 2, 5u)));
    // Reads the same density the trees are scattered with, so the dark forest floor lies where the
    // trees stand; a change to TreeDensity moves both.
    c = glm::mix(c, floor, 0.7f * Smooth(0.3f, 0.7f, TreeDensity(p.x, p.z)));
    // Trodden earth around the posts and in the arenas.
    c = glm::mix(c, dirt, 0.45f * Smooth(0.2f, 0.7f, FractalNoise(p.x, p.z, 1.0f / 9.0f, 2, 8u)) * std::max(RidgeMask(p.x, p.z), ArenaMask(p.x, p.z)));
    // The two slope bands do not overlap: dark green is complete at a normal y of 0.7 (about 46
    // degrees), and rock starts only at 0.66 (about 49) and peaks at 0.5 (60).
    c = glm::mix(c, glm::vec3(0.27f, 0.36f, 0.18f), 0.6f * Smooth(0.85f, 0.7f, n.y));
    c = glm::mix(c, rock, 0.8f * Smooth(0.66f, 0.5f, n.y));
    return glm::vec4(c, 1.0f);
}

glm::vec4 ForestFarColor(glm::vec3 p, glm::vec3 n) {
    const glm::vec3 woods(0.16f, 0.28f, 0.15f), meadow(0.34f, 0.48f, 0.22f), rock(0.36f, 0.37f, 0.38f), snow(0.92f, 0.94f, 0.98f);
    glm::vec3 c = glm::mix(woods, meadow, 0.35f + 0.35f * ValueNoise(p.x / 120.0f, p.z / 120.0f, 17u));
    // Height and steepness each add rock. Together they can reach 0.9 + 0.7 = 1.6, and the cap
    // keeps the mix from overshooting the rock colour.
    c = glm::mix(c, rock, std::min(1.0f, Smooth(120.0f, 190.0f, p.y) * 0.9f + Smooth(0.8f, 0.55f, n.y) * 0.7f));
    // Flatter ground takes snow lower down: level ground starts at height 195 (225 - 30), ground
    // with a normal y of 0.75 at 202.5. The second factor keeps snow off faces at 0.5 or steeper.
    c = glm::mix(c, snow, Smooth(225.0f, 260.0f, p.y + 30.0f * n.y) * Smooth(0.5f, 0.75f, n.y));
    return glm::vec4(glm::min(c, glm::vec3(1.0f)), 1.0f);
}

// Holds the materials and the kinds with their meshes in one value, so keeping the kit alive keeps
// everything the placements refer to.
struct ForestKit {
    engine::MaterialPtr scenery, detail;
    PropKind pine, broadleaf[3], bush[2], fern, rock[3], boulder, log, stump, grass[2], flowers[3], pebbles;
};

ForestKit MakeForestKit() {
    ForestKit k;
    k.scenery = engine::Material::Create("ForestScenery", engine::ShaderKind::Lit);
    k.detail = engine::Material::Create("ForestDetail", engine::ShaderKind::Lit);
    // Grass blades, fern leaves and petals are thin, so their back faces have to be drawn too.
    k.detail->doubleSided = true;
    // Captures `k` by reference and reads k.scenery when called, so the material must be created
    // before the first use.
    auto kind = [&](engine::MeshPtr mesh, glm::vec2 scale, float footprint) { return MakePropKind(std::move(mesh), k.scenery, scale, footprint); };
    k.pine = PineKind(PineMesh(), PineMesh(SceneryDetail::Far), PineMesh(SceneryDetail::Distant), k.scenery, {1.1f, 2.1f});
    for (int i = 0; i < 3; ++i) {
        k.broadleaf[i] = kind(BroadleafTreeMesh(static_cast<std::uint32_t>(i + 1)), {0.9f, 1.4f}, 2.5f);
        // The variant number has to match the full mesh's, or a tree would change shape as it
        // switches detail level.
        k.broadleaf[i].farMesh = BroadleafTreeMesh(static_cast<std::uint32_t>(i + 1), SceneryDetail::Far);
        k.broadleaf[i].distantMesh = BroadleafTreeMesh(static_cast<std::uint32_t>(i + 1), SceneryDetail::Distant);
        k.broadleaf[i].blocker = PropKind::Blocker::Trunk;
        k.broadleaf[i].blockerRadius = 0.35f;
        k.broadleaf[i].crown = kBroadleafCrown;
        k.broadleaf[i].minNormalY = 0.85f;
        k.rock[i] = kind(RockMesh(static_cast<std::uint32_t>(i + 3), {0.55f, 0.53f, 0.49f, 1.0f}), {0.5f, 1.6f}, 1.1f);
        k.rock[i].maxTilt = 20.0f;
        k.rock[i].sink = 0.25f;
        // Made from the finished mesh, so the kind must come first. Rocks, boulder and log get
        // their distant version this way, while the trees have one of their own.
        k.rock[i].distantMesh = engine::HullStandIn(*k.rock[i].mesh);
    }
    const glm::vec4 bushLeaves[2] = {{0.25f, 0.45f, 0.18f, 1}, {0.34f, 0.50f, 0.20f, 1}};
    for (int i = 0; i < 2; ++i) {
        k.bush[i] = kind(BushMesh(static_cast<std::uint32_t>(i + 1), bushLeaves[i]), i == 0 ? glm::vec2(0.7f, 1.4f) : glm::vec2(0.6f, 1.2f), 1.3f);
        k.bush[i].farMesh = BushMesh(static_cast<std::uint32_t>(i + 1), bushLeaves[i], SceneryDetail::Far);
    }
    k.fern = kind(FernMesh({0.26f, 0.50f, 0.20f, 1}), {0.8f, 1.3f}, 1.0f);
    // Ferns are scattered into the detail batch, so the scenery material that `kind` gave them is
    // replaced and they share the layer of the other small plants.
    k.fern.material = k.detail;
    k.fern.layer = layers::kDistant;
    k.boulder = kind(RockMesh(9, {0.52f, 0.50f, 0.47f, 1.0f}), {2.2f, 3.6f}, 1.1f);
    k.boulder.blocker = PropKind::Blocker::Boulder;
    k.boulder.blockerRadius = 0.95f;
    k.boulder.sink = 0.3f;
    k.boulder.maxTilt = 12.0f;
    k.boulder.distantMesh = engine::HullStandIn(*k.boulder.mesh);
    k.log = kind(LogMesh(), {0.9f, 1.3f}, 2.2f);
    k.log.blocker = PropKind::Blocker::Log;
    k.log.blockerRadius = 0.34f;
    k.log.blockerHeight = 4.0f;
    k.log.sink = 0.06f;
    k.log.maxTilt = 10.0f;
    k.log.distantMesh = engine::HullStandIn(*k.log.mesh);
    k.stump = kind(StumpMesh(), {0.8f, 1.3f}, 0.6f);
    k.grass[0] = kind(GrassTuftMesh({0.36f, 0.58f, 0.22f, 1}), {0.8f, 1.5f}, 0.3f);
    k.grass[1] = kind(GrassTuftMesh({0.55f, 0.62f, 0.28f, 1}), {0.8f, 1.4f}, 0.3f);
    for (int i = 0; i < 3; ++i) k.flowers[i] = kind(FlowerPatchMesh(static_cast<std::uint32_t>(i * 3 + 1)), {0.8f, 1.2f}, 0.6f);
    k.pebbles = kind(RockMesh(12, {0.58f, 0.56f, 0.52f, 1.0f}), {0.12f, 0.3f}, 0.3f);
    k.pebbles.sink = 0.08f;
    // These kinds go into the detail batch too and share its material and layer. Pebbles keep the
    // sink of 0.08 set above; the grass and flowers get 0.02.
    for (PropKind* d : {&k.grass[0], &k.grass[1], &k.flowers[0], &k.flowers[1], &k.flowers[2], &k.pebbles}) {
        d->material = k.detail;
        d->layer = layers::kDistant;
        d->sink = d == &k.pebbles ? d->sink : 0.02f;
    }
    return k;
}

// The blockers are placed at once; the ground, props and far land are drawn when first shown.
void DressForest(engine::Transform* set, WorldGround& ground) {
    const Terrain& terrain = *ground.terrain;
    // One seeded generator serves the ground material and the placements, so the forest comes out
    // the same each time; inserting a draw early on can move what follows.
    SceneRandom r{1901u};
    auto groundMat = GroundMaterial("ForestGround", r);

    // Shared because the look is built after this function returns. The far tree line holds plain
    // pointers to the pine's far and distant meshes, which stay valid only while this kit lives.
    auto drawing = std::make_shared<KitDrawing<ForestKit>>();
    drawing->kit = MakeForestKit();
    // A reference, not a copy: the placements and the deferred build must refer to the same kinds.
    const ForestKit& k = drawing->kit;
    engine::GameObject* colliders = engine::GameObject::Create("ForestBlockers", set);
    PropScatter scatter(terrain, colliders->transform(), ground.obstacles);
    StaticBatch &big = drawing->big, &detail = drawing->detail;
    const glm::vec2 lo = kWorldMin, hi = kWorldMax;

    // Trees: pines on the hills and the ridge, broadleaves in the valley.
    scatter.Scatter(big, k.pine, lo, hi, 7.0f, [&terrain](float x, float z) {
        // Pines keep 0.35 of the tree density at height 5 and below and take all of it from 25 up.
        return TreeDensity(x, z) * (0.35f + 0.65f * Smooth(5.0f, 25.0f, terrain.HeightAt(x, z)));
    }, r);
    for (int i = 0; i < 3; ++i)
        scatter.Scatter(big, k.broadleaf[i], lo, hi, 12.0f, [&terrain](float x, float z) {
            // The counterpart of the pines' rule: full density up to height 8, none from 26 up, so
            // the two kinds of tree blend on the lower slopes.
            return TreeDensity(x, z) * (1.0f - Smooth(8.0f, 26.0f, terrain.HeightAt(x, z)));
        }, r);
    // A few lone trees in the open valley, for scale against the targets.
    for (glm::vec2 p : {glm::vec2(-95, -40), glm::vec2(72, -20), glm::vec2(-40, 30), glm::vec2(20, -140), glm::vec2(-80, -150)})
        scatter.Place(big, k.broadleaf[static_cast<int>(r.Next() * 2.99f)], p, r.Range(0, 360), r.Range(1.1f, 1.4f), r);

    // Undergrowth, stones and dead wood everywhere; more cover in the arenas.
    // Undergrowth grows in patches (coarse noise), thickest under the trees.
    auto under = [](float x, float z) {
        // The 0.04 lets a little grow in the open, and the patch factor runs from 0.3 to 1.7. With
        // no trees near the density is 0.012 to 0.068; under the thickest trees (0.75) it reaches
        // about 0.71.
        return (0.04f + 0.5f * TreeDensity(x, z)) * (0.3f + 1.4f * Smooth(-0.1f, 0.6f, FractalNoise(x, z, 1.0f / 35.0f, 2, 51u)));
    };
    scatter.Scatter(big, k.bush[0], lo, hi, 9.0f, under, r);
    scatter.Scatter(big, k.bush[1], lo, hi, 11.0f, under, r);
    for (int i = 0; i < 3; ++i)
        scatter.Scatter(big, k.rock[i], lo, hi, 16.0f, [&terrain](float x, float z) {
            // Stones come mostly in outcrops: flat ground outside them and off the ridge has 0.03,
            // the middle of an outcrop 0.53.
            const float outcrop = Smooth(0.2f, 0.7f, FractalNoise(x, z, 1.0f / 45.0f, 2, 53u));
            return 0.03f + 0.5f * outcrop + 0.2f * RidgeMask(x, z) + 0.3f * Smooth(0.93f, 0.8f, terrain.NormalAt(x, z).y);
        }, r);
    // Arenas raise boulders from 0.12 to 0.47, making up for the trees that TreeDensity clears
    // from them.
    scatter.Scatter(big, k.boulder, lo, hi, 22.0f, [](float x, float z) { return 0.12f + 0.35f * ArenaMask(x, z) + 0.2f * RidgeMask(x, z); }, r);
    // The arena and tree terms hardly add up, since TreeDensity is at most 0.06 in the middle of
    // an arena; logs there come to about 0.42.
    scatter.Scatter(big, k.log, lo, hi, 20.0f, [](float x, float z) { return 0.1f + 0.3f * ArenaMask(x, z) + 0.3f * TreeDensity(x, z); }, r);
    scatter.Scatter(big, k.stump, lo, hi, 18.0f, [](float x, float z) { return 0.05f + 0.3f * TreeDensity(x, z); }, r);

    scatter.AddArenaCover(big, {&k.boulder, &k.log, &k.rock[0]}, r);

    // Detail near where the player stands (the main camera culls it beyond 70 units).
    const glm::vec2 dlo(-150.0f, -240.0f), dhi(240.0f, 80.0f);
    scatter.Scatter(detail, k.grass[0], dlo, dhi, 3.2f, NearPlayerDensity(0.55f), r);
    scatter.Scatter(detail, k.grass[1], dlo, dhi, 4.5f, NearPlayerDensity(0.45f), r);
    for (int i = 0; i < 3; ++i) scatter.Scatter(detail, k.flowers[i], dlo, dhi, 13.0f, NearPlayerDensity(0.35f), r);
    // Written out instead of using NearPlayerDensity because ferns also follow the trees: 0.15 in
    // the open, up to 0.6 in the thickest stands, and none beyond kDetailReach.
    scatter.Scatter(detail, k.fern, dlo, dhi, 9.0f, [](float x, float z) {
        return NearPlayerPosition({x, z}, kDetailReach) ? 0.15f + 0.6f * TreeDensity(x, z) : 0.0f;
    }, r);
    scatter.Scatter(detail, k.pebbles, dlo, dhi, 7.0f, NearPlayerDensity(0.35f), r);

    // The far land: wooded foothills, a range with snow on its crests, tree lines at its foot.
    AddLookWhenShown(set, "Forest", drawing, ground.terrain, ForestGroundColor, groundMat, {ForestHeight, ForestFarColor, 270.0f, 0.0f, 5u},
                     {k.pine.farMesh.get(), k.pine.distantMesh.get(), k.scenery, 2600, 0.0f, 320.0f, 0.8f, 77u}, "Trees");
}

// Adds no ground or props of its own: rain is drawn over Forest_Clear, which has to stay on with
// it.
void DressRain(engine::Transform* set) {
    AddRain(set);
    AddGroundHaze(set, "RainMist", {0.62f, 0.66f, 0.70f, 0.10f}, 10.0f);
    // Fog is complete at 650 units, nearer than the 800 outside the edge where the mountain range
    // reaches its full height, so the highest ridges vanish in the rain.
    const LightMood overcast{.sunColor = {0.70f, 0.74f, 0.80f}, .sunIntensity = 0.55f, .shadowStrength = 0.35f,
                             .ambientLight = {0.40f, 0.43f, 0.48f}, .fogStartDistance = 15.0f, .fogEndDistance = 650.0f};
    set->gameObject()->AddComponent<EnvironmentMood>()->mood = overcast;
}

}  // namespace

Forest19Environment BuildForest19Environment() {
    Forest19Environment env;
    env.mg_Environment = engine::GameObject::Create("Environment");
    engine::Transform* root = env.mg_Environment->transform();

    const engine::SkyParams forestSky{.zenithColor = {0.18f, 0.38f, 0.72f}, .horizonColor = {0.74f, 0.82f, 0.88f},
                                       .groundColor = {0.42f, 0.46f, 0.42f}, .sunColor = {1.0f, 0.92f, 0.74f}, .sunSize = 1.8f,
                                       .sunGlow = 0.45f};
    env.mat_Forest = MakeSky("Sky_Forest", forestSky);
    env.clr_ForestFog = {0.70f, 0.77f, 0.82f, 1.0f};

    const engine::SkyParams rainSky{.zenithColor = {0.40f, 0.43f, 0.47f}, .horizonColor = {0.54f, 0.57f, 0.60f},
                                     .groundColor = {0.36f, 0.38f, 0.38f}, .sunColor = {0.62f, 0.64f, 0.67f},
                                     .sunSize = 0.1f, .sunGlow = 0.05f, .horizonBlend = 2.0f};
    // The rain and desert skies and fog colours are only handed back in `env`; the forest's are
    // the ones applied here.
    env.mat_Rainy = MakeSky("Sky_Rain", rainSky);
    env.clr_RainFog = {0.52f, 0.55f, 0.58f, 1.0f};

    env.mat_Desert = DesertSky();
    env.clr_DesertFog = DesertFogColor();

    // Light and fog are set before the looks are dressed, because an EnvironmentMood records what
    // it finds when it turns on and later puts that back. These are the clear-weather values to
    // return to.
    engine::RenderSettings::ambientLight = {0.46f, 0.50f, 0.58f};
    // The far land runs 1400 units past the playable area. Linear fog covers (1400 - 80) / (2100 -
    // 80), about 0.65, at that distance, so far ridges fade but still show.
    SetLinearFog(env.clr_ForestFog, 80.0f, 2100.0f);
    engine::RenderSettings::skybox = env.mat_Forest;
    AddSun(root, {38.0f, 205.0f, 0.0f}, {1.0f, 0.94f, 0.82f}, 1.15f, 0.75f);

    // Must come before both looks are dressed: they read ground.terrain for heights and slopes and
    // add their blockers to ground.obstacles.
    env.ground = MakeWorldGround(root, ForestHeight);

    env.mg_Forest = engine::GameObject::Create("Forest", root);
    // Clear and rain are siblings, so rain can be switched without touching the trees, and turning
    // off their shared parent takes both away.
    engine::GameObject* clear = engine::GameObject::Create("Forest_Clear", env.mg_Forest->transform());
    engine::GameObject* rain = engine::GameObject::Create("Forest_Rain", env.mg_Forest->transform());
    DressForest(clear->transform(), env.ground);
    DressRain(rain->transform());
    // Off from the start; turning it on later brings the rain, the mist and the overcast mood
    // together.
    rain->SetActive(false);

    env.mg_Desrt = engine::GameObject::Create("Desert", root);
    // Switched off before it is dressed, so its drawing waits until a level turns it on. Its
    // blockers are still created now and join the same obstacle list as the forest's.
    env.mg_Desrt->SetActive(false);
    DressDesert(env.mg_Desrt->transform(), env.ground);
    return env;
}

}  // namespace content
