// An engine with a RenderSystem on the null backend and a 1280x720 screen.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

class RenderFixture : public ::testing::Test {
protected:
    // Screen size and quality are global, and GoogleTest builds a new fixture for each test, so a
    // level changed by one test does not reach the next.
    RenderFixture() {
        engine::Screen::ReportSize(1280, 720);
        engine::QualitySettings::SetQualityLevel(3);
    }
    // RenderSettings is global too; without the reset, fog or a skybox would carry over into later
    // tests.
    ~RenderFixture() override { engine::RenderSettings::Reset(); }

    engine::Camera* MakeCamera(const char* name, glm::vec3 position = glm::vec3(0.0f), float depth = 0.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->depth = depth;
        return cam;
    }

    // A unit cube with a lit material at `position` on `layer`.
    engine::MeshRenderer* MakeCube(const char* name, glm::vec3 position, int layer = 0) {
        // One mesh is shared by all cubes of all tests, so give a renderer another mesh instead of
        // editing this one. The material is made anew for each cube.
        static engine::MeshPtr cube = engine::MeshBuilder("Cube").Box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}).Build();
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = cube;
        r->material = engine::Material::Create("Lit", engine::ShaderKind::Lit);
        return r;
    }

    // Draws one frame and returns a reference, so read what you need from it before drawing the
    // next.
    const engine::FrameDesc& Frame() {
        engine.Frame(1.0f / 60.0f);
        return render.lastFrame();
    }

    // Looks in both queues, so the answer does not depend on the material.
    static bool Drew(const engine::CameraPass& pass, const engine::Renderer* r) {
        for (const auto& item : pass.opaque)
            if (item.renderer == r) return true;
        for (const auto& item : pass.transparent)
            if (item.renderer == r) return true;
        return false;
    }

    // Declared before `render`, so the engine is built first and destroyed last.
    engine::Engine engine;
    engine::RenderSystem render{engine::CreateNullBackend()};
};
