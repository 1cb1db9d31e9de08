// The mesh shader's variants under a real OpenGL context: each combination of switches a draw
// can ask for must compile and link, or that draw would silently draw nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/backends.h"
#include "engine/render/detail/gl_mesh_programs.h"
#include "engine/platform/window.h"

namespace {

TEST(GlMeshProgramsTest, EveryVariantADrawCanAskForBuilds) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    engine::Window window;
    if (!window.Open({"mesh variants", 64, 64, false, false})) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    engine::detail::GlMeshPrograms programs;
    for (bool skinned : {false, true}) {
        EXPECT_NE(programs.Get({.depthOnly = true, .skinned = skinned}), nullptr) << "shadow map, skinned " << skinned;
        for (int shading = 0; shading <= 3; ++shading) {
            for (int shadow = 0; shadow <= (shading == 0 ? 2 : 0); ++shadow) {  // only lit draws look the shadow up
                for (int fog = 0; fog <= 3; ++fog) {
                    for (bool textured : {false, true}) {
                        for (int surface = 0; surface <= (shading == 0 ? 3 : 0); ++surface) {  // lit: normal map, highlight
                            for (bool vertexFog : {false, true}) {
                                // Coloured and white meshes alternate, so each shading and surface meets both.
                                const bool colored = (fog % 2 == 0) != textured;
                                engine::detail::MeshVariant v{false, skinned, shading, shadow, fog, textured, (surface & 1) != 0, (surface & 2) != 0, vertexFog, colored};
                                EXPECT_NE(programs.Get(v), nullptr) << v.Defines();
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
