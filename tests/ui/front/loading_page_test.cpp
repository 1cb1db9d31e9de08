// The loading page: the bar and percentage follow the load, and an empty target stays at 0 %.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/static_variables.h"
#include "support/fixtures.h"
#include "ui/front/loading_page.h"

using namespace testing_support;
using SV = StaticVariables;

namespace {

TEST(LoadingPageTest, BarIsProgressPlusATenthAndTheLabelItsWholePercent) {
    struct Case { float progress; float fill; const char* label; } cases[] = {
        {0.0f, 0.1f, "10 %"}, {0.3f, 0.4f, "40 %"}, {0.45f, 0.55f, "55 %"}, {0.7f, 0.8f, "80 %"}, {0.9f, 1.0f, "100 %"}, {1.0f, 1.0f, "100 %"},
    };
    // The label is made from FillFor's own result and not from the table's fill, so a rounding
    // error in the sum would show up as a wrong whole percent.
    for (const Case& c : cases) {
        EXPECT_NEAR(LoadingPage::FillFor(c.progress), c.fill, 1e-6f);
        EXPECT_EQ(LoadingPage::LabelFor(LoadingPage::FillFor(c.progress)), c.label) << c.progress;
    }
}

// Registers a loading scene with a page, bar and label, and a target whose preparation is four
// empty steps, so that its load is spread over several frames. `page_` is set by the scene's
// builder and may be read only while that scene is active.
class LoadingSceneTest : public EngineTest {
protected:
    LoadingSceneTest() {
        engine::SceneManager::RegisterScene({"LoadingScene", 2, [this] {
                                                 engine::GameObject* go = engine::GameObject::Create("Page");
                                                 page_ = go->AddComponent<LoadingPage>();
                                                 page_->_ProgressBarSlider = go->AddComponent<engine::Image>();
                                                 page_->txt_Loading1 = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
                                             },
                                             {}});
        engine::SceneManager::RegisterScene({"Target", 5, [] { engine::GameObject::Create("Arrived"); }, {[] {}, [] {}, [] {}, [] {}}});
    }
    ~LoadingSceneTest() override { SV::_sSceneToLoad = "0_Menu"; }
    LoadingPage* page_ = nullptr;
};

TEST_F(LoadingSceneTest, LoadsTheNamedSceneShowingItsProgressWithTheSoundMuted) {
    // Set to full first, so that the 0 checked below can only come from the loading page.
    engine::AudioListener::volume = 1.0f;
    SV::_sSceneToLoad = "Target";
    engine::SceneManager::LoadScene("LoadingScene");
    Frames(1);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    std::vector<std::string> labels;
    // The limit of 20 frames makes a load that never finishes fail the test instead of hanging it.
    for (int i = 0; i < 20 && engine::SceneManager::GetActiveScene().name == "LoadingScene"; ++i) {
        Frames(1);
        // Checked again after the frame, because that frame may have switched to the target and
        // taken the page and its label with it.
        if (engine::SceneManager::GetActiveScene().name == "LoadingScene") labels.push_back(page_->txt_Loading1->text);
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Target");
    ASSERT_GE(labels.size(), 4u) << "one step of the target's preparation a frame";
    EXPECT_EQ(labels.front(), "10 %");
    // stoi reads the leading digits and stops at the space, so "40 %" becomes 40. The percentage
    // must rise with every recorded frame, not merely never fall.
    for (size_t i = 1; i < labels.size(); ++i) EXPECT_GT(std::stoi(labels[i]), std::stoi(labels[i - 1]));
    EXPECT_LE(std::stoi(labels.back()), 100);
}

// The label stays at "0 %", not the "10 %" that a load at progress 0 would show, so the added
// tenth must not appear when no load runs.
TEST_F(LoadingSceneTest, AnEmptyTargetLeavesThePageAtZero) {
    SV::_sSceneToLoad = "";
    engine::SceneManager::LoadScene("LoadingScene");
    Frames(10);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "LoadingScene");
    EXPECT_EQ(page_->txt_Loading1->text, "0 %");
    EXPECT_EQ(page_->_ProgressBarSlider->fillAmount, 0.0f);
}

}  // namespace
