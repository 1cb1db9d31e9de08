// The game's sounds by name. Every clip is synthesized by code (see recipes.h), once, on its
// first request, and kept for the run; SynthesizeAll makes them all at once, in parallel, for a
// loading step. An unknown name is an error line naming it and gives null.
//
// Names: see Catalogue(). Clips that come in variants share a group name with a number after
// it ("footstep_grass_1" .. "footstep_grass_4"); Variants("footstep_grass") gives them in order.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

class SoundBank {
public:
    struct Entry {
        std::string_view name;
        std::string_view description;
    };

    static engine::AudioClipPtr Get(std::string_view name);
    static std::vector<engine::AudioClipPtr> Variants(std::string_view group);
    static void SynthesizeAll();
    static const std::vector<Entry>& Catalogue();
    // Drops every synthesized clip (they are made again on request). For benchmarks and tests.
    static void Clear();
};
