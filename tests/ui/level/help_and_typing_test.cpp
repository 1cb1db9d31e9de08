// The first level's help steps, which withhold the zoom slider and the fire button until they
// are taught, and the typed objective.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/level_fixture.h"
#include "game/sniper/zoom_slider.h"
#include "ui/level/help_controller.h"
#include "ui/level/type_writer_cs.h"

using namespace testing_support;

namespace {

// Checks how the first level's tutorial hands over its controls, then how an objective is typed
// out letter by letter. The tutorial tests run on a real level and compare the help index with
// what is showing after each press or wait; the typing tests need only a text object and count
// frames of 1/60 s.
TEST_F(LevelTest, HelpStepsShowTheSliderInStepOneAndTheFireButtonThreeSecondsAfterZooming) {
    Enter(1);
    Begin();
    ASSERT_TRUE(IsShowing(ui()->mg_Tuto[0]));
    HelpController* help = HelpController::Instance;
    ASSERT_NE(help, nullptr);
    // Checks the index, both withheld controls and the cards together: exactly the card with the
    // current index may show.
    auto step = [&](int index, bool slider, bool fire) {
        EXPECT_EQ(help->HelpIndex, index);
        EXPECT_EQ(IsShowing(ui()->mg_Slider), slider) << "step " << index;
        EXPECT_EQ(IsShowing(ui()->mg_BtnFire), fire) << "step " << index;
        for (size_t card = 0; card < help->HelpTypes.size(); ++card) EXPECT_EQ(IsShowing(help->HelpTypes[card]), static_cast<int>(card) == index);
    };
    step(0, false, false);
    help->ShowNextHelp();  // the first card's own button
    step(1, true, false);
    // Taking hold of the slider is not enough; the step moves on when it is let go.
    ZoomSlider::myScript->SliderState(true);
    step(1, true, false);
    ZoomSlider::myScript->SliderState(false);  // letting go of the slider
    step(2, true, false);
    Seconds(2.9f);
    step(2, true, false);
    Seconds(0.2f);
    step(3, true, true);

    // Reopening the tutorial starts again at the first card and withholds both controls, although
    // step 3 had given them back.
    ui()->Show_Tuto(0, false);
    ui()->Show_Tuto(0, true);
    step(0, false, false);
}

TEST_F(LevelTest, ClosingTheTutorialGivesBackTheControlsItWithheld) {
    Enter(1);
    Begin();
    ASSERT_FALSE(IsShowing(ui()->mg_BtnFire));
    // Closed at the first card, before either control was taught, so the close itself must bring
    // both back.
    ui()->OnBtnClick("Btn_SniperTuto");
    EXPECT_FALSE(IsShowing(ui()->mg_Tuto[0]));
    EXPECT_TRUE(IsShowing(ui()->mg_Slider));
    EXPECT_TRUE(IsShowing(ui()->mg_BtnFire));
}

class TypeWriterTest : public EngineTest {
protected:
    TypeWriter_CS* Make(const std::string& word, float delay) {
        engine::GameObject* go = engine::GameObject::Create("Objective");
        text_ = go->AddComponent<engine::Text>();
        auto* typing = go->AddComponent<TypeWriter_CS>();
        typing->Word = word;  // no LevelManager here: the word stays as given
        typing->LetterToLetterDelay = delay;
        typing->Text_Show = text_;
        return typing;
    }
    engine::Text* text_ = nullptr;
};

TEST_F(TypeWriterTest, FortyLettersAtFiveHundredthsAreAllShownTwoSecondsAfterTypingStarts) {
    const std::string word = "Hunt the three raptors near the old hut.";
    ASSERT_EQ(word.size(), 40u);
    Make(word, 0.05f);
    Frames(1);  // typing starts before the first frame
    EXPECT_EQ(text_->text, "");
    Frames(3);  // 0.05 s
    EXPECT_EQ(text_->text, "H");
    // 118 frames so far, the first of which only starts the typing: 117 / 60 = 1.95 s, or 39
    // letters at 0.05 s each.
    Frames(114);  // 1.95 s
    EXPECT_EQ(text_->text, word.substr(0, 39));
    Frames(3);  // 2 s
    EXPECT_EQ(text_->text, word);
}

TEST_F(TypeWriterTest, ChangingTheWordStopsTheTypingAfterTheCurrentLetter) {
    TypeWriter_CS* typing = Make("Objective", 0.05f);
    Frames(1 + 9);  // three letters
    ASSERT_EQ(text_->text, "Obj");
    typing->Word = "Something else";
    // A second is ample for the six letters left of "Objective", so a typist that went on would
    // show here.
    Frames(60);
    EXPECT_EQ(text_->text, "Obj");
}

// In UTF-8 the é takes two bytes, so stepping by bytes would show a broken character after the R.
TEST_F(TypeWriterTest, ALetterIsAWholeCharacterNeverHalfOfOne) {
    Make("Ré", 0.05f);
    Frames(1 + 3);
    EXPECT_EQ(text_->text, "R");
    Frames(3);
    EXPECT_EQ(text_->text, "Ré");
}

}  // namespace
