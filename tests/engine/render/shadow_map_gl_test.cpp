// The sun's shadows drawn by OpenGL from the kept map of still casters plus the movers drawn
// over its copy: a shadow follows a mover, leaves no trace where it was, and a still caster's
// shadow stays while the kept map is reused and after it is drawn again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/platform/window.h"

namespace {

class ShadowMapGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        if (!window_.Open({"shadow map", 160, 90, false, false})) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
        engine::QualitySettings::SetQualityLevel(2);
        engine_ = std::make_unique<engine::Engine>();
        render_ = std::make_unique<engine::RenderSystem>(engine::CreateGLBackend());
        // Looking straight down from 3 units at a white ground; the sun straight down too, so a
        // slab high above the camera (out of its view) shades the ground right under it.
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 3, 0});
        cam->transform()->SetEulerAngles({90, 0, 0});
        cam->AddComponent<engine::Camera>();
        engine::GameObject* sun = engine::GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({90, 0, 0});
        sun->AddComponent<engine::Light>()->shadows = engine::LightShadows::Hard;
        // Fine enough to be drawn in clusters: only those in view (or in the map) are sent.
        ground_ = Add("Ground",
                      engine::MeshBuilder("Ground")
                          .HeightGrid({40, 40}, {48, 48}, [](float, float) { return 0.0f; }, [](glm::vec3, glm::vec3) { return glm::vec4(1.0f); })
                          .Build(),
                      {0, 0, 0});
        still_ = Add("Still", Slab(), {-1, 5, 0});
        mover_ = Add("Mover", Slab(), {1, 5, 0});
    }

    static engine::MeshPtr Slab() { return engine::MeshBuilder("Slab").Box({0, 0, 0}, {1.2f, 0.2f, 1.2f}, {1, 1, 1, 1}).Build(); }

    engine::Transform* Add(const char* name, engine::MeshPtr mesh, glm::vec3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = engine::Material::Create("Lit", engine::ShaderKind::Lit);
        return go->transform();
    }

    // Draws a frame and reads it back.
    engine::Bitmap Shot() {
        engine_->Frame(1.0f / 60.0f);
        engine::Bitmap shot;
        EXPECT_TRUE(render_->ReadPixels(shot));
        return shot;
    }

    // The ground's brightness (red channel, or `channel`) under world x (z = 0) in `shot`.
    static int Under(const engine::Bitmap& shot, float x, int channel = 0) {
        if (shot.width == 0) return 0;
        const float halfWidth = 3.0f * std::tan(glm::radians(30.0f)) * static_cast<float>(shot.width) / static_cast<float>(shot.height);
        const int px = static_cast<int>((0.5f + 0.5f * x / halfWidth) * static_cast<float>(shot.width));
        return shot.rgba[(static_cast<size_t>(shot.height / 2) * static_cast<size_t>(shot.width) + static_cast<size_t>(px)) * 4 + static_cast<size_t>(channel)];
    }

    void TearDown() override {
        render_.reset();
        engine_.reset();
        engine::QualitySettings::SetQualityLevel(3);
    }

    engine::Window window_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::RenderSystem> render_;
    engine::Transform* ground_ = nullptr;
    engine::Transform* still_ = nullptr;
    engine::Transform* mover_ = nullptr;
};

TEST_F(ShadowMapGlTest, ShadowsFollowMoversAndStillCastersKeepTheirs) {
    engine::Bitmap first = Shot();
    const int lit = Under(first, 0.0f);
    ASSERT_GT(lit, 40);
    EXPECT_GT(Under(first, -2.9f), 40);  // the ground reaches both edges of the view
    EXPECT_GT(Under(first, 2.9f), 40);
    auto shaded = [&](const engine::Bitmap& shot, float x) { return Under(shot, x) < lit * 3 / 4; };
    EXPECT_TRUE(shaded(first, -1.0f));
    EXPECT_TRUE(shaded(first, 1.0f));

    // Moving every frame: the shadow goes with it and none is left behind, while the still
    // slab's shadow comes from the kept map.
    for (int frame = 0; frame < 6; ++frame) {
        const float x = frame % 2 ? 1.0f : 1.8f, other = frame % 2 ? 1.8f : 1.0f;
        mover_->SetPosition({x, 5, 0});
        engine::Bitmap shot = Shot();
        EXPECT_TRUE(shaded(shot, x)) << "frame " << frame;
        EXPECT_FALSE(shaded(shot, other)) << "frame " << frame;
        EXPECT_TRUE(shaded(shot, -1.0f)) << "frame " << frame;
    }

    // Once it stands still it joins the kept map, drawn again; both shadows stay.
    for (int frame = 0; frame < 8; ++frame) Shot();
    engine::Bitmap settled = Shot();
    EXPECT_TRUE(shaded(settled, 1.0f));
    EXPECT_TRUE(shaded(settled, -1.0f));
    EXPECT_FALSE(shaded(settled, 0.0f));

    // The still slab taken away: the kept map is drawn again without it.
    still_->gameObject()->SetActive(false);
    engine::Bitmap gone = Shot();
    EXPECT_FALSE(shaded(gone, -1.0f));
    EXPECT_TRUE(shaded(gone, 1.0f));
}

// A ground with vertex colours (and an alpha, which a lit surface reads as gloss) keeps its hue
// in the sun and in the slabs' shadows.
TEST_F(ShadowMapGlTest, VertexColoursShowInLightAndShade) {
    ground_->gameObject()->GetComponent<engine::MeshRenderer>()->mesh =
        engine::MeshBuilder("Red ground").Plane({0, 0, 0}, {40, 40}, {1.0f, 0.25f, 0.25f, 0.5f}).Build();
    const engine::Bitmap shot = Shot();
    const int litRed = Under(shot, 0.0f), litGreen = Under(shot, 0.0f, 1);
    EXPECT_GT(litRed, 40);
    EXPECT_GT(litRed, 2 * litGreen);
    EXPECT_LT(Under(shot, -1.0f), litRed * 3 / 4);
    EXPECT_GT(Under(shot, -1.0f), Under(shot, -1.0f, 1));
}

}  // namespace
