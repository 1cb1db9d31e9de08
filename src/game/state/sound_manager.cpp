/*
 * Keeps one sound manager alive across scenes and controls its sources and the master volume.
 * Awake settles which manager survives and collects its sources, the list Stop_AllSounds later
 * walks. The on/off state lives in the stored sound status; ApplySoundState carries it to the
 * listener.
 */
#include "game/state/sound_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/state/static_variables.h"

void Sound_Manager::Awake() {
    if (_instance && _instance != this) {
        engine::Debug::Log("---- Sound_Manager: one already plays, this one removes itself");
        engine::Destroy(gameObject());
        // Returns before a duplicate can replace _instance or collect sources.
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    mlist_Sounds = gameObject()->GetComponentsInChildren<engine::AudioSource>(true);
}

void Sound_Manager::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the pointer to the surviving manager.
    if (_instance == this) _instance = nullptr;
}

void Sound_Manager::Stop_AllSounds() {
    for (engine::AudioSource* source : mlist_Sounds) source->Stop();
}

void Sound_Manager::ChangeSoundState() {
    // 1 becomes 0; 0 or a stray 7 becomes 1.
    StaticVariables::iSoundStatus = StaticVariables::iSoundStatus == 1 ? 0 : 1;
    ApplySoundState();
}

void Sound_Manager::ApplySoundState() {
    // Only 1 is on; any other stored value is off (the switch turns it on), never a gain of its own.
    engine::AudioListener::volume = StaticVariables::iSoundStatus == 1 ? 1.0f : 0.0f;
}

void Sound_Manager::PlayClip(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
    if (!source) return;
    // Without a clip the source keeps the one it has, which may be a voice set by an earlier call.
    if (clip && clip != source->clip()) source->SetClip(clip);
    source->SetTime(0.0f);
    source->Play();
}

const engine::MethodTable& Sound_Manager::methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Sound_Manager>("Sound_Manager")
                                                 .Add("Stop_AllSounds", &Sound_Manager::Stop_AllSounds)
                                                 .Add("ChangeSoundState", &Sound_Manager::ChangeSoundState);
    return table;
}
