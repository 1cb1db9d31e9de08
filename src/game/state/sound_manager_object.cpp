/*
 * Builds the sound manager's object tree from a table. Each row of kSources becomes a child object
 * with an audio source, set up with its clip, loop flag and volume and then stored in the manager
 * field the row names. The manager's waking is held back meanwhile, because its Awake gathers the
 * sources from the children.
 */
#include "game/state/sound_manager_object.h"

#include <string>

#include "assets/sounds/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/state/sound_manager.h"

namespace {

// One row of the table. A new sound needs a field in Sound_Manager and a row here; a field without
// a row stays null, which PlayClip skips.
struct SourceDef {
    engine::AudioSource* Sound_Manager::*field;
    const char* name;  // the child object
    const char* clip;  // in the sound bank
    bool loop;
    float volume;
};

// In child order, which is the order of mlist_Sounds.
constexpr SourceDef kSources[] = {
    {&Sound_Manager::Sound_Menu, "Sound_Menu", "menu_music", true, 0.8f},
    {&Sound_Manager::Sound_PlayBG, "Sound_PlayBG", "level_loop", true, 0.45f},  // under the theme
    {&Sound_Manager::Sound_LeveFail, "Sound_LeveFail", "level_failed_sting", false, 1.0f},
    {&Sound_Manager::Sound_Levelcomplete, "Sound_Levelcomplete", "level_complete_sting", false, 1.0f},
    {&Sound_Manager::Sound_LevelcompleteAnim, "Sound_LevelcompleteAnim", "level_complete_jingle", false, 1.0f},
    {&Sound_Manager::Sound_ForestTheme, "Sound_ForestTheme", "forest_theme", true, 1.0f},
    {&Sound_Manager::Sound_DesertTheme, "Sound_DesertTheme", "desert_theme", true, 1.0f},
    {&Sound_Manager::Sound_Snow, "Sound_Snow", "snow_theme", true, 1.0f},
    {&Sound_Manager::Sound_BulletMove, "Sound_BulletMove", "bullet_whoosh", false, 1.0f},
    {&Sound_Manager::Sound_Button, "Sound_Button", "button_click", false, 0.8f},
    {&Sound_Manager::Sound_GunUnlocked, "Sound_GunUnlocked", "gun_unlocked", false, 1.0f},
    {&Sound_Manager::Sound_BloodSplit, "Sound_BloodSplit", "blood_splat", false, 1.0f},
    {&Sound_Manager::Sound_DinoAttack, "Sound_DinoAttack", "dino_attack_large", false, 0.6f},  // the voices sit ~10 dB (RMS) above the shots
    {&Sound_Manager::Sound_DinoDie, "Sound_DinoDie", "dino_death_large", false, 0.6f},
};

}  // namespace

Sound_Manager* CreateSoundManager() {
    // Must be declared before the manager is added: if Awake ran at that point, there would be no
    // children yet and mlist_Sounds would stay empty. The hold lasts until the function returns.
    engine::Engine::AwakeHold hold;  // every source is set before the manager collects them
    engine::GameObject* root = engine::GameObject::Create("Sound_Manager");
    auto* manager = root->AddComponent<Sound_Manager>();
    for (const SourceDef& def : kSources) {
        engine::GameObject* child = engine::GameObject::Create(def.name, root->transform());
        auto* source = child->AddComponent<engine::AudioSource>();
        source->SetClip(SoundBank::Get(def.clip));
        source->loop = def.loop;
        source->volume = def.volume;
        // Writes through the row's member pointer, so the first row fills manager->Sound_Menu.
        manager->*def.field = source;
    }
    // Not necessarily the manager in use: if another is already _instance, this one destroys its
    // object when it wakes.
    return manager;
}
