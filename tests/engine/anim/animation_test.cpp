// The clip player: named clips, their state (length, time, normalized time, speed), play, stop,
// and a reload resumed by setting its time.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/anim_test_rig.h"
#include "engine/core/log.h"
#include "support/fixtures.h"

using namespace engine;
using anim_test::LegSwing;

namespace {

// Both clips are linear and do not loop: "fire" takes the leg to 10 degrees in 0.5 s, "reload" to
// 80 degrees in 2 s, or 40 degrees per second. The angles expected below follow from these
// numbers. The rig is declared before the player because the player's initializer uses it.
class AnimationTest : public testing_support::EngineTest {
protected:
    anim_test::Rig rig = anim_test::MakeRig("Weapon");
    Animation* player = rig.root->AddComponent<Animation>();

    AnimationTest() {
        player->AddClip(anim_test::RampClip("fire", 10, 0.5f, false));
        player->AddClip(anim_test::RampClip("reload", 80, 2.0f, false));
    }
};

TEST_F(AnimationTest, StateReportsLengthTimeAndNormalizedTime) {
    AnimationState* reload = player->State("reload");
    ASSERT_NE(reload, nullptr);
    EXPECT_FLOAT_EQ(reload->length(), 2.0f);
    EXPECT_FALSE(player->isPlaying());

    ASSERT_TRUE(player->Play("reload"));
    // 30 frames are 0.5 s, a quarter of the clip, so the leg stands at a quarter of 80 degrees.
    Frames(30);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->IsPlaying("reload"));
    EXPECT_FALSE(player->IsPlaying("fire"));
    EXPECT_NEAR(reload->time(), 0.5f, 1e-4);
    EXPECT_NEAR(reload->normalizedTime(), 0.25f, 1e-4);
    EXPECT_NEAR(LegSwing(rig), 20.0f, 0.05f);
}

TEST_F(AnimationTest, SpeedScalesPlaybackAndTheClipStopsAtItsEnd) {
    player->State("fire")->SetSpeed(2.0f);
    player->Play("fire");
    Frames(14);  // 0.233 s at double speed: 0.467 of 0.5 s
    EXPECT_TRUE(player->IsPlaying("fire"));
    // Sixteen frames at double speed make 0.533 s, past the end at 0.5 s. The state's time goes
    // back to 0, but the bone is not reset with it.
    Frames(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->State("fire")->time(), 0.0f);
    EXPECT_NEAR(LegSwing(rig), 10.0f, 1e-3);  // the end pose stays
}

TEST_F(AnimationTest, StoppedReloadResumesFromTheTimeItIsGiven) {
    player->Play("reload");
    Frames(60);  // half way
    // Read before Stop, which sets the state's time back to 0.
    float frame = player->State("reload")->normalizedTime();
    ASSERT_NEAR(frame, 0.5f, 1e-3);

    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->State("reload")->normalizedTime(), 0.0f);
    float held = LegSwing(rig);
    Frames(10);
    EXPECT_FLOAT_EQ(LegSwing(rig), held);  // stopping leaves the pose

    AnimationState* reload = player->State("reload");
    // SetTime takes seconds, so the saved fraction is multiplied by the length: 2.0 * 0.5 = 1.0 s.
    // Play then starts from the time already set.
    reload->SetTime(reload->length() * frame);
    player->Play("reload");
    Frames(1);
    EXPECT_NEAR(LegSwing(rig), 40.0f + 80.0f / 120.0f, 0.05f);  // carries on, no restart
    // 59 frames after resuming the clip is at about 1.983 s; two more carry it past 2 s.
    Frames(58);
    EXPECT_TRUE(player->IsPlaying("reload"));
    Frames(2);  // one second after resuming, not two
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationTest, PlayingOneClipStopsTheOtherAndUnknownNamesAreReported) {
    player->Play("reload");
    Frames(10);
    player->Play("fire");
    EXPECT_FALSE(player->IsPlaying("reload"));
    EXPECT_FLOAT_EQ(player->State("reload")->time(), 0.0f);
    EXPECT_TRUE(player->IsPlaying("fire"));

    LogCapture log;
    EXPECT_FALSE(player->Play("readyAnim"));
    EXPECT_EQ(player->State("readyAnim"), nullptr);
    // Play and State each log one error for the unknown name, and the failed Play leaves the
    // running clip alone.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 2);
    EXPECT_TRUE(player->IsPlaying("fire"));
}

}  // namespace
