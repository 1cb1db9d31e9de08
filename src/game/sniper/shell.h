// An ejected casing: clinks on each collision and is gone after `waitTime` seconds.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

class shell : public engine::Component {
public:
    float waitTime = 2.0f;  // seconds of game time
    engine::AudioSource* myAudioSource = nullptr;
    std::vector<engine::AudioClipPtr> shellsounds;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
