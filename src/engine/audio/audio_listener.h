// The ears of the scene, and the master volume.
//
// The listener that was enabled last hears; with none enabled, the ears are at the origin facing
// +Z. 3D sources are placed and attenuated relative to it after every frame.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    ~AudioListener() override;

    // Master volume of every sound [0, 1]; values outside are clamped when applied.
    static inline float volume = 1.0f;

    // The listener that hears, or null.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
