// The front end's scenes and the ways between them and the levels: boot, the level selection
// and the gun shop into a level with its gun, and back from the result screens by the
// hand-over flags (NEXT to the level selection, RETRY to the shop on the same level).
#include <gtest/gtest.h>

#include "app/first_scene.h"
#include "scenes/pages/front_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/level_fixture.h"
#include "game/state/static_variables.h"
#include "ui/front/level_selection_handler.h"
#include "ui/front/menu_handler.h"
#include "ui/front/upgrade_manager.h"

using namespace testing_support;
using SV = StaticVariables;

namespace {

// Adds the menu and loading scenes to the level fixture's, so a test can walk the whole way from
// the menu to a level and back.
class FrontScenesTest : public LevelTest {
protected:
    FrontScenesTest() {
        engine::SceneManager::RegisterScene({"0_Menu", 1, BuildMenuScene, {}});
        engine::SceneManager::RegisterScene({"LoadingScene", 2, BuildLoadingScene, {}});
    }
    // These hand-over values are static and outlive the scenes, so they are put back here; a flag
    // left set would open the wrong page in the next test.
    ~FrontScenesTest() override {
        SV::_sSceneToLoad = "0_Menu";
        SV::mb_ShowLevelsel = SV::mb_ShowUpgrade = SV::IsCameFromLC = false;
        MenuHandler::IsShownWatchToUnlock = false;
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene().name; }
    // Waits at most 30 frames. The ASSERT ends only this helper, so a calling test carries on
    // after the failure is recorded.
    void UntilScene(const std::string& name) {
        for (int i = 0; i < 30 && Active() != name; ++i) Frames(1);
        ASSERT_EQ(Active(), name);
    }
    void OpenMenu() {
        engine::SceneManager::LoadScene("0_Menu");
        Frames(30);
    }
    // An object that does not exist counts as not shown, so a false result does not tell a hidden
    // page from one that was not built.
    static bool Shown(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    // The object must exist and carry a Text. The reference points into that component, so it is
    // good only while the scene lives.
    static const std::string& TextOf(const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::Text>()->text; }
};

TEST_F(FrontScenesTest, BootGoesToTheMenuUnlessALevelWasAsked) {
    // Level 0 means that none was asked for and leads to the menu; 4 goes straight to its level
    // scene.
    for (int level : {0, 4}) {
        engine::GameObject::Create("First")->AddComponent<FirstSceneLoader>()->level = level;
        Frames(2);
        EXPECT_EQ(Active(), level == 0 ? "0_Menu" : "Forest_19") << level;
    }
}

TEST_F(FrontScenesTest, ALockedLevelOpensNothingAndTheShopStartsAnUnlockedOneWithTheGunOnShow) {
    // With three levels open, 4 is refused and 2 accepted below. The mask opens the first two
    // assault guns, so the second can be taken into the level.
    SV::mi_UnlockedLevels = 3;
    SV::strUnlockedAssaults = "110000000000000";
    OpenMenu();
    ASSERT_TRUE(Shown("MainPage"));
    MenuHandler::_instance->OnBtnClick("Btn_Play");
    Frames(2);
    ASSERT_NE(LevelSelectionHandler::_instance, nullptr);
    LevelSelectionHandler::_instance->Select_Level(4);
    Frames(2);
    EXPECT_FALSE(Shown("UpgradeObj"));
    LevelSelectionHandler::_instance->Select_Level(2);
    Frames(30);
    ASSERT_TRUE(Shown("AssaultPage"));
    EXPECT_EQ(SV::mi_CurrentLevel, 2);
    // Level 2 is an assault level, so selecting it also sets the gun type and opens the assault
    // page.
    EXPECT_EQ(SV::mi_Guntype, 2);
    // Moves the shop from the first gun to the second. Playing from there stores the gun on show
    // as the selected one.
    UpgradeManager::_instance->OnBtnClick("Btn_NextUpgrade");
    Frames(20);
    EXPECT_EQ(TextOf("Text_GunName"), "Viper");
    UpgradeManager::_instance->OnBtnClick("Btn_Play");
    // One frame is enough to reach the loading scene, which is checked before the wait below lets
    // it pass on to the level.
    Frames(1);
    EXPECT_EQ(Active(), "LoadingScene");
    EXPECT_EQ(SV::mi_Selected_Assault, 2);
    UntilScene("Forest_19");
}

TEST_F(FrontScenesTest, NextLeadsToTheLevelSelectionWithTheNewLevelPreselectedAndRetryToTheShopOnTheSameLevel) {
    SV::mi_UnlockedLevels = 1;
    Enter(1);
    Begin();
    ui()->Show_LCProperties();  // the win unlocks level 2
    ui()->OnBtnClick("Btn_NextLevel");
    UntilScene("0_Menu");
    Frames(30);
    EXPECT_TRUE(Shown("LevelSelection"));
    EXPECT_FALSE(Shown("UpgradeObj"));
    EXPECT_EQ(SV::mi_CurrentLevel, 2);
    EXPECT_EQ(TextOf("Text_LevelNum"), "Mission 2");
    // The trip back by NEXT is counted in the preferences, here for the first time.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MenuHandler::kFromLCCountKey), 1);

    // The same win left by the other button: RETRY must keep level 1 current, although level 2 is
    // now unlocked, and open the sniper page that belongs to it.
    Enter(1);
    Begin();
    ui()->Show_LCProperties();
    ui()->OnBtnClick("Btn_LCRetry");
    UntilScene("0_Menu");
    Frames(30);
    EXPECT_TRUE(Shown("SniperPage"));
    EXPECT_FALSE(Shown("MenuObj"));
    EXPECT_EQ(SV::mi_CurrentLevel, 1);
}

TEST_F(FrontScenesTest, InALevelTheBackKeyPausesAndResumes) {
    engine::InputSystem input;
    auto escape = [&] {
        // Press and release go into separate frames, so the second call is seen as a new press and
        // not as a key still held.
        input.Queue({.type = engine::InputEvent::Type::KeyDown, .key = engine::KeyCode::Escape});
        Frames(1);
        input.Queue({.type = engine::InputEvent::Type::KeyUp, .key = engine::KeyCode::Escape});
        Frames(1);
    };
    Enter(1);
    Begin();
    escape();
    EXPECT_TRUE(IsShowing(ui()->mg_Pause));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // Game time stands still at this point, so resuming shows that input is handled even at a time
    // scale of 0.
    escape();
    EXPECT_FALSE(IsShowing(ui()->mg_Pause));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
