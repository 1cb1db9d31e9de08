#include "ui/front/loading_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/sound_manager.h"
#include "game/state/static_variables.h"

void LoadingPage::Awake() {
    engine::AudioListener::volume = 0.0f;
    if (Sound_Manager* sound = Sound_Manager::_instance) sound->Stop_AllSounds();
}

void LoadingPage::Start() {
    StartCoroutine(LoadRoutine());
    Show(0.0f);
}

engine::Routine LoadingPage::LoadRoutine() {
    // An empty name leaves the player here, at 0 %; an unknown one is an error line and the same.
    if (!StaticVariables::_sSceneToLoad.empty()) _async = engine::SceneManager::LoadSceneAsync(StaticVariables::_sSceneToLoad);
    co_return;
}

void LoadingPage::Update() {
    if (_async) Show(FillFor(_async->progress));
}

float LoadingPage::FillFor(float progress) { return std::clamp(progress + 0.1f, 0.0f, 1.0f); }

std::string LoadingPage::LabelFor(float fill) {
    // The whole part of the percentage; the small allowance keeps 0.3 + 0.1 from showing 39.
    return std::to_string(static_cast<int>(std::floor(fill * 100.0f + 1e-3f))) + " %";
}

void LoadingPage::Show(float fill) {
    if (_ProgressBarSlider) _ProgressBarSlider->fillAmount = fill;
    if (txt_Loading1) txt_Loading1->text = LabelFor(fill);
}
