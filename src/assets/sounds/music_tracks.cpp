// The menu's theme and the loop under play, both in D minor so that the environment themes
// (same key) can sound with them.
#include "assets/sounds/music.h"
#include "assets/sounds/recipes.h"

namespace sound {
namespace {

// Chord tones per bar, written low to high ("D3+F3+A3").
std::vector<std::vector<float>> Chords(std::string_view text) {
    std::vector<std::vector<float>> chords;
    std::vector<Note> notes = Line(text, 0.0f);
    for (const Note& n : notes) {
        if (chords.empty() || static_cast<int>(n.beat) != static_cast<int>(chords.size()) - 1) chords.emplace_back();
        chords.back().push_back(n.midi);
    }
    return chords;
}

// Per bar, a figure over the bar's chord: each step names a chord tone (0 root, 1 third,
// 2 fifth, 3 the root an octave up; negative: a rest).
std::vector<Note> Ostinato(const std::vector<std::vector<float>>& chords, const std::vector<int>& figure, float stepBeats,
                           float beatsPerBar, float velocity) {
    std::vector<Note> notes;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        for (size_t step = 0; step < figure.size(); ++step) {
            const int tone = figure[step];
            if (tone < 0) continue;
            const auto& chord = chords[bar];
            const float midi = tone == 3 ? chord[0] + 12.0f : chord[std::min<size_t>(static_cast<size_t>(tone), chord.size() - 1)];
            const float accent = step % 4 == 0 ? 1.0f : 0.8f;
            notes.push_back({bar * beatsPerBar + step * stepBeats, stepBeats, midi, velocity * accent});
        }
    }
    return notes;
}

// Each bar's chord held for the whole bar.
std::vector<Note> Held(const std::vector<std::vector<float>>& chords, float beatsPerBar, float velocity, float octave = 0.0f) {
    std::vector<Note> notes;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        for (float midi : chords[bar]) notes.push_back({bar * beatsPerBar, beatsPerBar, midi + octave, velocity});
    }
    return notes;
}

std::vector<Note> Roots(const std::vector<std::vector<float>>& chords, float beatsPerBar, float velocity, float octave) {
    std::vector<Note> notes;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        notes.push_back({bar * beatsPerBar, beatsPerBar * 0.5f, chords[bar][0] + octave, velocity});
        notes.push_back({bar * beatsPerBar + beatsPerBar * 0.5f, beatsPerBar * 0.5f, chords[bar][0] + octave, velocity * 0.8f});
    }
    return notes;
}

}  // namespace

Signal MenuMusic() {
    // | Dm | Bb | F | C | Dm | Bb | Gm | A |, 96 bpm, 8 bars: 20 s.
    const auto chords = Chords("D3+F3+A3 Bb2+D3+F3 F2+A2+C3 C3+E3+G3 D3+F3+A3 Bb2+D3+F3 G2+Bb2+D3 A2+C#3+E3");
    Song song;
    song.bpm = 96.0f;
    song.beats = 32.0f;
    song.loop = true;
    song.tail = 4.0f;
    song.rmsDb = -18.0f;
    const std::vector<Note> theme = Line(
        "D4:1 A4:1.5 G4:0.5 F4:1 | G4:1 F4:0.5 D4:0.5 F4:2 | A4:1 C5:1.5 Bb4:0.5 A4:1 | G4:1 E4:1 C4:2 |"
        "D4:1 A4:1.5 G4:0.5 F4:1 | Bb4:1 A4:0.5 G4:0.5 D5:2 | C5:1 Bb4:1 A4:1 G4:1 | A4:2 E4:1 C#4:1",
        0.0f, 0.85f);
    const std::vector<Note> counter = Line("r:16 A5:4 | F5:4 | D5:2 E5:2 | E5:2 C#5:2", 0.0f, 0.55f);
    song.parts = {
        {Instrument::Horn, theme, 0.85f, -0.1f, 0.0f, 0.35f},
        {Instrument::Flute, counter, 0.4f, 0.35f, 0.0f, 0.45f},
        {Instrument::StringsStaccato, Ostinato(chords, {0, 0, 2, 0, 1, 0, 2, 0}, 0.5f, 4.0f, 0.65f), 0.55f, 0.3f, 0.0f, 0.25f},
        {Instrument::Strings, Held(chords, 4.0f, 0.5f, 12.0f), 0.35f, -0.3f, 0.4f, 0.5f},
        {Instrument::Bass, Roots(chords, 4.0f, 0.85f, -12.0f), 0.6f, 0.0f, 0.0f, 0.1f},
        {Instrument::Taiko, Pattern("X.......x...x...", 0.25f, 0.0f, 8), 0.6f, 0.0f, 0.0f, 0.25f},
        {Instrument::FrameDrumLow, Pattern("....x.......x..o", 0.25f, 0.0f, 8), 0.35f, -0.2f, 0.0f, 0.25f},
        {Instrument::Shaker, Pattern(".x.x.x.x.x.x.x.x", 0.25f, 0.0f, 8), 0.25f, 0.4f, 0.0f, 0.2f},
        {Instrument::Timpani, Line("A1:0.25 A1 A1 A1 A1 A1 A1 !A1", 30.0f, 0.55f), 0.45f, 0.0f, 0.0f, 0.3f},
        {Instrument::Crash, Pattern("X", 1.0f, 0.0f), 0.3f, 0.3f, 0.0f, 0.4f},
    };
    return RenderSong(song, 101);
}

Signal LevelLoop() {
    // | Dm | Dm | Bb | A | Dm | Dm | Gm | A |, 120 bpm, 8 bars: 16 s. Driving, with no tune of its
    // own, so that it sits under the environment themes.
    const auto chords = Chords("D3+F3+A3 D3+F3+A3 Bb2+D3+F3 A2+C#3+E3 D3+F3+A3 D3+F3+A3 G2+Bb2+D3 A2+C#3+E3");
    Song song;
    song.bpm = 120.0f;
    song.beats = 32.0f;
    song.loop = true;
    song.tail = 3.0f;
    song.rmsDb = -20.0f;
    song.reverb = {0.6f, 0.4f, 1.0f, 0.0f, 1.0f};
    song.parts = {
        {Instrument::StringsStaccato, Ostinato(chords, {0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 3, 0, 1, 0, 2, 0}, 0.25f, 4.0f, 0.7f), 0.6f, 0.25f,
         0.0f, 0.2f},
        {Instrument::Strings, Line("A4:8 Bb4:4 A4:4 | A4:8 Bb4:4 C#5:4", 0.0f, 0.45f), 0.35f, -0.35f, 0.0f, 0.5f},
        {Instrument::Brass, [&] {
             std::vector<Note> stabs;
             for (size_t bar = 0; bar < chords.size(); ++bar) {
                 for (float midi : chords[bar]) stabs.push_back({bar * 4.0f, 0.5f, midi - 12.0f, 0.75f});
             }
             return stabs;
         }(),
         0.4f, 0.0f, 0.4f, 0.3f},
        {Instrument::Bass, Ostinato(chords, {0, -1, 0, 0, -1, 0, 0, -1}, 0.5f, 4.0f, 0.85f), 0.55f, 0.0f, 0.0f, 0.05f},
        {Instrument::Taiko, Pattern("X..x..X.x.x.X...", 0.25f, 0.0f, 8), 0.65f, 0.0f, 0.0f, 0.25f},
        {Instrument::Kick, Pattern("x.......x.......", 0.25f, 0.0f, 8), 0.4f, 0.0f, 0.0f, 0.05f},
        {Instrument::Snare, Pattern("....o.......o..o", 0.25f, 0.0f, 8), 0.25f, 0.15f, 0.0f, 0.3f},
        {Instrument::HiHat, Pattern("x.x.x.x.x.x.x.xo", 0.25f, 0.0f, 8), 0.2f, -0.3f, 0.0f, 0.1f},
    };
    return RenderSong(song, 102);
}

}  // namespace sound
