/*
 * Checks small components that adapt the game to its device or show state: quality by graphics
 * memory, full screen on the first start, draw distances, control scheme and coin display. Each
 * test adds the component to a new object, runs a few frames and reads the result from engine
 * settings, static variables or a text. Much of that state is global, so fixtures put it back and
 * tests set their own starting values.
 */
#include <gtest/gtest.h>

#include "support/param_name.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/text.h"
#include "game/state/camera_rendering_script.h"
#include "game/state/full_screen_controller.h"
#include "game/state/game_var.h"
#include "assets/vocabulary.h"
#include "game/state/quality_settings_in_game.h"
#include "game/state/static_variables.h"
#include "game/state/update_coin_count.h"
#include "support/fixtures.h"

namespace {

using testing_support::EngineTest;

// [SECTION] quality by graphics memory

struct MemoryCase {
    int megabytes;
    int level;
};

// GoogleTest builds the test names from this output through PrintToStringParamName, so it must be
// unique for each case and hold only letters, digits and underscores.
void PrintTo(const MemoryCase& c, std::ostream* os) { testing_support::ParamName(os, "Memory", c.megabytes, "MB_Quality", c.level); }

class QualityTest : public EngineTest, public ::testing::WithParamInterface<MemoryCase> {
protected:
    // The override and the level are global and would leak into later tests. The destructor also
    // runs after a failed check.
    ~QualityTest() override {
        engine::SystemInfo::SetGraphicsMemoryOverride(std::nullopt);
        engine::QualitySettings::SetQualityLevel(3);
    }
};

TEST_P(QualityTest, PicksTheLevelBeforeTheFirstFrame) {
    engine::SystemInfo::SetGraphicsMemoryOverride(GetParam().megabytes);
    engine::QualitySettings::SetQualityLevel(1);  // neither answer
    engine::GameObject::Create("Quality")->AddComponent<QualitySettingsInGame>();
    Frames(1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), GetParam().level) << GetParam().megabytes << " MB";
}

// The cases sit on both sides of each boundary: 512 still gives level 0 and 513 gives 2, 1024
// still gives 2 and 1025 gives 3. Level 1 is never expected, which is why the test can start from
// it.
INSTANTIATE_TEST_SUITE_P(Boundaries, QualityTest,
                         ::testing::Values(MemoryCase{256, 0}, MemoryCase{512, 0}, MemoryCase{513, 2}, MemoryCase{1024, 2},
                                           MemoryCase{1025, 3}, MemoryCase{8192, 3}),
                         ::testing::PrintToStringParamName());

// [SECTION] full screen on the first start

class FullScreenTest : public EngineTest {
protected:
    ~FullScreenTest() override { engine::Screen::SetFullScreen(false); }
};

TEST_F(FullScreenTest, FirstStartLeavesAndReturnsOneSecondLaterThenNeverAgain) {
    engine::Screen::SetFullScreen(true);  // how the window opened
    auto* controller = engine::GameObject::Create("FullScreen")->AddComponent<FullScreenController>();
    // No frame has run yet, so the controller must leave full screen as soon as it is added.
    EXPECT_FALSE(engine::Screen::fullScreen());
    // At 60 frames a second this stops just short of the one-second delay, and the two frames
    // further down carry it past. The stored flag is still 0 here, so it is written with the
    // return and not at the start.
    Frames(59);
    EXPECT_FALSE(engine::Screen::fullScreen()) << "still out of full screen before 1 s";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FullScreenController::kEnableFullScreenKey, 0), 0);
    Frames(2);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FullScreenController::kEnableFullScreenKey, 0), 1);
    // With the first controller gone, anything that changes below can only come from the second.
    engine::Destroy(controller->gameObject());
    Frames(1);

    // A later start (a new controller with the flag stored) leaves the screen alone.
    auto* later = engine::GameObject::Create("FullScreen")->AddComponent<FullScreenController>();
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_FALSE(later->IsInvoking());
    engine::Screen::SetFullScreen(false);  // the player chose a window
    // Twice the delay, so a return that was wrongly scheduled would have happened by now.
    Frames(120);
    EXPECT_FALSE(engine::Screen::fullScreen());
}

// [SECTION] draw distance of far scenery

TEST_F(EngineTest, CameraRenderingCullsOnlyDistantSceneryAt70Units) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* camera = go->AddComponent<engine::Camera>();
    // A value that is neither 70 nor 0, so the loop below proves that the script wrote all 32
    // entries.
    camera->layerCullDistances.fill(15.0f);  // whatever the scene had
    go->AddComponent<CameraRenderingScript>();
    Frames(1);
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_EQ(camera->layerCullDistances[static_cast<size_t>(layer)], layer == layers::kDistant ? 70.0f : 0.0f) << layer;
    }
    // A distance of 0 means no limit of its own: the layer is drawn up to the far plane.
    EXPECT_EQ(camera->CullDistance(layers::kDefault), camera->farClipPlane);
    EXPECT_TRUE(camera->layerCullSpherical);  // a pan keeps the same grass

    // Without a main camera the script has nothing to do.
    engine::GameObject::Create("Lonely")->AddComponent<CameraRenderingScript>();
    // The camera still exists but no longer counts as the main one. Nothing is checked afterwards;
    // the step passes if the frame runs without a crash.
    go->tag = "Untagged";
    Frames(1);
}

// [SECTION] control scheme

TEST_F(EngineTest, ControlSchemeIsMouseOnTheDesktopAndTouchWhenTesting) {
    GameVar::GameControlles = 0;
    auto* var = engine::GameObject::Create("GameVar")->AddComponent<GameVar>();
    EXPECT_EQ(GameVar::myScript, var);
    Frames(1);
    EXPECT_EQ(GameVar::GameControlles, GameVar::kMouseControl);

    auto* test = engine::GameObject::Create("GameVarTest")->AddComponent<GameVar>();
    // Set after the component was added but before its first frame, so the scheme has to be chosen
    // in that frame and not on waking.
    test->Is_Test = true;
    Frames(1);
    EXPECT_EQ(GameVar::GameControlles, GameVar::kTouchControl);
}

// [SECTION] coin display

TEST_F(EngineTest, CoinDisplayShowsTheBalanceOnTheFrameAfterItChanged) {
    engine::GameObject* go = engine::GameObject::Create("Coins");
    auto* text = go->AddComponent<engine::Text>();
    text->text = "Coins";
    auto* display = go->AddComponent<UpdateCoinCount>();
    display->_CoinText = text;
    Frames(1);
    EXPECT_EQ(text->text, "0") << "the first frame always writes";

    StaticVariables::mi_TotalCoins = 1250;
    // Changing the balance doesn't touch the text by itself; the display compares once a frame.
    EXPECT_EQ(text->text, "0");
    Frames(1);
    EXPECT_EQ(text->text, "1250");
    EXPECT_EQ(display->currentCoinVal, 1250);

    text->text = "scribbled";  // nothing changed: the text is left alone
    Frames(1);
    EXPECT_EQ(text->text, "scribbled");
}

TEST_F(EngineTest, CoinDisplayWritesOnItsFirstFrameWhateverTheStoredBalance) {
    StaticVariables::mi_TotalCoins = -1;  // the value it starts from; out of range, it reads as 0, still shown
    auto* text = engine::GameObject::Create("Coins")->AddComponent<engine::Text>();
    auto* display = text->gameObject()->AddComponent<UpdateCoinCount>();
    display->_CoinText = text;
    Frames(1);
    EXPECT_EQ(text->text, "0");
}

}  // namespace
