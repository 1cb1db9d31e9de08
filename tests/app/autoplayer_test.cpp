// The autoplayer wins every sniper level on the stand-in dinosaurs and rifle, from fresh
// preferences, through the HUD and the drag, and the level-complete payment matches the vital
// shots it was seen to make.
#include <gtest/gtest.h>

#include "app/autoplayer.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/ui/text.h"
#include "game/level_fixture.h"
#include "game/sniper/raycastfire.h"
#include "game/sniper/sniper_standin.h"
#include "game/state/game_var.h"
#include "game/state/static_variables.h"

using namespace testing_support;
using SV = StaticVariables;

namespace {

constexpr float kLevelBound = 240.0f;  // seconds of game clock for any sniper level

class AutoplayerTest : public LevelTest, public ::testing::WithParamInterface<int> {
protected:
    AutoplayerTest() {
        sniper_standin::Register();
        engine::Random::InitState(1);  // the same run whatever ran before
    }
    ~AutoplayerTest() override { GameVar::GameControlles = GameVar::kMouseControl; }

    // Plays until a result screen; the game time it took, or a negative number for none.
    float PlayOut(Autoplayer& player) {
        const float start = engine::Time::time;
        while (engine::Time::time - start < kLevelBound) {
            Frames(1);
            player.AfterFrame();
            if (IsShowing(ui()->mg_LC) || IsShowing(ui()->mg_LF)) return engine::Time::time - start;
        }
        return -1.0f;
    }

    engine::InputSystem input_;
};

TEST_P(AutoplayerTest, WinsTheSniperLevelAndIsPaidForTheVitalShotsItMade) {
    const int levelNumber = GetParam();
    const int coinsBefore = SV::mi_TotalCoins;
    Enter(levelNumber);  // the objective page; the autoplayer presses BEGIN itself
    Autoplayer player(input_);
    const float took = PlayOut(player);
    ASSERT_GT(took, 0.0f) << "no result within " << kLevelBound << " s";
    ASSERT_TRUE(IsShowing(ui()->mg_LC)) << "level failed: " << (ui()->Text_LFReason ? ui()->Text_LFReason->text : "");
    Seconds(2.5f);  // the payment a second after the page opens, and its counting up

    raycastfire* rays = raycastfire::_instance;
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->mi_HeadShots, player.ShotNamesSeen("Head Shot"));
    EXPECT_EQ(rays->mi_BrainShots, player.ShotNamesSeen("Brain Shot"));
    EXPECT_EQ(rays->mi_HeartShots, player.ShotNamesSeen("Heart Shot"));
    EXPECT_EQ(rays->mi_LungShots, player.ShotNamesSeen("Lung Shot"));
    // Every target died to a shot the HUD named: the vital ones and the body shots.
    const int vital = rays->mi_HeadShots + rays->mi_BrainShots + rays->mi_HeartShots + rays->mi_LungShots;
    EXPECT_EQ(vital + player.ShotNamesSeen("Body Shot"), std::stoi(ui()->Text_TtlTargets->text));
    const int pay = 500 * rays->mi_HeadShots + 300 * rays->mi_BrainShots + 150 * (rays->mi_HeartShots + rays->mi_LungShots) + 100 * levelNumber;
    EXPECT_EQ(SV::mi_TotalCoins - coinsBefore, pay);
    EXPECT_EQ(ui()->_iLevelRewards, pay);
    std::printf("level %d: %.1f s, %d shots, head %d brain %d heart %d lung %d body %d\n", levelNumber, took, player.shotsFired(),
                rays->mi_HeadShots, rays->mi_BrainShots, rays->mi_HeartShots, rays->mi_LungShots, player.ShotNamesSeen("Body Shot"));
}

INSTANTIATE_TEST_SUITE_P(SniperLevels, AutoplayerTest, ::testing::Values(1, 3, 5, 8, 10, 13, 14, 16, 17, 20), ::testing::PrintToStringParamName());

TEST_F(AutoplayerTest, AimsByTouchAsWellAsByMouse) {
    GameVar::GameControlles = GameVar::kTouchControl;
    Enter(3);
    Autoplayer player(input_);
    ASSERT_GT(PlayOut(player), 0.0f);
    EXPECT_TRUE(IsShowing(ui()->mg_LC));
}

}  // namespace
