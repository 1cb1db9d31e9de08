// Merged scenery under a real OpenGL context, the way the windowed game builds it: each group of
// buckets is uploaded while the batch builds, so the arrays are gone before the first frame, and
// the packed GPU copy (colour left out where all white, 16-bit UVs within 0..1) still draws the
// right colours and texels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/world/static_batch.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace {

// A window, an engine drawing into it and a camera at z = -30 looking down +z on a blue
// background; draw-only meshes give their arrays up once uploaded, as in the windowed game.
class StaticBatchGl : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 90;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        if (!window_.Open({"static batch", kWidth, kHeight, false, false})) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
        engine_ = std::make_unique<engine::Engine>();
        engine::Screen::ReportSize(kWidth, kHeight);
        auto backend = engine::CreateGLBackend();
        ASSERT_NE(backend, nullptr);
        render_ = std::make_unique<engine::RenderSystem>(std::move(backend));
        engine::Mesh::SetArraysFreedOnUpload(true);
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->transform()->SetPosition({0.0f, 0.0f, -30.0f});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
    }
    void TearDown() override {
        engine::Mesh::SetArraysFreedOnUpload(false);
        render_.reset();
        engine_.reset();
    }

    // World x on the plane z = 0 to a pixel column (60-degree vertical view from 30 units).
    static int Column(float x) { return static_cast<int>(kWidth / 2 + x / (30.0f * 0.57735f * kWidth / kHeight) * kWidth / 2); }

    // The colour in the middle row of a column of the frame just drawn.
    glm::ivec3 Pixel(int column) const {
        const std::uint8_t* p = &shot_.rgba[(static_cast<size_t>(kHeight / 2) * kWidth + column) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    }

    void Draw() {
        engine_->Frame(1.0f / 60.0f);
        ASSERT_TRUE(render_->ReadPixels(shot_));
    }

    engine::Window window_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::RenderSystem> render_;
    engine::Bitmap shot_;
};

TEST_F(StaticBatchGl, GroupsAreFreedAsTheyAreBuiltAndDrawTheirColours) {
    // Forty one-unit cells, more than one group: red copies on the left (their colours are
    // uploaded), white ones on the right (drawn from the attribute's default).
    engine::MeshPtr cube = engine::MeshBuilder("Cube").Box({0, 0, 0}, {0.9f, 0.9f, 0.9f}, {1, 1, 1, 1}).Build();
    auto unlit = engine::Material::Create("Paint", engine::ShaderKind::Unlit);
    content::StaticBatch batch(1.0f);
    for (int x = -20; x < 20; ++x)
        batch.Add(*cube, glm::translate(glm::mat4(1.0f), {x + 0.5f, 0.0f, 0.0f}), unlit, 0, x < 0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(1.0f));
    engine::GameObject* root = engine::GameObject::Create("Root");
    batch.Build(root->transform(), "Cubes");

    ASSERT_EQ(root->transform()->childCount(), 40);
    for (int i = 0; i < root->transform()->childCount(); ++i) {
        const engine::Mesh& mesh = *root->transform()->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>()->mesh;
        EXPECT_TRUE(mesh.arraysFreed()) << mesh.name << " " << i << ": still holds its arrays after the build";
        EXPECT_EQ(mesh.triangleCount(), 12u);
    }
    Draw();
    const glm::ivec3 left = Pixel(Column(-3.5f)), right = Pixel(Column(3.5f));
    EXPECT_GT(left.r, 200) << "red copies";
    EXPECT_LT(left.g, 40);
    EXPECT_GT(right.r, 200) << "white copies";
    EXPECT_GT(right.g, 200);
    EXPECT_GT(right.b, 200);
}

TEST_F(StaticBatchGl, TexturedCopiesSampleTheSameTexelsWithUnitAndTiledUvs) {
    // A texture of two texels, red then green, on a quad mapped once (16-bit UVs) on the left and
    // on one mapped twice over (float UVs, repeated) on the right.
    const std::uint8_t texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    auto painted = engine::Material::Create("Painted", engine::ShaderKind::Unlit);
    painted->mainTexture = engine::Textures::Create(2, 1, texels, {engine::TextureFilter::Nearest, engine::TextureWrap::Repeat, false});
    painted->doubleSided = true;
    auto quad = [](float uvWidth) {
        auto mesh = std::make_shared<engine::Mesh>("Quad");
        mesh->vertices = {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}};
        mesh->uv = {{0, 0}, {uvWidth, 0}, {uvWidth, 1}, {0, 1}};
        mesh->indices = {3, 2, 1, 3, 1, 0};
        mesh->MarkModified();
        return mesh;
    };
    engine::MeshPtr once = quad(1.0f), twice = quad(2.0f);
    content::StaticBatch batch(100.0f);
    batch.Add(*once, glm::translate(glm::mat4(1.0f), {-6.0f, 0.0f, 0.0f}), painted);
    batch.Add(*twice, glm::translate(glm::mat4(1.0f), {6.0f, 0.0f, 0.0f}), painted, 1);
    engine::GameObject* root = engine::GameObject::Create("Root");
    batch.Build(root->transform(), "Quads");
    Draw();

    // Every column over each half texel's span: a wrong mapping flips texels from one pixel to the next.
    auto all = [&](float from, float to, bool wantRed) {
        for (int column = Column(from); column <= Column(to); ++column) {
            const glm::ivec3 c = Pixel(column);
            if (wantRed ? !(c.r > 200 && c.g < 60) : !(c.g > 200 && c.r < 60)) return false;
        }
        return true;
    };
    EXPECT_TRUE(all(-9.5f, -6.5f, true)) << "mapped once, u 0..0.5";
    EXPECT_TRUE(all(-5.5f, -2.5f, false)) << "mapped once, u 0.5..1";
    EXPECT_TRUE(all(2.5f, 3.5f, true)) << "mapped twice, u 0..0.5";
    EXPECT_TRUE(all(4.5f, 5.5f, false)) << "mapped twice, u 0.5..1";
    EXPECT_TRUE(all(6.5f, 7.5f, true)) << "mapped twice, u 1..1.5";
    EXPECT_TRUE(all(8.5f, 9.5f, false)) << "mapped twice, u 1.5..2";
}

}  // namespace
