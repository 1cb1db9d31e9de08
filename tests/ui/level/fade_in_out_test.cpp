// The screen flash: its timeline, and a second flash picking up from the alpha it finds.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "support/fixtures.h"
#include "ui/level/fade_in_out.h"

using namespace testing_support;

namespace {

// Plays the screen flash on a bare image and samples it along its timeline. The fixture hangs an
// inactive, clear image under a holder carrying the flash component, and the tests start the
// coroutine, step frames and read back the image's alpha and active flag. Steps add up from the
// start of the flash, so changing one shifts the later checks.
class FadeInOutTest : public EngineTest {
protected:
    FadeInOutTest() {
        engine::GameObject* holder = engine::GameObject::Create("Fade");
        engine::GameObject* go = engine::GameObject::Create("Image", holder->transform());
        image_ = go->AddComponent<engine::Image>();
        image_->color = {0, 0, 0, 0};
        go->SetActive(false);
        fade_ = holder->AddComponent<FadeInOut>();
        fade_->FadeImage = go;
        Frames(1);
    }
    void Flash(float delay) { fade_->StartCoroutine(fade_->Call_Fade(delay)); }
    float alpha() const { return image_->color.a; }
    bool on() const { return image_->gameObject()->activeSelf(); }
    // Frames of 1/60 s for `s` seconds.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::Image* image_ = nullptr;
    FadeInOut* fade_ = nullptr;
};

TEST_F(FadeInOutTest, FlashRisesHoldsFallsAndSwitchesOffAfterDelayPlusOnePointTwoSeconds) {
    Flash(0.1f);
    Seconds(0.05f);
    EXPECT_FALSE(on());
    Seconds(0.05f + 0.25f);  // halfway up
    EXPECT_TRUE(on());
    EXPECT_NEAR(alpha(), 0.5f, 0.04f);
    Seconds(0.25f);  // 0.6 s: fully covered
    EXPECT_NEAR(alpha(), 1.0f, 0.001f);
    // 0.75 s in all: the fall takes 0.5 s from here, so 0.25 s later the alpha is back at 0.5.
    Seconds(0.15f);  // the hold
    EXPECT_NEAR(alpha(), 1.0f, 0.001f);
    Seconds(0.25f);
    EXPECT_NEAR(alpha(), 0.5f, 0.04f);
    Seconds(0.25f);  // 1.25 s: clear, still on
    EXPECT_NEAR(alpha(), 0.0f, 0.001f);
    EXPECT_TRUE(on());
    Seconds(0.05f);  // 1.3 s
    EXPECT_FALSE(on());
}

TEST_F(FadeInOutTest, ASecondFlashStartsFromTheAlphaItFinds) {
    Flash(0.0f);
    Seconds(0.25f);
    const float reached = alpha();
    ASSERT_GT(reached, 0.4f);
    Flash(0.0f);
    // One frame of a 0.5 s rise from clear would give only about 0.03, far below the alpha already
    // reached.
    Frames(1);
    EXPECT_GE(alpha(), reached) << "the flash does not restart from clear";
}

TEST_F(FadeInOutTest, AnImageAlreadyFullyCoveredStillWaitsHalfASecondBeforeFadingOut) {
    image_->color.a = 1.0f;
    Flash(0.0f);
    // With nothing left to rise, the 0.5 s rise still passes, then the 0.15 s hold.
    Seconds(0.5f + 0.15f);
    EXPECT_NEAR(alpha(), 1.0f, 0.001f);
    Seconds(0.1f);
    EXPECT_LT(alpha(), 1.0f);
}

}  // namespace
