// A head shot's slow bullet and its follow camera: the creep, the chase, the hit, the view back.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/sniper/sniper_fixture.h"

using namespace testing_support;
using Mode = CameraSmoothFollow::eCameraMode;

namespace {

class BulletTest : public SniperTest {
protected:
    // A head shot at dinosaur 0 standing `ahead` units out; returns the bullet.
    BulletControl* HeadShot(float ahead) {
        Play();
        dino = StandStill(0, ahead, -20.0f);  // clear of the level's other dinosaurs
        AimAt(PartOf(dino, "Head")->transform()->position());
        Shoot();
        engine::GameObject* bullet = rifle()->obj_BullettoFollow.get();
        return bullet ? bullet->GetComponent<BulletControl>() : nullptr;
    }
    engine::Camera* followCamera() const { return follow()->GetComponent<engine::Camera>(); }
    DinoBehaviourHandler* dino = nullptr;
};

TEST_F(BulletTest, AHeadShotCreepsThenChasesHitsOnArrivalAndGivesTheViewBack) {
    BulletControl* bullet = HeadShot(80.0f);
    ASSERT_NE(bullet, nullptr);
    const float fired = engine::Time::time;
    engine::Ref<engine::GameObject> bulletObject = bullet->gameObject();
    // Counted and frozen at once, before the bullet lands.
    EXPECT_EQ(rays()->mi_HeadShots, 1);
    EXPECT_FALSE(dino->m_Agent->enabled());
    EXPECT_FLOAT_EQ(dino->mf_HealthVal, 100.0f);
    EXPECT_TRUE(followCamera()->enabled());
    EXPECT_EQ(follow()->mMode, Mode::MoveCamera);
    EXPECT_FLOAT_EQ(bullet->_speed, 3.0f);
    EXPECT_NE(bullet->transform()->parent(), nullptr);  // it creeps out under the rifle

    while (engine::Time::time - fired < 0.73f) Frames(1);  // the chase starts 0.75 s after the shot
    EXPECT_EQ(follow()->mMode, Mode::MoveCamera);
    EXPECT_LT(bullet->_OriginalMovementSpeed, 3.0f);
    Frames(2);
    EXPECT_EQ(follow()->mMode, Mode::CP3);
    EXPECT_FLOAT_EQ(bullet->_speed, 60.0f);
    EXPECT_EQ(bullet->transform()->parent(), nullptr);

    // The chase: the camera keeps close behind and looks at the bullet.
    while (!bullet->onHit && engine::Time::time - fired < 10.0f) {
        Frames(1);
        if (bullet->onHit) break;
        EXPECT_FLOAT_EQ(dino->mf_HealthVal, 100.0f) << "the damage comes on arrival";
        const glm::vec3 toBullet = glm::normalize(bullet->transform()->position() - follow()->transform()->position());
        EXPECT_GT(glm::dot(follow()->transform()->forward(), toBullet), 0.999f);
    }
    ASSERT_TRUE(bullet->onHit);
    const float hit = engine::Time::time;
    EXPECT_LE(dino->mf_HealthVal, 0.0f);
    EXPECT_EQ(follow()->mMode, Mode::MoveCamera);
    EXPECT_TRUE(rifle()->Is_ReadyShoot);
    EXPECT_TRUE(bullet->mg_BldParticle->activeSelf());
    EXPECT_FALSE(bullet->mg_Particle->activeSelf());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(followCamera()->fieldOfView, 60.0f);  // widened from 15 in 0.2 s

    while (engine::Time::time - hit < 1.5f - 1.5f / 60.0f) Frames(1);  // the last frame before 1.5 s
    EXPECT_TRUE(followCamera()->enabled());
    Frames(2);
    EXPECT_FALSE(followCamera()->enabled());  // 1.5 s after the hit the main view is back
    EXPECT_FALSE(follow()->isCameraMovement);
    EXPECT_TRUE(bulletObject);
    Seconds(0.12f);
    EXPECT_FALSE(bulletObject) << "the bullet is gone 0.1 s later";
}

// A wall put across the chase: the camera stops in front of it and watches the bullet over it;
// the play area's controls are hidden while the camera has the view and come back with it.
TEST_F(BulletTest, TheChaseStopsInFrontOfAWallAcrossItsPathAndTheControlsHideMeanwhile) {
    BulletControl* bullet = HeadShot(80.0f);
    ASSERT_NE(bullet, nullptr);
    engine::CanvasGroup* controls = ui()->mg_PlayArea->transform()->Find("Controls")->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(controls, nullptr);
    Frames(2);
    EXPECT_FLOAT_EQ(controls->alpha, 0.0f);
    EXPECT_FALSE(controls->interactable);
    while (follow()->mMode != Mode::CP3) Frames(1);
    const glm::vec3 start = follow()->transform()->position();
    const glm::vec3 along = glm::normalize(PartOf(dino, "Head")->transform()->position() - start);
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition(start + along * 20.0f);
    wall->transform()->SetRotation(glm::quatLookAt(along, glm::vec3(0, 1, 0)));
    wall->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 40.0f, 0.5f});
    const float before = 20.0f - 0.25f - CameraSmoothFollow::kClearance;
    float farthest = 0.0f;
    for (int frame = 0; frame < 600 && follow()->isCameraMovement; ++frame) {
        Frames(1);
        farthest = std::max(farthest, glm::dot(follow()->transform()->position() - start, along));
    }
    EXPECT_LT(farthest, before + 0.01f);
    EXPECT_GT(farthest, before - 1.0f) << "it got as far as the wall";
    EXPECT_FALSE(follow()->isCameraMovement);
    Frames(1);
    EXPECT_FLOAT_EQ(controls->alpha, 1.0f);
    EXPECT_TRUE(controls->interactable);
}

// Ground sloping up under the bullet's path until it lies closer to the path than the camera
// may come: the camera slides along it and keeps up, instead of sticking where it first
// touched and watching the bullet fly off (a shot low over the grass did).
TEST_F(BulletTest, TheChaseSlidesOverGroundItGrazesAndKeepsUp) {
    BulletControl* bullet = HeadShot(80.0f);
    ASSERT_NE(bullet, nullptr);
    while (follow()->mMode != Mode::CP3) Frames(1);
    const glm::vec3 start = follow()->transform()->position();
    const glm::vec3 end = PartOf(dino, "Head")->transform()->position();
    const glm::vec3 along = glm::normalize(end - start);
    const glm::vec3 side = glm::normalize(glm::cross(along, glm::vec3(0, 1, 0)));
    // The slab's top runs from 1 unit under the camera to 0.1 under the head.
    const glm::vec3 low = start - glm::vec3(0, 1.0f, 0), high = end - glm::vec3(0, 0.1f, 0);
    const glm::vec3 slope = glm::normalize(high - low), up = glm::normalize(glm::cross(side, slope));
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetPosition(glm::mix(low, high, 0.5f) - up * 0.5f);
    ground->transform()->SetRotation(glm::quatLookAt(slope, up));
    ground->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, glm::distance(low, high) + 40.0f});
    float farthest = 0.0f;
    while (!bullet->onHit && follow()->isCameraMovement) {
        Frames(1);
        if (!bullet->onHit) farthest = std::max(farthest, glm::distance(follow()->transform()->position(), bullet->transform()->position()));
    }
    EXPECT_LT(farthest, 4.0f) << "the camera fell behind the bullet";
}

TEST_F(BulletTest, TheChaseOffsetSwingsAcrossFromTheSideOfItsStartPose) {
    for (bool right : {false, true}) {
        Play();
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->transform()->SetPosition(eye()->position() + glm::vec3(0, 0, 30));
        rifle()->isRightplace = right;
        follow()->SetCameraMovementStatus(true, target->transform(), Mode::CP3);
        const float start = right ? 0.25f : -0.25f;
        EXPECT_FLOAT_EQ(follow()->_RightLeftMovementVal, start);
        EXPECT_FLOAT_EQ(follow()->_fUpdateTime, 5.0f);
        Seconds(2.0f);
        const float now = follow()->_RightLeftMovementVal;
        EXPECT_LT(std::abs(now - -start), std::abs(start - -start)) << "it drifts toward the other side";
        EXPECT_GT(follow()->_fUpdateTime, 25.0f);  // the chase gain eases up toward 30
        follow()->SetCameraMovementStatus(false, nullptr, Mode::CP3);
        Enter(1);  // a fresh scene for the other side
    }
}

TEST_F(BulletTest, SwitchedOffTheFollowCameraMovesNothingAndDrawsNothing) {
    Play();
    ASSERT_FALSE(followCamera()->enabled());
    const glm::vec3 at = follow()->transform()->position();
    Seconds(1.0f);
    EXPECT_EQ(follow()->transform()->position(), at);
    for (engine::Camera* cam : engine::Camera::allCameras()) EXPECT_NE(cam, followCamera());
}

}  // namespace
