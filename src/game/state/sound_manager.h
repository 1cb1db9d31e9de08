// The holder of every music track and shared effect, and the sound on/off switch.
//
// Its sources sit on child objects authored with the manager (see sound_manager_object.h). The
// first manager created is `_instance` and lives for the whole run; callers test `_instance`
// first, as the manager is optional. A later manager (its scene loaded again) removes itself.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

class Sound_Manager : public engine::Component {
public:
    static inline Sound_Manager* _instance = nullptr;

    // [SECTION] sources, authored
    engine::AudioSource* Sound_Menu = nullptr;               // menu music
    engine::AudioSource* Sound_PlayBG = nullptr;             // loop under play
    engine::AudioSource* Sound_LeveFail = nullptr;           // level-failed screen
    engine::AudioSource* Sound_Levelcomplete = nullptr;      // last target of a sniper level
    engine::AudioSource* Sound_LevelcompleteAnim = nullptr;  // level-complete screen
    engine::AudioSource* Sound_ForestTheme = nullptr;
    engine::AudioSource* Sound_DesertTheme = nullptr;
    engine::AudioSource* Sound_Snow = nullptr;
    engine::AudioSource* Sound_BulletMove = nullptr;         // sniper bullet in flight
    engine::AudioSource* Sound_Button = nullptr;
    engine::AudioSource* Sound_GunUnlocked = nullptr;
    engine::AudioSource* Sound_BloodSplit = nullptr;
    engine::AudioSource* Sound_DinoAttack = nullptr;
    engine::AudioSource* Sound_DinoDie = nullptr;
    // Every source on the manager's object and its children, depth first, collected on Awake.
    std::vector<engine::AudioSource*> mlist_Sounds;

    void Awake() override;
    void OnDestroy() override;

    void Stop_AllSounds();
    // The menu's sound button: sound on when it was off or anything but 1, else off.
    void ChangeSoundState();
    // Master volume := the stored sound status (what every scene does when it starts).
    static void ApplySoundState();
    // Plays `source` from its start, with `clip` put on it first when one is given (a dinosaur's
    // own voice on the shared attack source). A null source is skipped, as a missing optional
    // sound is.
    static void PlayClip(engine::AudioSource* source, const engine::AudioClipPtr& clip = nullptr);

    const engine::MethodTable& methods() const override;
};
