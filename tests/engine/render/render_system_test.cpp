/*
 * Checks what the render system decides to draw, without a graphics device: tests build a small
 * scene, draw a frame on the null backend and inspect the frame description that comes out. That
 * description holds the camera passes with their queues, effects and blobs, the shadow casters and
 * the overlay. Many tests then change one setting and draw again, so each call that draws a frame
 * counts as a step. This matters most for the kept shadow map, whose redraw flag depends on what
 * earlier frames saw.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/render/detail/still_casters.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "render_fixture.h"

namespace {
using engine::Camera;
using engine::CameraClearFlags;

class RenderSystemTest : public RenderFixture {
protected:
    // Takes one caster list at a time, because tests need to tell still casters from moving ones.
    static bool Casts(const std::vector<engine::DrawItem>& casters, const engine::Renderer* r) {
        for (const auto& item : casters)
            if (item.renderer == r) return true;
        return false;
    }
};

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderWhileEnabled) {
    // Created before the main camera although it draws after it, so creation order cannot pass for
    // depth order.
    Camera* weapon = MakeCamera("Weapon", {}, 1.0f);
    weapon->clearFlags = CameraClearFlags::Depth;  // draws over the main view
    Camera* main = MakeCamera("Main", {}, 0.0f);
    Camera* zoom = MakeCamera("Zoom", {}, 2.0f);
    zoom->SetEnabled(false);
    const auto& f = Frame();
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_EQ(f.cameras[0].camera, main);
    EXPECT_EQ(f.cameras[1].camera, weapon);

    // A camera enabled over the others that clears the whole screen replaces their view: they
    // are left out; on part of the screen it draws after them.
    zoom->SetEnabled(true);
    const auto& g = Frame();
    ASSERT_EQ(g.cameras.size(), 1u);
    EXPECT_EQ(g.cameras[0].camera, zoom);
    // Covering just the lower or upper corner quarter, it no longer hides the other two: main,
    // weapon and zoom make three passes.
    zoom->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    const auto& h = Frame();
    ASSERT_EQ(h.cameras.size(), 3u);
    EXPECT_EQ(h.cameras[2].camera, zoom);
    // Switching off the object drops its camera just as disabling the component does, leaving main
    // and zoom.
    weapon->gameObject()->SetActive(false);
    EXPECT_EQ(Frame().cameras.size(), 2u);
}

TEST_F(RenderSystemTest, CullingMaskAndClearFlagsSplitWeaponAndWorld) {
    Camera* main = MakeCamera("Main");
    // Every layer but 8; the weapon camera takes layer 8 alone, so the two masks share nothing and
    // each cube lands in one pass.
    main->cullingMask = ~(1u << 8);
    Camera* weapon = MakeCamera("Weapon", {}, 1.0f);
    weapon->cullingMask = 1u << 8;
    weapon->clearFlags = CameraClearFlags::Depth;
    auto* world = MakeCube("Tree", {0, 0, 10});
    auto* gun = MakeCube("Gun", {0, 0, 1}, 8);
    const auto& f = Frame();
    EXPECT_TRUE(Drew(f.cameras[0], world));
    EXPECT_FALSE(Drew(f.cameras[0], gun));
    EXPECT_TRUE(Drew(f.cameras[1], gun));
    EXPECT_FALSE(Drew(f.cameras[1], world));
    EXPECT_EQ(f.cameras[1].clearFlags, CameraClearFlags::Depth);
}

TEST_F(RenderSystemTest, PerLayerCullDistancesCutFarObjectsOfThatLayerOnly) {
    Camera* cam = MakeCamera("Main");
    cam->farClipPlane = 500.0f;
    // Layer 9 gets its own limit, and the cubes at 69 and 71 lie on either side of it. The cube at
    // 300 on layer 0 is still held to the far plane at 500.
    cam->layerCullDistances[9] = 70.0f;  // distant scenery
    auto* near9 = MakeCube("Near9", {0, 0, 69}, 9);
    auto* far9 = MakeCube("Far9", {0, 0, 71}, 9);
    auto* far0 = MakeCube("Far0", {0, 0, 300}, 0);
    auto* past = MakeCube("Past", {0, 0, 501}, 0);
    // Planar distance: an object off to the side at 69 along the view is kept.
    auto* side9 = MakeCube("Side9", {40, 0, 69}, 9);
    const auto& f = Frame();
    EXPECT_TRUE(Drew(f.cameras[0], near9));
    EXPECT_FALSE(Drew(f.cameras[0], far9));
    EXPECT_TRUE(Drew(f.cameras[0], far0));
    EXPECT_FALSE(Drew(f.cameras[0], past));
    EXPECT_TRUE(Drew(f.cameras[0], side9));

    // Measured in a straight line, the side cube is sqrt(40² + 69²), about 79.8 units away, which
    // is past 70.
    cam->layerCullSpherical = true;
    EXPECT_FALSE(Drew(Frame().cameras[0], side9));
    EXPECT_FLOAT_EQ(cam->CullDistance(9), 70.0f);
    // Layer 3 has no distance of its own and falls back to the far plane.
    EXPECT_FLOAT_EQ(cam->CullDistance(3), 500.0f);
}

// Returns the mesh that was sent for a renderer, which may be a simpler level instead of its own,
// or null if it is not in the opaque queue.
const engine::Mesh* DrawnMesh(const engine::CameraPass& pass, const engine::Renderer* r) {
    for (const auto& item : pass.opaque)
        if (item.renderer == r) return item.mesh;
    return nullptr;
}

TEST_F(RenderSystemTest, SimplerLevelsStandInByDistanceFartherOutThroughANarrowViewNearerAtLowQuality) {
    Camera* cam = MakeCamera("Main");
    // Far enough that no cube here is lost to the far plane; the one at 450 can vanish only
    // through its empty last level.
    cam->farClipPlane = 2000.0f;
    engine::MeshPtr simple = engine::MeshBuilder("Simple").Box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}).Build();
    engine::MeshPtr coarse = engine::MeshBuilder("Coarse").Box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}).Build();
    auto nothing = std::make_shared<engine::Mesh>("Nothing");  // no triangles: not drawn from there on
    nothing->MarkModified();
    auto* near = MakeCube("Near", {0, 0, 99});
    auto* far = MakeCube("Far", {0, 0, 101});
    auto* distant = MakeCube("Distant", {0, 0, 250});
    auto* gone = MakeCube("Gone", {0, 0, 450});
    auto* plain = MakeCube("Plain", {0, 0, 300});  // no levels: its own mesh at any distance
    // Each level takes over from its distance on: 99 keeps the own mesh, 101 gets the simple one,
    // 250 the coarse one and 450 the empty one.
    for (auto* r : {near, far, distant, gone}) r->levels = {{simple, 100.0f}, {coarse, 200.0f}, {nothing, 400.0f}};
    const auto& f = Frame();
    EXPECT_EQ(DrawnMesh(f.cameras[0], near), near->mesh.get());
    EXPECT_EQ(DrawnMesh(f.cameras[0], far), simple.get());
    EXPECT_EQ(DrawnMesh(f.cameras[0], distant), coarse.get());
    EXPECT_FALSE(Drew(f.cameras[0], gone));
    EXPECT_EQ(DrawnMesh(f.cameras[0], plain), plain->mesh.get());

    // Quality 2 biases distances by 1.3: 99 units look like 129.
    engine::QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(DrawnMesh(Frame().cameras[0], near), simple.get());
    // Back to the unbiased level, so that the next checks measure the field of view alone.
    engine::QualitySettings::SetQualityLevel(3);

    // A scope's 10-degree view magnifies about 6.6 times: the switch moves out to ~660 units.
    cam->fieldOfView = 10.0f;
    // 600 / 6.6 is about 91, below the first switch at 100; 700 / 6.6 is about 106, above it.
    far->transform()->SetPosition({0, 0, 600});
    EXPECT_EQ(DrawnMesh(Frame().cameras[0], far), far->mesh.get());
    far->transform()->SetPosition({0, 0, 700});
    EXPECT_EQ(DrawnMesh(Frame().cameras[0], far), simple.get());
}

TEST_F(RenderSystemTest, ShadowCastersComeFromNearTheCameraOnly) {
    Camera* cam = MakeCamera("Main");
    // The view reaches much farther than the shadows, so a cube can be drawn and still cast
    // nothing, as the last check shows.
    cam->farClipPlane = 2000.0f;
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down: the light's box holds the whole view's column
    sun->AddComponent<engine::Light>();
    auto* inRange = MakeCube("InRange", {0, 0, 60});
    auto* edge = MakeCube("Edge", {0, 0, 86});  // past the 80 units of quality 3, within the map and a tall shadow's reach
    auto* beyond = MakeCube("Beyond", {0, 0, 130});
    const auto& f = Frame();
    // A caster may be in the kept list or the per-frame list, and this test accepts either.
    auto casts = [&](const engine::Renderer* r) { return Casts(f.shadow.stillCasters, r) || Casts(f.shadow.casters, r); };
    EXPECT_TRUE(casts(inRange));
    EXPECT_TRUE(casts(edge));
    EXPECT_FALSE(casts(beyond));
    EXPECT_TRUE(Drew(f.cameras[0], beyond));
}

TEST_F(RenderSystemTest, FrustumCullsWhatIsBehindAndDisabledRenderersDoNotDraw) {
    MakeCamera("Main");
    auto* front = MakeCube("Front", {0, 0, 5});
    auto* behind = MakeCube("Behind", {0, 0, -5});
    // Placed well inside the view, so that being disabled is the one reason for it to be missing.
    auto* hidden = MakeCube("Hidden", {1, 0, 5});
    hidden->SetEnabled(false);
    const auto& f = Frame();
    EXPECT_TRUE(Drew(f.cameras[0], front));
    EXPECT_FALSE(Drew(f.cameras[0], behind));
    EXPECT_FALSE(Drew(f.cameras[0], hidden));
    hidden->SetEnabled(true);
    EXPECT_TRUE(Drew(Frame().cameras[0], hidden));
}

TEST_F(RenderSystemTest, MaterialSwapMovesARendererToTheSeeThroughQueue) {
    MakeCamera("Main");
    auto* dino = MakeCube("Dino", {0, 0, 8});
    // Holds on to the first material while the other is in place, so it can be put back.
    auto normal = dino->material;
    auto xray = engine::Material::Create("XRay", engine::ShaderKind::XRay, {0.4f, 0.8f, 1.0f, 0.3f});
    dino->material = xray;
    const auto& f = Frame();
    ASSERT_EQ(f.cameras[0].transparent.size(), 1u);
    EXPECT_EQ(f.cameras[0].transparent[0].material, xray.get());
    // The cube has moved queues and is not drawn twice.
    EXPECT_TRUE(f.cameras[0].opaque.empty());
    dino->material = normal;
    EXPECT_EQ(Frame().cameras[0].opaque[0].material, normal.get());
}

TEST_F(RenderSystemTest, ImageEffectsFollowTheirEnabledFlagsInComponentOrder) {
    Camera* cam = MakeCamera("Main");
    auto* tint = cam->gameObject()->AddComponent<engine::ColorTintEffect>();
    auto* blood = cam->gameObject()->AddComponent<engine::ScreenBloodEffect>();
    auto* damage = cam->gameObject()->AddComponent<engine::DamageTintEffect>();
    tint->SetEnabled(false);
    damage->SetEnabled(false);
    // Draws a new frame on each call, so flags changed just before it are already taken into
    // account.
    auto effects = [&] {
        std::vector<engine::ImageEffectKind> kinds;
        for (const auto& e : Frame().cameras[0].effects) kinds.push_back(e.kind);
        return kinds;
    };
    using K = engine::ImageEffectKind;
    EXPECT_EQ(effects(), std::vector<K>{K::ScreenBlood});
    tint->SetEnabled(true);
    damage->SetEnabled(true);
    EXPECT_EQ(effects(), (std::vector<K>{K::ColorTint, K::ScreenBlood, K::DamageTint}));
    blood->SetEnabled(false);
    // The effect stays enabled, but zero intensity leaves it out of the pass.
    damage->intensity = 0.0f;  // nothing to show
    EXPECT_EQ(effects(), std::vector<K>{K::ColorTint});
}

TEST_F(RenderSystemTest, SkyFogAndSunReachTheFrameAndResetWithTheScene) {
    MakeCamera("Main");
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    // A quarter turn about x tips the light's forward axis straight down, hence the sun direction
    // of -1 in y.
    sun->transform()->SetEulerAngles({90, 0, 0});
    sun->AddComponent<engine::Light>();
    auto sky = engine::Material::Create("Sky", engine::ShaderKind::Sky);
    engine::RenderSettings::skybox = sky;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = {0.3f, 0.4f, 0.5f, 1.0f};
    const auto& f = Frame();
    EXPECT_EQ(f.sky, sky.get());
    EXPECT_TRUE(f.cameras[0].drawSky);
    EXPECT_TRUE(f.fog);
    EXPECT_NEAR(f.sunDirection.y, -1.0f, 1e-5f);
    EXPECT_TRUE(f.shadow.enabled);
    EXPECT_EQ(f.shadow.mapSize, 2048);

    // The settings are global, so unloading a scene has to put them back to their defaults.
    render.SceneUnloading();
    EXPECT_FALSE(engine::RenderSettings::fog);
    EXPECT_EQ(engine::RenderSettings::skybox, nullptr);
}

TEST_F(RenderSystemTest, QualityLevelSetsResolutionShadowsAndBlobs) {
    MakeCamera("Main");
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({60, 0, 0});
    sun->AddComponent<engine::Light>();
    auto* rock = MakeCube("Rock", {0, 0, 10});
    engine::QualitySettings::SetQualityLevel(0);
    const auto& low = Frame();
    // Half of the 1280-pixel screen width at the lowest level.
    EXPECT_EQ(low.sceneWidth, 640);
    EXPECT_FALSE(low.shadow.enabled);
    ASSERT_EQ(low.cameras[0].blobs.size(), 1u);
    // The rock's underside is at -0.5; the blob lies 0.03 above that.
    EXPECT_NEAR(low.cameras[0].blobs[0].center.y, -0.47f, 1e-4f);

    engine::QualitySettings::SetQualityLevel(7);  // clamped to 3
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    const auto& high = Frame();
    EXPECT_EQ(high.sceneWidth, 1280);
    EXPECT_TRUE(high.cameras[0].blobs.empty());
    // With the shadow map on, the rock casts a real shadow and needs no blob.
    ASSERT_EQ(high.shadow.stillCasters.size(), 1u);
    EXPECT_EQ(high.shadow.stillCasters[0].renderer, rock);
}

// The kept shadow map: what stands still is drawn into it only when something in it changes
// or the camera has moved a step; turning the view, or a mover moving, leaves it as it is.
TEST_F(RenderSystemTest, StillCastersAreKeptUntilTheyOrTheCameraMove) {
    Camera* cam = MakeCamera("Main");
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({60, 30, 0});
    sun->AddComponent<engine::Light>();
    auto* rock = MakeCube("Rock", {0, 0, 10});
    auto* cart = MakeCube("Cart", {3, 0, 10});
    // Each call draws a frame and tells whether the kept map was drawn in it, so adding or
    // removing a call shifts everything after it.
    auto redraws = [&] { return Frame().shadow.redrawStill; };
    // The first frame has no map to reuse, and the second finds nothing changed.
    EXPECT_TRUE(redraws());
    EXPECT_FALSE(redraws());
    cam->transform()->SetEulerAngles({0, 170, 0});  // turning round keeps the map
    EXPECT_FALSE(redraws());
    // The rock is now behind the camera, yet it stays a caster: the kept map does not follow the
    // view direction.
    EXPECT_TRUE(Casts(render.lastFrame().shadow.stillCasters, rock));

    // A caster that moves leaves the kept map (drawn once more) and is drawn each frame...
    cart->transform()->SetPosition({3, 0, 11});
    EXPECT_TRUE(redraws());
    for (int i = 0; i < 3; ++i) {
        // A new position every frame (12, 13, 14) keeps the cart from counting as still.
        cart->transform()->SetPosition({3, 0, 12.0f + static_cast<float>(i)});
        EXPECT_FALSE(redraws()) << "moving frame " << i;
        EXPECT_TRUE(Casts(render.lastFrame().shadow.casters, cart));
    }
    // ... until it has stood still a few frames, when it joins the kept map again.
    int redrawn = 0;
    // One frame more than the waiting time, so the frame in which the cart joins falls within the
    // loop; exactly one redraw shows that it joins once.
    for (int i = 0; i < engine::detail::StillCasters::kStillFrames + 1; ++i) redrawn += redraws() ? 1 : 0;
    EXPECT_EQ(redrawn, 1);
    EXPECT_TRUE(Casts(render.lastFrame().shadow.stillCasters, cart));
    EXPECT_TRUE(render.lastFrame().shadow.casters.empty());

    // The camera: within a step of the anchor nothing changes, beyond it the map follows.
    cam->transform()->SetPosition({0, 0, engine::detail::StillCasters::kAnchorStep * 0.5f});
    EXPECT_FALSE(redraws());
    // Measured from the origin, where the camera stood so far. The redraw that follows moves the
    // anchor along, so the next frame is quiet again.
    cam->transform()->SetPosition({0, 0, engine::detail::StillCasters::kAnchorStep * 1.5f});
    EXPECT_TRUE(redraws());
    EXPECT_FALSE(redraws());

    // One that goes, or a quality with another map, draws the kept map again.
    rock->SetEnabled(false);
    // Disabling a still caster has to redraw the map, or its shadow would stay behind.
    EXPECT_TRUE(redraws());
    engine::QualitySettings::SetQualityLevel(1);
    EXPECT_TRUE(redraws());
    EXPECT_FALSE(redraws());
}

TEST_F(RenderSystemTest, OverlayIsRecordedForTheFrameThenCleared) {
    MakeCamera("Main");
    const std::uint8_t px[4] = {255, 0, 0, 255};
    engine::TextureHandle red = engine::Textures::Create(1, 1, px);
    render.overlay().AddQuad(red, {10, 10}, {20, 30}, {0, 0}, {1, 1}, {1, 1, 1, 0.5f});
    // This quad is 10 wide from x = 30, and the scissor cuts it at x = 35. A command holds one
    // scissor, so the two quads come out as two commands despite their shared texture.
    render.overlay().AddQuad(red, {30, 10}, {40, 30}, {0, 0}, {1, 1}, {1, 1, 1, 1}, engine::ScissorRect{0, 0, 35, 720});
    const auto& f = Frame();
    ASSERT_EQ(f.overlay.commands().size(), 2u);
    EXPECT_EQ(f.overlay.commands()[0].texture, red);
    // Two triangles of three indices each.
    EXPECT_EQ(f.overlay.commands()[0].indexCount, 6u);
    EXPECT_EQ(f.overlay.commands()[1].scissor->width, 35);
    // The third vertex of a quad is the corner opposite its first: here (20, 30) against (10, 10).
    EXPECT_EQ(f.overlay.vertices()[2].position, glm::vec2(20, 30));
    // The frame keeps the recorded commands while the live overlay starts empty, so anything meant
    // to stay on screen must be added again each frame.
    EXPECT_TRUE(render.overlay().empty());
    EXPECT_TRUE(Frame().overlay.empty());
    engine::Textures::Destroy(red);
}

}  // namespace
