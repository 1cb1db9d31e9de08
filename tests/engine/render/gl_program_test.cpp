// The backend's fixed programs under a real OpenGL context. They are built on first use, so a
// source that stopped compiling would show only as a missing draw: each must build, also after
// the compiler was let go (as the backend does once a burst of builds is over), and a program
// that does not build is tried once, not on every draw. A frame of pages only (no camera) builds
// none at any quality: it goes straight to the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/backends.h"
#include "engine/render/detail/gl_program.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"

namespace {

namespace shaders = engine::detail::shaders;

class GlProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        window_ = std::make_unique<engine::Window>();
        if (!window_->Open({"programs", 64, 64, false, false})) window_.reset();
    }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    }
    static std::unique_ptr<engine::Window> window_;
};
std::unique_ptr<engine::Window> GlProgramTest::window_;

class FixedProgramTest : public GlProgramTest, public ::testing::WithParamInterface<const shaders::ProgramSources*> {};

TEST_P(FixedProgramTest, BuildsOnFirstUseAfterTheCompilerWasLetGo) {
    glReleaseShaderCompiler();
    engine::detail::GlProgram program(*GetParam());
    const std::uint64_t before = engine::detail::GlProgram::Builds();
    EXPECT_TRUE(program.Use());
    EXPECT_TRUE(program.Use());
    EXPECT_EQ(engine::detail::GlProgram::Builds(), before + 1) << "built once";
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_NE(current, 0);
}

INSTANTIATE_TEST_SUITE_P(Backend, FixedProgramTest,
                         ::testing::Values(&shaders::kSpriteProgram, &shaders::kSkyProgram, &shaders::kEffectProgram,
                                           &shaders::kAntiAliasProgram, &shaders::kOverlayProgram),
                         [](const auto& info) {
                             std::string name(info.param->name);
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(GlProgramTest, ASourceThatDoesNotCompileIsTriedOnce) {
    static const shaders::ProgramSources broken{"broken", "void main() { gl_Position = nope; }\n", "void main() {}\n"};
    engine::detail::GlProgram program(broken);
    const std::uint64_t before = engine::detail::GlProgram::Builds();
    EXPECT_FALSE(program.Use());
    EXPECT_FALSE(program.Use());
    EXPECT_EQ(engine::detail::GlProgram::Builds(), before + 1);
}

TEST_F(GlProgramTest, AFrameWithoutACameraBuildsNoProgram) {
    for (int quality = 0; quality < engine::QualitySettings::kLevelCount; ++quality) {
        engine::QualitySettings::SetQualityLevel(quality);
        engine::Engine engine;
        engine::RenderSystem render(engine::CreateGLBackend());  // builds the overlay's program
        const std::uint64_t before = engine::detail::GlProgram::Builds();
        for (int frame = 0; frame < 3; ++frame) engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(engine::detail::GlProgram::Builds(), before) << "quality " << quality;
    }
    engine::QualitySettings::SetQualityLevel(3);
}

}  // namespace
