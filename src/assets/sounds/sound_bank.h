// The game's sounds by name. Every clip is synthesized by code (see recipes.h). The build renders
// them all once into a compressed bank that the programs carry (bank_file.h); a carried clip is a
// deferred AudioClip, decoded when first played. A program built without the bank synthesizes
// each clip on its first request instead. Clips are kept for the run. An unknown name is an
// error line naming it and gives null.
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
    // Makes every clip now (a loading step), in parallel, the long ones first: deferred clips of
    // the carried bank (no decoding yet), else synthesized. (The boot's sound manager holds
    // every clip.)
    static void LoadAll();
    static const std::vector<Entry>& Catalogue();
    // True when this program carries the bank rendered by the build and it reads cleanly.
    static bool baked();

    // [SECTION] for the bake tool, benchmarks and tests
    // Synthesizes afresh from the recipe, bypassing the carried bank and the cache.
    static engine::AudioClipPtr Synthesize(std::string_view name);
    // Synthesizes every clip afresh, in parallel, into the cache.
    static void SynthesizeAll();
    // Drops every clip made so far (they are made again on request).
    static void Clear();
};
