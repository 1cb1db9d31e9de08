// The assault rifle on the real rig: the hold-to-fire cadence and its "AnimCount" gate, the
// fixed reload timeline and the clip count, the reserve, the zoom view and the reload button.
#include "game/assault/generic_shooter_assault.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/assault/assault_fixture.h"
#include "game/sniper/weapon_sway.h"

namespace {

using testing_support::AssaultTest;

// Game times of the shots while `frames` frames run.
std::vector<float> ShotTimes(GenericShooter_Assault* rifle, int frames, const std::function<void()>& frame) {
    std::vector<float> at;
    int before = rifle->currentammo;
    for (int i = 0; i < frames; ++i) {
        frame();
        if (rifle->currentammo != before) at.push_back(engine::Time::time);
        before = rifle->currentammo;
    }
    return at;
}

TEST_F(AssaultTest, HoldingFireFiresAtTheLongerOfTheShotDelayAndTheFireAnimation) {
    struct Case {
        float delay;
        float interval;
    } cases[] = {{0.05f, 0.1f}, {0.3f, 0.3f}};
    Play(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        rifle()->DelayForShoot = c.delay;
        rifle()->currentammo = rifle()->ammoToReload;
        gm()->CheckFire(true);
        std::vector<float> at = ShotTimes(rifle(), 60, [&] { Frames(1); });
        gm()->CheckFire(false);
        Seconds(0.5f);
        ASSERT_GE(at.size(), 3u);
        // Delayed calls run after the frame's updates, so a ready rifle fires a frame or two late.
        for (size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], c.interval - 1e-3f);
            EXPECT_LE(at[i] - at[i - 1], c.interval + 2.5f / 60.0f);
        }
    }
}

TEST_F(AssaultTest, TheShotThatEmptiesTheClipReloadsAtOnceAndTheNextShotComesAfterTheReload) {
    Play(2);
    const int reserve = rifle()->ammo;
    rifle()->currentammo = 1;
    gm()->CheckFire(true);
    Frames(1);
    EXPECT_EQ(rifle()->currentammo, rifle()->ammoToReload);
    EXPECT_EQ(ui()->Text_BulletCount->text, "20 / 20");
    EXPECT_FALSE(rifle()->Is_Fire);  // a new press is needed
    EXPECT_TRUE(rifle()->isreloading);
    EXPECT_EQ(animCount(), 2);
    EXPECT_FALSE(rifle()->clipShell->gameObject()->activeSelf());
    gm()->CheckFire(true);  // refused while the reload runs
    EXPECT_FALSE(rifle()->Is_Fire);

    Seconds(0.8f);
    EXPECT_EQ(animCount(), 3);
    Seconds(0.6f);  // 1.4 s: fire input is taken again, the clip still going in
    EXPECT_FALSE(rifle()->isreloading);
    gm()->CheckFire(true);
    EXPECT_TRUE(rifle()->Is_Fire);
    Seconds(0.2f);
    EXPECT_EQ(rifle()->currentammo, rifle()->ammoToReload);
    EXPECT_TRUE(rifle()->clipShell->gameObject()->activeSelf());
    Seconds(0.2f);  // past 1.75 s
    EXPECT_EQ(rifle()->currentammo, rifle()->ammoToReload - 1);
    EXPECT_EQ(rifle()->ammo, reserve);  // reloads never draw from the reserve
}

TEST_F(AssaultTest, AnEmptyClipWithNoReserveCannotFire) {
    Play(2);
    rifle()->ammo = 0;
    rifle()->currentammo = 0;
    Frames(1);
    gm()->CheckFire(true);  // a press between frames finds the rifle unable to fire
    Key(engine::KeyCode::LeftControl, true);  // "Fire1"
    Frames(2);
    EXPECT_FALSE(rifle()->canfire);
    EXPECT_EQ(rifle()->currentammo, 0);
    EXPECT_EQ(animCount(), 0);
}

TEST_F(AssaultTest, TheReloadButtonReloadsAFullClipAndHoldsFireUntilTheClipIsIn) {
    Play(2);
    gm()->CheckFire(true);
    Frames(1);
    ASSERT_EQ(rifle()->currentammo, 19);
    ui()->OnBtnClick("Btn_AssaultReload");
    EXPECT_EQ(rifle()->currentammo, 20);
    EXPECT_EQ(animCount(), 2);
    Seconds(1.0f);
    ui()->OnBtnClick("Btn_AssaultReload");  // again mid-reload: the timeline starts over
    Seconds(1.7f);
    EXPECT_EQ(rifle()->currentammo, 20);  // held fire never got through the reload
    Seconds(0.15f);
    EXPECT_EQ(rifle()->currentammo, 19);
}

TEST_F(AssaultTest, TheZoomViewHidesTheRifleAndCrosshairNarrowsTheViewAndStillsTheSway) {
    Play(2);
    ui()->Show_Tuto(1, false);
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    Seconds(2.0f);
    EXPECT_TRUE(ui()->mg_AssaultPointer->activeSelf());
    EXPECT_NEAR(main->fieldOfView, rifle()->normalFOV, 0.5f);

    rifle()->ToggleZoom();
    ASSERT_TRUE(rifle()->Is_ZoomMode);
    Seconds(3.0f);
    EXPECT_NEAR(rifle()->aimFOV, 45.0f - 10.0f * rifle()->ZoomMiltiplier, 1e-4f);
    EXPECT_NEAR(main->fieldOfView, rifle()->aimFOV + 5.0f, 0.5f);
    EXPECT_FALSE(ui()->mg_AssaultPointer->activeSelf());
    for (engine::GameObject* part : rifle()->GunMesh) EXPECT_FALSE(part->GetComponent<engine::Renderer>()->enabled()) << part->name;
    auto* sway = rifle()->GetComponent<weaponSway>();
    ASSERT_NE(sway, nullptr) << "the rig's weapon carries its sway";
    EXPECT_TRUE(sway->doaim);

    rifle()->ToggleZoom();
    Seconds(3.0f);
    EXPECT_NEAR(main->fieldOfView, rifle()->normalFOV, 0.5f);
    EXPECT_TRUE(ui()->mg_AssaultPointer->activeSelf());
    for (engine::GameObject* part : rifle()->GunMesh) EXPECT_TRUE(part->GetComponent<engine::Renderer>()->enabled()) << part->name;
    EXPECT_FALSE(sway->doaim);
}

}  // namespace
