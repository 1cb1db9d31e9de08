// Merged scenery under a real OpenGL context, the way the windowed game builds it: each group of
// buckets is uploaded while the batch builds, so the arrays are gone before the first frame, and
// the packed GPU copy (colour left out where all white) still draws the right colours.
#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(StaticBatchGl, GroupsAreFreedAsTheyAreBuiltAndDrawTheirColours) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    constexpr int kWidth = 160, kHeight = 90;
    engine::Window window;
    if (!window.Open({"static batch", kWidth, kHeight, false, false})) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    engine::Engine engine;
    engine::Screen::ReportSize(kWidth, kHeight);
    auto backend = engine::CreateGLBackend();
    ASSERT_NE(backend, nullptr);
    engine::RenderSystem render{std::move(backend)};
    engine::Mesh::SetArraysFreedOnUpload(true);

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

    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->transform()->SetPosition({0.0f, 0.0f, -30.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    engine.Frame(1.0f / 60.0f);
    engine::Bitmap shot;
    ASSERT_TRUE(render.ReadPixels(shot));
    auto at = [&](int x) {
        const std::uint8_t* p = &shot.rgba[(static_cast<size_t>(shot.height / 2) * shot.width + x) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    const glm::ivec3 left = at(shot.width / 2 - 10), right = at(shot.width / 2 + 10);
    EXPECT_GT(left.r, 200) << "red copies";
    EXPECT_LT(left.g, 40);
    EXPECT_GT(right.r, 200) << "white copies";
    EXPECT_GT(right.g, 200);
    EXPECT_GT(right.b, 200);

    engine::Mesh::SetArraysFreedOnUpload(false);
}

}  // namespace
