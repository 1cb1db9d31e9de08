// The instruments of the game's music: each renders one note, mono, with its own release tail.
#pragma once

#include <cstdint>
#include <vector>

namespace sound {

enum class Instrument {
    // pitched
    Strings,          // bowed section, slow attack, vibrato
    StringsStaccato,  // short bowed ostinato notes
    Brass,            // bright and brassy
    Horn,             // mellow French horn
    Pluck,            // harp-like plucked string
    Oud,              // dry, bright plucked string with a wooden body
    Marimba,
    Bell,             // inharmonic struck bell
    Celesta,
    Pad,              // warm sustained synth pad
    Bass,
    Flute,
    Timpani,
    // unpitched (the note's pitch only tunes the drum slightly)
    Taiko,
    Kick,
    Snare,
    HiHat,
    Crash,
    FrameDrumLow,
    FrameDrumHigh,
    Shaker,
};

// One note: `midi` pitch (60 is middle C), held `duration` seconds, `velocity` 0..1.
std::vector<float> RenderNote(Instrument instrument, float midi, float duration, float velocity, std::uint32_t seed);

}  // namespace sound
