// Particles sent to the driver: only those whose quad may reach into the pass's view, so a
// weather box around the camera costs only its part in front, and nothing that shows is lost.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/sprite_geometry.h"

namespace {
using engine::detail::SpriteVertex;

struct ParticleCase {
    std::string name;
    glm::vec3 position;
    float size;
    glm::vec3 velocity;
    float stretch;
    bool sent;
};

class ParticleCullingTest : public testing::TestWithParam<ParticleCase> {};

// An eye at the origin looking down +z (left-handed), 90 degrees across, near 0.3 and far 100.
TEST_P(ParticleCullingTest, SendsOnlyQuadsThatMayShow) {
    const ParticleCase& c = GetParam();
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.3f, 100.0f);
    const engine::Planes planes = engine::FrustumPlanes(projection * view);

    engine::FrameDesc frame;
    frame.particles.push_back({.position = c.position, .velocity = c.velocity, .color = glm::vec4(1.0f), .size = c.size});
    engine::ParticleDraw draw;
    draw.count = 1;
    draw.stretch = c.stretch;
    std::vector<SpriteVertex> out;
    engine::detail::AppendParticles(frame, draw, planes, glm::vec3(0.0f), {1, 0, 0}, {0, 1, 0}, out);
    EXPECT_EQ(out.size(), c.sent ? 6u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Particles, ParticleCullingTest,
    testing::Values(ParticleCase{"InFront", {0, 0, 10}, 0.2f, {}, 0.0f, true},
                    ParticleCase{"Behind", {0, 0, -10}, 0.2f, {}, 0.0f, false},
                    ParticleCase{"BeyondTheFarPlane", {0, 0, 120}, 0.2f, {}, 0.0f, false},
                    ParticleCase{"OffToTheSide", {20, 0, 10}, 0.2f, {}, 0.0f, false},
                    // Centre outside the view, but its corner reaches over the edge.
                    ParticleCase{"BigQuadReachingIn", {10.8f, 0, 10}, 2.0f, {}, 0.0f, true},
                    ParticleCase{"BigQuadJustOutside", {12.2f, 0, 10}, 2.0f, {}, 0.0f, false},
                    // A streak's length along its velocity reaches in where its width does not.
                    ParticleCase{"StreakReachingIn", {0, 12, 10}, 0.05f, {0, -100, 0}, 0.1f, true},
                    ParticleCase{"StillStreakOutside", {0, 12, 10}, 0.05f, {}, 0.1f, false}),
    [](const testing::TestParamInfo<ParticleCase>& info) { return info.param.name; });

}  // namespace
