// The plain menu and the way from it into a level and back: level, result, next level.
#include <gtest/gtest.h>

#include "app/first_scene.h"
#include "scenes/pages/front_scenes.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/level_fixture.h"
#include "game/state/static_variables.h"

using namespace testing_support;
using SV = StaticVariables;

namespace {

class FrontScenesTest : public LevelTest {
protected:
    FrontScenesTest() {
        engine::SceneManager::RegisterScene({"0_Menu", 1, BuildMenuScene, {}});
        engine::SceneManager::RegisterScene({"LoadingScene", 2, BuildLoadingScene, {}});
    }
    ~FrontScenesTest() override { SV::_sSceneToLoad = "0_Menu"; }
    std::string Active() const { return engine::SceneManager::GetActiveScene().name; }
    void UntilScene(const std::string& name) {
        for (int i = 0; i < 30 && Active() != name; ++i) Frames(1);
        ASSERT_EQ(Active(), name);
    }
};

TEST_F(FrontScenesTest, BootGoesToTheMenuUnlessALevelWasAsked) {
    for (int level : {0, 4}) {
        engine::GameObject::Create("First")->AddComponent<FirstSceneLoader>()->level = level;
        Frames(2);
        EXPECT_EQ(Active(), level == 0 ? "0_Menu" : "Forest_19") << level;
    }
}

TEST_F(FrontScenesTest, ALockedLevelIsRefusedAndAnUnlockedOneStartsThroughTheLoadingPageWithItsGunType) {
    SV::mi_UnlockedLevels = 3;
    engine::SceneManager::LoadScene("0_Menu");
    Frames(1);
    engine::LogCapture log;
    StartLevelThroughLoading(4);
    Frames(1);
    EXPECT_EQ(Active(), "0_Menu");
    EXPECT_TRUE(log.ContainsPart("level 4 is not unlocked"));
    StartLevelThroughLoading(2);
    Frames(1);
    EXPECT_EQ(Active(), "LoadingScene");
    EXPECT_EQ(SV::mi_CurrentLevel, 2);
    EXPECT_EQ(SV::mi_Guntype, 2);
    UntilScene("Forest_19");
}

TEST_F(FrontScenesTest, AWonLevelLeadsThroughTheMenuToTheNextLevel) {
    SV::mi_UnlockedLevels = 1;
    Enter(1);
    Begin();
    ui()->Show_LCProperties();  // the win unlocks level 2
    ui()->OnBtnClick("Btn_NextLevel");
    UntilScene("0_Menu");
    engine::GameObject* play = engine::GameObject::Find("Btn_Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->transform()->Find("Caption")->gameObject()->GetComponent<engine::Text>()->text, "PLAY LEVEL 2");
    EXPECT_FALSE(SV::IsCameFromLC) << "the menu reads the hand-over flags once";
    play->GetComponent<engine::Button>()->Click();
    UntilScene("Forest_19");
    EXPECT_EQ(SV::mi_CurrentLevel, 2);
}

TEST_F(FrontScenesTest, TheMenuOffersTheLevelAfterAWinAndTheSameOneAfterARetry) {
    SV::mi_CurrentLevel = 5, SV::mi_UnlockedLevels = 6;
    SV::IsCameFromLC = true;
    EXPECT_EQ(SuggestedLevel(), 6);
    SV::IsCameFromLC = false;
    EXPECT_EQ(SuggestedLevel(), 5);
    SV::mi_UnlockedLevels = 5, SV::IsCameFromLC = true;
    EXPECT_EQ(SuggestedLevel(), 5) << "nothing past the unlocked levels";
    SV::IsCameFromLC = false;
    SV::mi_CurrentLevel = 7;  // a test start of a locked level
    EXPECT_EQ(SuggestedLevel(), 5);
}

}  // namespace
