// The rifle: hold-to-fire cadence, reloads, the scope view and the rifle during a slow bullet.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/sniper/sniper_fixture.h"

using namespace testing_support;

namespace {

// The button is pressed once and never released by the test, so the shots after the first come
// from the rifle's own readiness, and letting go is its own doing too.
TEST_F(SniperTest, HoldingFireShootsEachTimeTheRifleIsReadyAndTheEmptyingShotLetsGo) {
    Play();
    AimAtSky();
    engine::LogCapture log;
    ASSERT_EQ(rifle()->currentammo, 5);
    gm()->CheckFire(true);  // held from here on
    std::vector<float> shotTimes;
    int before = rifle()->currentammo;
    // Ten seconds leave room for five shots and the reload. A shot shows as a drop in the clip
    // count; the reload raises the count and so is not taken for one.
    for (int i = 0; i < 60 * 10; ++i) {
        Frames(1);
        if (rifle()->currentammo < before) shotTimes.push_back(engine::Time::time);
        before = rifle()->currentammo;
    }
    ASSERT_EQ(shotTimes.size(), 5u) << "the fifth shot empties the clip and the held button no longer fires";
    // Ready DelayForShoot after a shot (the delayed call runs after that frame's updates), so the
    // next shot comes in the frame after.
    for (size_t i = 1; i < shotTimes.size(); ++i) {
        EXPECT_GE(shotTimes[i] - shotTimes[i - 1], rifle()->DelayForShoot);
        EXPECT_LE(shotTimes[i] - shotTimes[i - 1], rifle()->DelayForShoot + 2.5f / 60.0f);
    }
    EXPECT_FALSE(rifle()->Is_Fire);
    EXPECT_EQ(log.Count("Reloading Here"), 1);
    EXPECT_EQ(rifle()->currentammo, 5);  // reloaded
    // The reload moved 5 rounds from the reserve into the clip, leaving 25.
    EXPECT_EQ(rifle()->ammo, 25);
    gm()->CheckFire(true);  // a new press fires again
    Frames(2);
    EXPECT_EQ(rifle()->currentammo, 4);
}

TEST_F(SniperTest, TheReloadWaitsUntilTheFireAnimationHasEnded) {
    Play();
    AimAtSky();
    rifle()->currentammo = 1;
    Shoot();  // empties the clip; the fire clip (0.4 s) plays
    auto* clips = rifle()->GetComponent<engine::Animation>();
    ASSERT_TRUE(clips->IsPlaying("Fire"));
    EXPECT_EQ(rifle()->currentammo, 0);
    // The emptying shot only asks for a reload: canreload is set at once, while isreloading waits
    // for the fire clip to end.
    EXPECT_TRUE(rifle()->canreload);
    EXPECT_FALSE(rifle()->isreloading);
    int frames = 0;
    // The cap of 60 frames keeps the test from hanging if the clip never ends; 0.4 s needs about
    // 24.
    while (clips->IsPlaying("Fire") && frames < 60) {
        EXPECT_EQ(rifle()->currentammo, 0);
        Frames(1);
        ++frames;
    }
    Frames(1);  // the first frame after the animation
    EXPECT_TRUE(rifle()->isreloading);
    EXPECT_TRUE(clips->IsPlaying("Reload"));
    // The rounds are in the clip as soon as the reload starts. isreloading stays set for its 2 s,
    // so a full clip does not mean that the rifle can fire yet.
    EXPECT_EQ(rifle()->currentammo, 5);
    Seconds(2.1f);
    EXPECT_FALSE(rifle()->isreloading);
    EXPECT_FALSE(rifle()->canreload);
}

TEST_F(SniperTest, AShortReserveLowersTheClipSize) {
    Play();
    AimAtSky();
    rifle()->ammoToReload = 20;
    rifle()->ammo = 7;
    rifle()->currentammo = 1;
    Shoot();
    // Enough for the 0.4 s fire clip and the start of the reload, which is when the rounds move.
    Seconds(0.6f);
    EXPECT_EQ(rifle()->currentammo, 7);
    EXPECT_EQ(rifle()->ammo, 0);
    // The reserve of 7 cannot fill a clip of 20, so all 7 go in and the clip size itself drops to
    // 7 for later reloads.
    EXPECT_EQ(rifle()->ammoToReload, 7);
}

TEST_F(SniperTest, BothEmptyBlocksFiringAndThePressClicks) {
    Play();
    AimAtSky();
    rifle()->ammo = 0;
    rifle()->currentammo = 0;
    gm()->CheckFire(true);
    Seconds(2.0f);
    EXPECT_EQ(rifle()->currentammo, 0);
    // With nothing in clip or reserve no reload can help, so the press turns canfire off and the
    // count stays at 0 instead of going negative.
    EXPECT_FALSE(rifle()->canfire);
}

TEST_F(SniperTest, TheScopeFollowsTheSliderIsRefusedDuringAReloadAndReopensAfter) {
    Play();
    AimAtSky();
    // Just under 1 still counts as no zoom: the normal view stays and the scope is closed.
    zoomSlider()->SetValue(0.99f);
    Frames(5);
    EXPECT_FLOAT_EQ(rifle()->nextField, rifle()->normalFOV);
    EXPECT_FALSE(ui()->mg_Scope->activeSelf());
    zoomSlider()->SetValue(1.0f);
    ZoomSlider::myScript->SliderState(false);
    EXPECT_FLOAT_EQ(rifle()->aimFOV, 45.0f - 1.0f * rifle()->ZoomMiltiplier);
    zoomSlider()->SetValue(3.0f);
    ZoomSlider::myScript->SliderState(true);
    // The aimed view is 45 less the slider value times the multiplier, so 3 narrows it three times
    // as much as 1 did.
    EXPECT_FLOAT_EQ(rifle()->aimFOV, 45.0f - 3.0f * rifle()->ZoomMiltiplier);
    // nextField is the goal and the camera eases toward it, so the camera is compared only after a
    // second and with a tolerance.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(rifle()->nextField, rifle()->aimFOV);
    EXPECT_NEAR(engine::Camera::main()->fieldOfView, rifle()->aimFOV, 0.5f);
    EXPECT_TRUE(ui()->mg_Scope->activeSelf());
    EXPECT_FALSE(rifle()->GunMesh[0]->GetComponent<engine::Renderer>()->enabled());

    rifle()->currentammo = 1;
    Shoot();  // the emptying shot: a reload is wanted, the scope closes
    Frames(4);
    EXPECT_FLOAT_EQ(rifle()->nextField, rifle()->normalFOV);
    EXPECT_FALSE(ui()->mg_Scope->activeSelf());
    EXPECT_TRUE(rifle()->GunMesh[0]->GetComponent<engine::Renderer>()->enabled());
    Seconds(3.0f);  // fire clip, then the 2 s reload
    EXPECT_FALSE(rifle()->isreloading);
    // The slider was left at 3 throughout, so the scope reopens by itself once the reload is over.
    Frames(4);
    EXPECT_FLOAT_EQ(rifle()->nextField, rifle()->aimFOV);
    EXPECT_TRUE(ui()->mg_Scope->activeSelf());
}

TEST_F(SniperTest, AfterAHeadShotTheRifleStaysUnreadyAndVisibleUntilTheBulletHits) {
    Play();
    zoomSlider()->SetValue(3.0f);
    DinoBehaviourHandler* dino = StandStill(0, 60.0f, -20.0f);
    AimAt(PartOf(dino, "Head")->transform()->position());
    // Two reasons to be unready now overlap, the empty clip and the flying bullet; the bullet has
    // to hold the reload back.
    rifle()->currentammo = 1;  // the head shot also empties the clip
    Shoot();
    ASSERT_TRUE(rifle()->isBulletMoving);
    Frames(3);
    const float delay = rifle()->DelayForShoot;
    // Runs a second beyond the usual delay, to show that DelayForShoot does not make the rifle
    // ready while a slow bullet is out. Only the hit may do that.
    for (float t = 0.0f; t < delay + 1.0f && !dino->destroyPending() && dino->mf_HealthVal > 0.0f; t += 1.0f / 60.0f) {
        Frames(1);
        // The hit makes the rifle ready in the same frame that it kills, so the checks below must
        // not run for that frame.
        if (dino->mf_HealthVal <= 0.0f) break;
        ASSERT_FALSE(rifle()->Is_ReadyShoot);
        ASSERT_FALSE(rifle()->isreloading) << "no reload while the bullet flies";
        ASSERT_EQ(rifle()->currentammo, 0);
        ASSERT_FALSE(ui()->mg_Scope->activeSelf());
        ASSERT_TRUE(rifle()->GunMesh[0]->GetComponent<engine::Renderer>()->enabled());
        ASSERT_TRUE(rifle()->Hands->GetComponent<engine::Renderer>()->enabled());
    }
    // Covers whatever is left of the flight, for at most ten seconds.
    for (int i = 0; i < 600 && dino->mf_HealthVal > 0.0f; ++i) Frames(1);
    ASSERT_LE(dino->mf_HealthVal, 0.0f);
    EXPECT_TRUE(rifle()->Is_ReadyShoot);
    EXPECT_FALSE(rifle()->isBulletMoving);
    Frames(2);
    EXPECT_TRUE(rifle()->isreloading);  // the reload that waited for the bullet
}

TEST_F(SniperTest, TheFireButtonHidesTheFirstShotTutorialAndReachesTheRifle) {
    Play(1);  // level 1 opens the sniper tutorial
    ASSERT_TRUE(IsShowing(ui()->mg_Tuto[0]));
    gm()->CheckFire(true);
    // No frame runs between the call and the checks: CheckFire hides the tutorial and sets Is_Fire
    // directly.
    EXPECT_FALSE(IsShowing(ui()->mg_Tuto[0]));
    EXPECT_TRUE(rifle()->Is_Fire);
    gm()->CheckFire(false);
    EXPECT_FALSE(rifle()->Is_Fire);
    rifle()->isreloading = true;  // ignored while reloading
    gm()->CheckFire(true);
    EXPECT_FALSE(rifle()->Is_Fire);
}

}  // namespace
