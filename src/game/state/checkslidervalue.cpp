/*
 * Keeps three copies of the sensitivity step in agreement: the slider, the stored preference and
 * the static Sensitivityvalue. A drag writes the store and then refreshes the static from it;
 * enabling the component goes the other way, from the store to the slider.
 */
#include "game/state/checkslidervalue.h"

#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/state/static_variables.h"

namespace {
int StoredStep() { return engine::PlayerPrefs::GetInt(StaticVariables::Sensitivityvalue, 0); }
}  // namespace

void Checkslidervalue::Awake() {
    Sensitivityvalue = StoredStep();
    if (_Slidervalue) {
        _Slidervalue->onValueChanged.push_back([this](float) { CheckSlidervaluefunc(); });
    }
}

void Checkslidervalue::OnEnable() {
    Sensitivityvalue = StoredStep();
    // Set without notifying, so showing the stored step does not run the handler and store it
    // again.
    if (_Slidervalue) _Slidervalue->SetValueWithoutNotify(static_cast<float>(Sensitivityvalue));
}

void Checkslidervalue::CheckSlidervaluefunc() {
    if (!_Slidervalue) return;
    float value = _Slidervalue->value();
    // Rounds up to a whole step: 3.2 is stored as 4, while 0 stays 0.
    engine::PlayerPrefs::SetInt(StaticVariables::Sensitivityvalue, static_cast<int>(std::ceil(value)));
    Sensitivityvalue = StoredStep();
    std::ostringstream line;
    line << "_SLider value " << value << " Sensitivity : " << Sensitivityvalue;
    engine::Debug::Log(line.str());
}
