// Music as written notes: parts of an instrument each, a tempo, and a length in beats. A song
// renders to stereo; a looping song folds its tails onto its start so it repeats seamlessly.
//
// Notes are written as text, a token per note, separated by spaces ('|' bar lines are ignored):
//   C4  F#4  Bb3     a pitch (octave 4 holds middle C... B); "r" is a rest
//   D3+F3+A3         a chord
//   :1.5             after a token, its length in beats; the last length holds until changed
//   !  _             before a token: accented (velocity 1) or soft (60 %)
// Drum patterns give one character per step: 'X' accent, 'x' hit, 'o' soft hit, '.' rest.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "assets/sounds/dsp.h"
#include "assets/sounds/instruments.h"

namespace sound {

struct Note {
    float beat;    // start
    float beats;   // length
    float midi;
    float velocity;
};

struct Part {
    Instrument instrument;
    std::vector<Note> notes;
    float gain = 1.0f;
    float pan = 0.0f;          // -1 left .. 1 right
    float spread = 0.0f;       // chord notes fan out by this much around pan
    float reverbSend = 0.3f;   // 0..1 of the part sent to the song's reverb
};

struct Song {
    float bpm = 100.0f;
    float beats = 16.0f;      // loop length, or the written length of a one-off piece
    bool loop = false;
    float tail = 3.0f;        // seconds rendered past the last beat (folded back when looping)
    ReverbSettings reverb{0.8f, 0.35f, 1.0f, 0.0f, 1.0f};
    float peakDb = -1.0f;
    float rmsDb = -18.0f;
    std::vector<Part> parts;
};

// A written line of notes from `startBeat`. A malformed token is a programmer's mistake and
// asserts (the text is part of the program).
std::vector<Note> Line(std::string_view text, float startBeat = 0.0f, float velocity = 0.8f);
// A drum pattern of `stepBeats` steps, repeated `repeats` times from `startBeat`.
std::vector<Note> Pattern(std::string_view steps, float stepBeats, float startBeat = 0.0f, int repeats = 1,
                          float midi = 60.0f);
// `notes` again every `everyBeats`, `times` times in all.
std::vector<Note> Repeat(const std::vector<Note>& notes, float everyBeats, int times);
void Append(std::vector<Note>& to, const std::vector<Note>& more);

// Stereo; parts render in parallel. Length: beats (+ tail unless looping).
Signal RenderSong(const Song& song, std::uint32_t seed);

}  // namespace sound
