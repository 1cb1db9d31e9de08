/*
 * Turns the names of clicked buttons into changes of sound, screen mode and drawing quality. Each
 * click ends by redrawing the labels and colours from the settings themselves, so the page shows
 * what took effect and not what was asked for.
 */
#include "ui/front/settings_page.h"

#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/quality_settings_in_game.h"
#include "game/state/sound_manager.h"
#include "game/state/static_variables.h"

namespace {
const glm::vec4 kChosen{1.0f, 0.78f, 0.3f, 1.0f};
const glm::vec4 kOther{0.55f, 0.6f, 0.62f, 1.0f};
}  // namespace

void SettingsPage::OnEnable() { Refresh(); }

void SettingsPage::OnBtnClick(const std::string& _str) {
    if (Sound_Manager::_instance) Sound_Manager::PlayClip(Sound_Manager::_instance->Sound_Button);
    if (_str == "Btn_SetSound") {
        if (Sound_Manager::_instance) Sound_Manager::_instance->ChangeSoundState();
        else StaticVariables::iSoundStatus = StaticVariables::iSoundStatus == 1 ? 0 : 1;
        // Runs after either way of switching, with or without a sound manager.
        Sound_Manager::ApplySoundState();
    } else if (_str == "Btn_FullScreen") {
        engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
    } else if (_str.rfind("Btn_Quality", 0) == 0 && _str.size() == 12) {
        // "Btn_Quality" has 11 characters, so a length of 12 leaves one for the level:
        // "Btn_Quality2" gives 2.
        const int level = _str.back() - '0';
        engine::QualitySettings::SetQualityLevel(level);
        // Stores the level read back from the engine, which may differ from the one requested.
        engine::PlayerPrefs::SetInt(QualitySettingsInGame::kChosenQualityKey, engine::QualitySettings::GetQualityLevel());
    }
    Refresh();
}

void SettingsPage::Refresh() {
    if (Text_Sound) Text_Sound->text = StaticVariables::iSoundStatus == 1 ? "ON" : "OFF";
    if (Text_FullScreen) Text_FullScreen->text = engine::Screen::fullScreen() ? "ON" : "OFF";
    const int quality = engine::QualitySettings::GetQualityLevel();
    // A level outside 0..3 leaves all four buttons in the unchosen colour.
    for (int i = 0; i < 4; ++i)
        if (im_Quality[i]) im_Quality[i]->color = i == quality ? kChosen : kOther;
}

const engine::MethodTable& SettingsPage::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<SettingsPage>("SettingsPage").Add("OnBtnClick", &SettingsPage::OnBtnClick).Add("Refresh", &SettingsPage::Refresh);
    return table;
}
