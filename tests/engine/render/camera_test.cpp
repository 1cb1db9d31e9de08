/*
 * Checks a camera's conversions between world, screen and viewport space, its rays and its
 * registration, on cameras made by the RenderFixture. The expected numbers rest on a 1280 by 720
 * target, so 640, 360 is the middle. WorldToScreenPoint is pinned to known pixels first, and the
 * ray test then feeds its result back into ScreenPointToRay.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {
using engine::Camera;

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, WorldToScreenAndBackAgree) {
    Camera* cam = MakeCamera("Cam", {2, 3, -10});
    cam->transform()->SetEulerAngles({10, 25, 0});
    const glm::vec3 points[] = {{0, 0, 0}, {5, 1, 20}, {-3, 4, 6}, {2.2f, 3, -9.5f}};
    for (glm::vec3 p : points) {
        glm::vec3 s = cam->WorldToScreenPoint(p);
        glm::vec3 back = cam->ScreenToWorldPoint(s);
        // The z of the screen point carries the depth, and without it the way back could not tell
        // which point along the ray was meant.
        EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
}

TEST_F(CameraTest, ScreenPointsUseBottomLeftPixelsAndDepthInFront) {
    Camera* cam = MakeCamera("Cam");
    glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Up in the world is up on the screen, right is right.
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 360.0f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 640.0f);
    // The top edge of a 60 degree view at distance d is d * tan(30 degrees) up.
    glm::vec3 top = cam->WorldToScreenPoint({0, 10.0f * std::tan(glm::radians(30.0f)), 10});
    // At depth 10 the edge is about 5.77 up, which fills the upper half: 360 + 360 = 720.
    EXPECT_NEAR(top.y, 720.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenPointRaysStartOnTheNearPlaneAndPassThroughThePoint) {
    Camera* cam = MakeCamera("Cam", {1, 2, 3});
    cam->transform()->SetEulerAngles({-15, 140, 0});
    engine::Ray centre = cam->ScreenPointToRay({640, 360});
    EXPECT_NEAR(glm::dot(centre.direction, cam->transform()->forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(centre.origin - (cam->transform()->position() + cam->transform()->forward() * cam->nearClipPlane)), 0.0f, 1e-4f);

    glm::vec3 target(4, -1, -6);
    glm::vec3 s = cam->WorldToScreenPoint(target);
    engine::Ray ray = cam->ScreenPointToRay({s.x, s.y});
    glm::vec3 toTarget = target - ray.origin;
    // The dot product is a distance along the ray just because the direction has length 1, which
    // is checked below. If the ray passes through the target, the closest point is the target
    // itself.
    glm::vec3 closest = ray.GetPoint(glm::dot(toTarget, ray.direction));
    EXPECT_NEAR(glm::length(closest - target), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, ViewportPointsFollowTheCameraRect) {
    Camera* cam = MakeCamera("Cam");
    cam->rect = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter
    EXPECT_EQ(cam->pixelRect(), glm::vec4(640, 0, 640, 360));
    // The rect's corner is taken off before scaling: (960 - 640) / 640 = 0.5 and 180 / 360 = 0.5,
    // while z passes through unchanged.
    EXPECT_EQ(cam->ScreenToViewportPoint({960, 180, 4}), glm::vec3(0.5f, 0.5f, 4));
    EXPECT_EQ(cam->ViewportToScreenPoint({1, 1, 0}), glm::vec3(1280, 360, 0));
    EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-5f);
    glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 180.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* other = MakeCamera("Other");
    Camera* main = MakeCamera("Main");
    // Two enabled cameras exist here, but neither has the tag, so there is no fallback to the
    // first one.
    EXPECT_EQ(Camera::main(), nullptr);
    main->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

}  // namespace
