/*
 * Loads the forest and snow scenes through their registration and checks the result from the
 * outside: objects, sky, fog, light, nav mesh, ground height and what a camera draws. A hook
 * copies the built environment into the fixture, and ground_ then points into that copy, so a test
 * must load a scene before it asks for heights. Loading takes frames to finish, and several tests
 * depend on exactly which frame creates the blockers and which the drawn pieces. The parameterised
 * tests run once for each scene, using the positions in the level tables as the places that must
 * stay open. Two tests need no scene and check the ground texture and the keep-clear query alone.
 */
#include "assets/world/world.h"

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "assets/levels/level_defs.h"
#include "assets/world/scene_noise.h"
#include "assets/world/valley_layout.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "assets/vocabulary.h"
#include "game/state/camera_rendering_script.h"
#include "game/state/static_variables.h"
#include "support/fixtures.h"

using namespace content;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Loads a world scene through its registration, as the program does, and keeps what its
// build returned.
class WorldTest : public testing_support::EngineTest {
protected:
    // The physics world and navigation must exist before a scene is loaded, since the scene build
    // fills in colliders and a nav mesh.
    WorldTest() {
        physics_ = std::make_unique<engine::PhysicsWorld>();
        navigation_ = std::make_unique<engine::Navigation>();
    }
    ~WorldTest() override {
        // Torn down in the reverse of the order they were made. The copies in forest_ and snow_
        // are members, so they go only after this body has run.
        navigation_.reset();
        physics_.reset();
    }
    void LoadForest() {
        WorldSceneHooks hooks;
        // The hook has to be registered before LoadScene. It fills forest_ while the scene is
        // being built, which happens inside the frames below and not in the LoadScene call itself.
        hooks.extraForest = [this](Forest19Environment& env) { forest_ = env; };
        RegisterWorldScenes(hooks);
        engine::SceneManager::LoadScene(kForestSceneName);
        Frames(2);  // the load, then the scene's first frame
        // Points into the fixture's own copy, so it stays valid for the whole test.
        ground_ = &forest_.ground;
    }
    void LoadSnow() {
        WorldSceneHooks hooks;
        hooks.extraSnow = [this](Snow19Environment& env) { snow_ = env; };
        RegisterWorldScenes(hooks);
        engine::SceneManager::LoadScene(kSnowSceneName);
        // As for the forest: the first frame ends with the switch to the new scene, the second is
        // the scene's own first frame, in which its drawn pieces appear.
        Frames(2);
        ground_ = &snow_.ground;
    }
    void Load(bool snow) { snow ? LoadSnow() : LoadForest(); }

    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::Navigation> navigation_;
    Forest19Environment forest_;
    Snow19Environment snow_;
    // Null until LoadForest or LoadSnow has run.
    const WorldGround* ground_ = nullptr;
};

engine::GameObject* Child(engine::GameObject* go, int i) { return go->transform()->GetChild(i)->gameObject(); }

bool HasParticles(engine::GameObject* go) {
    // The argument takes in inactive objects too. The rain set is switched off when the scene
    // starts, and its particles must still be found.
    if (go->GetComponentInChildren<engine::ParticleSystem>(true)) return true;
    return false;
}

TEST(SceneNoise, AGroundTextureMadeAgainFromTheSameStateIsTheSameTexture) {
    // Every level load dresses its scene again: the ground's texture must not pile up.
    SceneRandom first{1901u}, again{1901u}, other{1903u};
    // first and again start from the same seed, 1901, so they must give one shared handle, while
    // 1903 must give another.
    const engine::TextureHandle a = GroundDetailTexture(first), b = GroundDetailTexture(again), c = GroundDetailTexture(other);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Even when the texture already exists, the generator has to end in the same state. Otherwise
    // whatever is scattered after it would differ between the first load and a later one.
    EXPECT_EQ(first.state, again.state) << "the scene's random goes on the same either way";
}

TEST_F(WorldTest, ForestSceneHoldsTheDressingTheLevelSwitches) {
    LoadForest();
    ASSERT_NE(forest_.mg_Environment, nullptr);
    EXPECT_EQ(forest_.mg_Environment->name, "Environment");
    // Asserted before the children are read by index. Index 0 is the clear set and index 1 the
    // rain set, an order the later tests rely on as well.
    ASSERT_GE(forest_.mg_Forest->transform()->childCount(), 2);
    EXPECT_EQ(forest_.mg_Forest->transform()->parent(), forest_.mg_Environment->transform());
    EXPECT_EQ(forest_.mg_Desrt->transform()->parent(), forest_.mg_Environment->transform());
    EXPECT_EQ(Child(forest_.mg_Forest, 0)->name, "Forest_Clear");
    EXPECT_EQ(Child(forest_.mg_Forest, 1)->name, "Forest_Rain");
    EXPECT_TRUE(Child(forest_.mg_Forest, 0)->activeInHierarchy()) << "the scene starts in its clear look";
    EXPECT_FALSE(Child(forest_.mg_Forest, 1)->activeSelf());
    // The desert set hangs beside the forest set under Environment, so each can be switched
    // without touching the other.
    EXPECT_FALSE(forest_.mg_Desrt->activeSelf());
    EXPECT_TRUE(HasParticles(Child(forest_.mg_Forest, 1))) << "the rain set rains";
    for (const auto& sky : {forest_.mat_Forest, forest_.mat_Desert, forest_.mat_Rainy}) {
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->shader, engine::ShaderKind::Sky);
    }
    EXPECT_NE(forest_.mat_Forest, forest_.mat_Rainy);
    EXPECT_NE(forest_.clr_ForestFog, forest_.clr_DesertFog);
    EXPECT_NE(forest_.clr_ForestFog, forest_.clr_RainFog);
    EXPECT_EQ(engine::RenderSettings::skybox, forest_.mat_Forest);
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_TRUE(engine::NavMesh::HasData());
}

TEST_F(WorldTest, EachForestLookSwitchesObjectsSkyFogAndLight) {
    LoadForest();
    // Taken before any switch, as the value the sun has to return to exactly.
    const float clearSun = engine::Light::sun()->intensity;
    ApplyForestLook(forest_, ForestLook::Rain);
    EXPECT_EQ(engine::RenderSettings::skybox, forest_.mat_Rainy);
    EXPECT_EQ(engine::RenderSettings::fogColor, forest_.clr_RainFog);
    EXPECT_TRUE(Child(forest_.mg_Forest, 1)->activeInHierarchy());
    EXPECT_TRUE(Child(forest_.mg_Forest, 0)->activeInHierarchy()) << "rain falls on the same forest";
    EXPECT_FALSE(forest_.mg_Desrt->activeInHierarchy());
    EXPECT_LT(engine::Light::sun()->intensity, clearSun) << "the rain set darkens the light";
    // Switches the rain object itself and not the look, which shows that the dimming follows the
    // object being active and needs no call to ApplyForestLook to undo it.
    Child(forest_.mg_Forest, 1)->SetActive(false);
    EXPECT_EQ(engine::Light::sun()->intensity, clearSun) << "and gives it back when switched off";

    ApplyForestLook(forest_, ForestLook::Desert);
    EXPECT_EQ(engine::RenderSettings::skybox, forest_.mat_Desert);
    EXPECT_EQ(engine::RenderSettings::fogColor, forest_.clr_DesertFog);
    EXPECT_TRUE(forest_.mg_Desrt->activeInHierarchy());
    // The whole forest parent is off here, so its clear and rain children are hidden with it,
    // whatever their own flags say.
    EXPECT_FALSE(forest_.mg_Forest->activeInHierarchy());

    // Coming back from the desert has to switch the forest parent on again as well as restore the
    // sky and fog.
    ApplyForestLook(forest_, ForestLook::Clear);
    EXPECT_EQ(engine::RenderSettings::skybox, forest_.mat_Forest);
    EXPECT_EQ(engine::RenderSettings::fogColor, forest_.clr_ForestFog);
    EXPECT_FALSE(forest_.mg_Desrt->activeInHierarchy());
    EXPECT_TRUE(Child(forest_.mg_Forest, 0)->activeInHierarchy());
}

int DrawnPieces(engine::GameObject* set) {
    // Counts the renderers that exist, including those on inactive objects. A hidden set that has
    // been built still counts, so zero means not built yet and not merely hidden.
    return static_cast<int>(set->GetComponentsInChildren<engine::MeshRenderer>(true).size());
}

TEST_F(WorldTest, ALookSwitchedOffIsDrawnOnlyOnceShownButBlocksWalkersFromTheStart) {
    LoadForest();
    // The desert set is inactive at this point, so finding the blockers shows that they were made
    // with the scene and not when the look is first shown.
    engine::Transform* blockers = forest_.mg_Desrt->transform()->Find("DesertBlockers");
    ASSERT_NE(blockers, nullptr);
    EXPECT_GT(blockers->childCount(), 50) << "cacti and boulders are in the nav mesh whatever the look";
    EXPECT_EQ(DrawnPieces(forest_.mg_Desrt), 0);
    const int forestPieces = DrawnPieces(forest_.mg_Forest);
    EXPECT_GT(forestPieces, 50);

    ApplyForestLook(forest_, ForestLook::Desert);
    EXPECT_EQ(DrawnPieces(forest_.mg_Desrt), 0) << "not before the frame's updates are done";
    // The pieces are made during this frame, after ApplyForestLook has only switched the set on.
    Frames(1);
    const int desertPieces = DrawnPieces(forest_.mg_Desrt);
    EXPECT_GT(desertPieces, 50) << "drawn in the frame it is first shown";
    // Leaves the desert and returns to it. A second build would raise the count above
    // desertPieces.
    ApplyForestLook(forest_, ForestLook::Clear);
    Frames(1);
    ApplyForestLook(forest_, ForestLook::Desert);
    Frames(1);
    EXPECT_EQ(DrawnPieces(forest_.mg_Desrt), desertPieces) << "built once";
    // The forest is hidden now, but its pieces are still counted, so this shows that they were
    // neither dropped nor doubled.
    EXPECT_EQ(DrawnPieces(forest_.mg_Forest), forestPieces);
}

TEST_F(WorldTest, SnowSceneHasItsOwnLookAndFallingSnow) {
    LoadSnow();
    ASSERT_NE(snow_.mg_Environment, nullptr);
    EXPECT_EQ(snow_.mg_Environment->name, "Environment");
    EXPECT_EQ(engine::RenderSettings::skybox, snow_.mat_Snow);
    EXPECT_EQ(engine::RenderSettings::fogColor, snow_.clr_SnowFog);
    EXPECT_TRUE(HasParticles(snow_.mg_Environment));
    EXPECT_NE(engine::GameObject::Find("Snowfall"), nullptr);
    EXPECT_TRUE(engine::NavMesh::HasData());
}

TEST_F(WorldTest, SnowIsDrawnInItsFirstFrameButBlocksWalkersFromTheSwitch) {
    // Spelled out instead of calling LoadSnow, which runs two frames and would step past the
    // moment this test looks at, between the switch and the scene's first frame.
    WorldSceneHooks hooks;
    hooks.extraSnow = [this](Snow19Environment& env) { snow_ = env; };
    RegisterWorldScenes(hooks);
    engine::SceneManager::LoadScene(kSnowSceneName);
    Frames(1);  // the switch comes at the frame's end
    engine::GameObject* dressing = engine::GameObject::Find("Snow_Dressing");
    ASSERT_NE(dressing, nullptr);
    engine::Transform* blockers = dressing->transform()->Find("SnowBlockers");
    ASSERT_NE(blockers, nullptr);
    EXPECT_GT(blockers->childCount(), 50);
    // The nav mesh is already there although nothing can be drawn yet, so walkers can be placed
    // and routed from the switch on.
    EXPECT_TRUE(engine::NavMesh::HasData());
    EXPECT_EQ(DrawnPieces(dressing), 0) << "nothing drawn before the scene's first frame";
    Frames(1);
    EXPECT_GT(DrawnPieces(dressing), 50) << "ground, props and far land drawn in the first frame";
}

// Scatters ask this of every candidate; the answer must be the plain test against every point.
TEST(ValleyLayout, ClearOfLevelPositionsAnswersAsATestOfEveryPoint) {
    const std::vector<glm::vec2>& points = LevelKeepClearPoints();
    // The plain version to compare with. A point closer to the world's edge than the margin is
    // refused, and so is one nearer than reach to any level point. The test is strict: with radius
    // 2 and clearance 1.5, a point exactly 3.5 away gives 12.25 < 12.25, which is false, and
    // counts as clear.
    auto everyPoint = [&](glm::vec2 p, float radius, float clearance, float margin) {
        if (p.x < kWorldMin.x + margin || p.x > kWorldMax.x - margin || p.y < kWorldMin.y + margin || p.y > kWorldMax.y - margin) return false;
        const float reach = radius + clearance;
        for (glm::vec2 q : points)
            if (glm::dot(p - q, p - q) < reach * reach) return false;
        return true;
    };
    std::uint32_t state = 7u;
    auto next = [&state] {
        // Unsigned arithmetic wraps at 32 bits by definition, so overflow is fine here. The top 24
        // bits divided by 2^24 give a float from 0 up to but not including 1, with no rounding.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    int clear = 0, blocked = 0;
    // Even rounds start at a level point and move up to 15 units from it along each axis, which
    // brings many samples near the limit. The modulo on the index keeps it in range should the
    // product round up to the number of points.
    for (int i = 0; i < 20000; ++i) {
        // Half anywhere over the world and past its edges, half close around a level position.
        const glm::vec2 p = i % 2 ? glm::mix(kWorldMin - 10.0f, kWorldMax + 10.0f, glm::vec2(next(), next()))
                                  : points[static_cast<size_t>(next() * static_cast<float>(points.size())) % points.size()] +
                                        (glm::vec2(next(), next()) - 0.5f) * 30.0f;
        const float radius = 6.0f * next(), clearance = i % 3 ? 5.0f : 1.5f;
        // The margin of 2 is passed only here. The call below gives none, so the answers agree
        // only if ClearOfLevelPositions keeps that distance from the edge by itself.
        const bool want = everyPoint(p, radius, clearance, 2.0f);
        ASSERT_EQ(ClearOfLevelPositions(p, radius, clearance), want) << p.x << ", " << p.y << " radius " << radius;
        ++(want ? clear : blocked);
    }
    // Both answers have to turn up often, or a function that always gave the same one could pass.
    EXPECT_GT(clear, 1000);
    EXPECT_GT(blocked, 1000);
}

// Both scenes: parameter false is Forest_19, true Snow_19.
class WorldSceneTest : public WorldTest, public ::testing::WithParamInterface<bool> {};

// Levels played in the scene under test.
std::vector<const LevelDef*> LevelsOfScene(bool snow) {
    std::vector<const LevelDef*> out;
    // Compares two bools, so true keeps the snow levels and false keeps every other level. The
    // pointers refer to entries of Levels() and are not copies.
    for (const LevelDef& level : Levels())
        if ((StaticVariables::SceneOfLevel(level.level) == kSnowSceneName) == snow) out.push_back(&level);
    return out;
}

// Every ground position of those levels, with what it is, for messages.
std::vector<std::pair<std::string, glm::vec2>> PositionsOfScene(bool snow) {
    std::vector<std::pair<std::string, glm::vec2>> out;
    for (const LevelDef* level : LevelsOfScene(snow)) {
        const std::string l = "level " + std::to_string(level->level);
        out.push_back({l + " player", level->playerPosition});
        // Used for a level's own list and for each wave's, so both follow the same rules.
        auto dinos = [&](const std::vector<DinoPlacementDef>& list, const std::string& where) {
            for (const DinoPlacementDef& d : list) {
                // Flying ones never stand on the ground, so their positions need no open floor.
                if (d.flying()) continue;
                out.push_back({where + " " + d.species, d.position});
                // One that runs away also has to arrive somewhere, so its escape point must be
                // walkable too.
                if (d.behaviour == DinoPlacementDef::MainBehavior::RunAway) out.push_back({where + " " + d.species + " escape", d.runTo});
            }
        };
        dinos(level->dinos, l);
        for (size_t w = 0; w < level->waves.size(); ++w) {
            out.push_back({l + " wave " + std::to_string(w + 1), level->waves[w].playerPosition});
            dinos(level->waves[w].dinos, l + " wave " + std::to_string(w + 1));
        }
        for (const ProtectedDef& p : level->protect) out.push_back({l + " " + p.name, p.position});
    }
    return out;
}

TEST_P(WorldSceneTest, EveryLevelPositionStandsOnOpenWalkableGround) {
    Load(GetParam());
    const auto positions = PositionsOfScene(GetParam());
    // Guards the loop below, which would pass with an empty list.
    ASSERT_GT(positions.size(), 20u);
    for (const auto& [what, p] : positions) {
        // Level positions are flat: p.y is the world's z, and the height comes from the ground.
        const glm::vec3 at(p.x, ground_->GroundHeight(p.x, p.y), p.y);
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(at, hit, 2.0f, engine::NavMesh::kAllAreas)) << what << " is off the nav mesh";
        // SamplePosition may answer with a point up to 2 units away. A blocked position would be
        // moved to the nearest free edge, so the sideways shift is what gives it away.
        EXPECT_LT(glm::length(glm::vec2(hit.position.x - at.x, hit.position.z - at.z)), 0.2f) << what;
        EXPECT_NEAR(hit.position.y, at.y, 0.6f) << what;
        // Open ground all round: nothing blocks within 2.5 units.
        for (int i = 0; i < 8; ++i) {
            // Eighth turns, 0.785398 being a quarter of pi. For i = 2 the angle is a right angle
            // and q lies 2.5 units along z from p.
            const float a = static_cast<float>(i) * 0.785398f;
            const glm::vec3 q(p.x + 2.5f * std::cos(a), 0.0f, p.y + 2.5f * std::sin(a));
            // The height is taken again at each point of the ring, since on a slope the centre's
            // height could lie too far from the nav mesh.
            const glm::vec3 onGround(q.x, ground_->GroundHeight(q.x, q.z), q.z);
            ASSERT_TRUE(engine::NavMesh::SamplePosition(onGround, hit, 2.0f, engine::NavMesh::kAllAreas)) << what;
            EXPECT_LT(glm::length(glm::vec2(hit.position.x - q.x, hit.position.z - q.z)), 0.2f) << what << ": blocked nearby";
        }
    }
}

TEST_P(WorldSceneTest, AgentWalksFromThePostDownIntoTheValleyAndAcrossIt) {
    Load(GetParam());
    engine::GameObject* go = engine::GameObject::Create("Walker");
    // Starts on the ground at the post, so that the agent finds the nav mesh as soon as it is
    // added.
    go->transform()->SetPosition({0.0f, ground_->GroundHeight(0.0f, -186.0f), -186.0f});
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(12.0f);
    agent->SetAcceleration(40.0f);
    ASSERT_TRUE(agent->isOnNavMesh());
    // Level positions, which the dressing keeps clear: one below the post, one across the valley.
    for (glm::vec2 goal : {glm::vec2(-10.0f, -90.0f), glm::vec2(0.0f, -40.0f)}) {
        ASSERT_TRUE(agent->SetDestination({goal.x, ground_->GroundHeight(goal.x, goal.y), goal.y}));
        // One frame lets the request be worked out before the path is asked for.
        Frames(1);
        EXPECT_TRUE(agent->hasPath());
        float worstHeight = 0.0f;
        // At most 30 * 60 = 1800 frames, so an agent that gets stuck ends the loop and then fails
        // the distance check. While the path is pending the remaining distance is not trusted, as
        // it could end the walk before it began.
        for (int frame = 0; frame < 30 * 60 && (agent->pathPending() || agent->remainingDistance() > 0.3f); ++frame) {
            Frames(1);
            const glm::vec3 p = go->transform()->position();
            // Keeps the worst gap over the whole walk, so a short stretch above or below the
            // ground shows even if the end point is right.
            worstHeight = std::max(worstHeight, std::abs(p.y - ground_->GroundHeight(p.x, p.z)));
        }
        const glm::vec3 p = go->transform()->position();
        EXPECT_LT(glm::length(glm::vec2(p.x - goal.x, p.z - goal.y)), 1.0f) << "reached " << goal.x << ", " << goal.y;
        // The nav mesh follows the ground to a few tenths of a unit on the ridge's slope.
        EXPECT_LT(worstHeight, 0.75f) << "walked on the ground, not above or below it";
    }
}

TEST_P(WorldSceneTest, GroundHeightIsTheColliderSurface) {
    Load(GetParam());
    // Brings the colliders up to date with their transforms before the rays are cast.
    engine::Physics::SyncTransforms();
    for (glm::vec2 p : {glm::vec2(0, -190), glm::vec2(-37.3f, -151.1f), glm::vec2(101.7f, -60.9f), glm::vec2(-201.1f, 250.3f),
                        glm::vec2(133.3f, 13.7f)}) {
        engine::RaycastHit hit;
        // The ray runs from height 500 down to -500. A miss means there is no collider at all
        // under that point.
        ASSERT_TRUE(engine::Physics::Raycast({p.x, 500.0f, p.y}, {0, -1, 0}, hit, 1000.0f)) << p.x << ", " << p.y;
        // The first thing straight down may be a tree; the terrain is the collider on the Terrain object.
        if (hit.gameObject()->name != "Terrain") continue;
        EXPECT_NEAR(hit.point.y, ground_->GroundHeight(p.x, p.y), 0.02f) << p.x << ", " << p.y;
    }
}

TEST_P(WorldSceneTest, SmallDetailIsOnTheCulledLayerInSmallPieces) {
    Load(GetParam());
    int detail = 0, large = 0;
    for (const auto& go : engine().objects()) {
        auto* renderer = go->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        if (go->layer == layers::kDistant) {
            ++detail;
            // Culled by distance to its centre: a piece must be small for 70 units to mean much.
            const engine::Bounds b = renderer->worldBounds();
            // Extents are half sizes, so this allows a piece to be just under 40 units across.
            EXPECT_LT(std::max(b.extents.x, b.extents.z), 20.0f) << go->name;
        } else if (renderer->worldBounds().extents.x > 300.0f) {
            ++large;
        }
    }
    // Without this the size check could pass because nothing was on the layer.
    EXPECT_GT(detail, 20);
    EXPECT_EQ(large, 0) << "far scenery comes in chunks that cull";
}

// A slow pan from the sniper post, a degree a frame: whatever stays well inside the view keeps
// being drawn, with the same version of its mesh (distance decides it, not the direction).
TEST_P(WorldSceneTest, ASlowPanKeepsDrawingWhatStaysInViewAtTheSameDetail) {
    Load(GetParam());
    // Fixes the picture's shape and the quality level, as both bear on what is in view and which
    // version of a mesh is drawn.
    engine::Screen::ReportSize(1280, 720);
    engine::QualitySettings::SetQualityLevel(3);
    // The null backend needs no window, and lastFrame still tells what would have been drawn.
    engine::RenderSystem render(engine::CreateNullBackend());
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<engine::Camera>()->farClipPlane = 2500.0f;
    go->AddComponent<CameraRenderingScript>();
    go->transform()->SetPosition({0.0f, ground_->GroundHeight(0.0f, -190.0f) + 1.8f, -190.0f});
    // What the previous frame drew, with the mesh used for each renderer. It is empty in the first
    // round, so comparing starts with the second.
    std::map<const engine::Renderer*, const engine::Mesh*> before;
    int kept = 0;
    // Each round turns the camera by 2 degrees, giving 21 frames and 20 comparisons.
    for (int yaw = -20; yaw <= 20; yaw += 2) {
        go->transform()->SetEulerAngles({8.0f, static_cast<float>(yaw), 0.0f});
        Frames(1);
        // Taken after Frames has drawn with the new yaw, so the matrices below belong to the same
        // frame as the draw lists.
        const engine::CameraPass& pass = render.lastFrame().cameras.at(0);
        std::map<const engine::Renderer*, const engine::Mesh*> drawn;
        for (const auto* items : {&pass.opaque, &pass.transparent})
            for (const engine::DrawItem& item : *items) drawn[item.renderer] = item.mesh;
        const glm::mat4 viewProjection = pass.projection * pass.view;
        for (const auto& [renderer, mesh] : before) {
            // Projects the centre with this frame's matrices, to ask where something drawn a frame
            // ago stands now.
            const glm::vec4 clip = viewProjection * glm::vec4(renderer->worldBounds().center, 1.0f);
            // Skips what is behind the camera or outside the middle 70 percent of the picture,
            // since things near the edge may rightly leave it. With w = 100, a centre at x = 80 is
            // skipped and one at x = 60 is checked.
            if (clip.w <= 0.0f || std::abs(clip.x) > 0.7f * clip.w || std::abs(clip.y) > 0.7f * clip.w) continue;
            ++kept;
            auto now = drawn.find(renderer);
            ASSERT_NE(now, drawn.end()) << renderer->gameObject()->name << " vanished at yaw " << yaw;
            // Compares mesh pointers, so a switch to another level counts as a change even if it
            // looks much the same.
            EXPECT_EQ(now->second, mesh) << renderer->gameObject()->name << " changed its detail at yaw " << yaw;
        }
        before = std::move(drawn);
    }
    // Makes sure the margin above has not skipped nearly everything: over 20 comparisons this asks
    // for more than 25 renderers each on average.
    EXPECT_GT(kept, 500);
}

// Runs each WorldSceneTest case twice, and the names make a failure say which scene it came from.
INSTANTIATE_TEST_SUITE_P(Scenes, WorldSceneTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Snow19" : "Forest19"; });

}  // namespace
