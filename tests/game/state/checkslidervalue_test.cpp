/*
 * Checks that moving a sensitivity slider stores a whole step in the player prefs and in a static
 * value, and that a new component takes the stored step back. Each test starts with Make, which
 * wires a 0 to 10 slider to the component.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/state/checkslidervalue.h"
#include "game/state/static_variables.h"
#include "support/fixtures.h"

namespace {

class CheckslidervalueTest : public testing_support::EngineTest {
protected:
    Checkslidervalue* Make() {
        engine::GameObject* go = engine::GameObject::Create("Sensitivity");
        slider = go->AddComponent<engine::Slider>();
        slider->minValue = 0;
        slider->maxValue = 10;
        engine::Engine::AwakeHold hold;  // fields are set before the component wakes, as a scene authors them
        auto* c = go->AddComponent<Checkslidervalue>();
        c->_Slidervalue = slider;
        return c;
    }
    engine::Slider* slider = nullptr;
};

TEST_F(CheckslidervalueTest, AFractionalValueStoresTheStepAboveAndLogsIt) {
    Make();
    engine::LogCapture log;
    // Rounding to the nearest would give 3, so 4 shows that the value is rounded up.
    slider->SetValue(3.2f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(StaticVariables::Sensitivityvalue), 4);
    EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 4);
    EXPECT_TRUE(log.Contains("_SLider value 3.2 Sensitivity : 4"));
}

TEST_F(CheckslidervalueTest, ShowsTheStoredStepWhenEnabledAndZeroWhenNeverStored) {
    Make();
    EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 0);
    engine::PlayerPrefs::SetInt(StaticVariables::Sensitivityvalue, 7);
    // Make also replaces the slider member, so the last check reads the second slider, which
    // nobody has moved.
    Make();
    EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 7);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
}

}  // namespace
