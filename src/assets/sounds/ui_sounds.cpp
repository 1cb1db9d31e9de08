// The interface's click, the unlock reward, and the short pieces that end a level.
#include "assets/sounds/foley.h"
#include "assets/sounds/music.h"
#include "assets/sounds/recipes.h"

namespace sound {

// Two sines an octave apart, the upper one dying away in about half the time of the lower, with a
// grain of noise on top. The fixed seed makes the click come out the same on each call.
Signal ButtonClick() {
    Rng rng(81);
    Signal s = Signal::Mono(0.1f);
    Osc hi, lo;
    AddRendered(s, 0.0f, 0.1f, 1.0f, 0.0f, [&](float t) {
        const float tone = hi.Sine(1500.0f) * std::exp(-t / 0.008f) + 0.6f * lo.Sine(750.0f) * std::exp(-t / 0.018f);
        // Ramps the tone in over the first half millisecond: at 0.25 ms the factor is 0.5, and
        // from 0.5 ms on it stays at 1.
        return tone * std::min(t / 0.0005f, 1.0f);
    });
    AddGrain(s, 0.0f, 0.0012f, 5000.0f, 0.8f, 0.3f, rng);
    Normalize(s, -6.0f, 0.0f);
    return s;
}

Signal GunUnlocked() {
    Song song;
    song.bpm = 150.0f;
    song.beats = 4.0f;
    song.tail = 1.6f;
    song.rmsDb = -16.0f;
    song.peakDb = -3.0f;
    // The parts are timed to meet on beat 1.5. The celesta starts at 0.5 and climbs four
    // quarter-beat notes to its long F#6, the shaker fills the same beat with eight steps of
    // 0.125, and bell and brass enter at 1.5. At 150 bpm a beat lasts 0.4 s, so they meet at 0.6
    // s.
    song.parts = {
        {Instrument::Celesta, Line("D5:0.25 F#5 A5 D6 F#6:2", 0.5f, 0.9f), 0.9f, 0.2f, 0.0f, 0.35f},
        {Instrument::Bell, Line("D6+A6:2.5", 1.5f, 0.7f), 0.5f, 0.0f, 0.4f, 0.5f},
        {Instrument::Brass, Line("D4+F#4+A4:1.5", 1.5f, 0.8f), 0.45f, 0.0f, 0.5f, 0.3f},
        {Instrument::Shaker, Pattern("xxxxxxxx", 0.125f, 0.5f), 0.3f, 0.4f, 0.0f, 0.3f},
    };
    Signal s = RenderSong(song, 82);
    // The rifle's action worked once, before the chime.
    Rng rng(83);
    Signal clack = Signal::Mono(0.3f);
    AddClick(clack, 0.01f, 1.0f, 2400.0f, 0.07f, 0.8f, rng);
    // Mixed in at the very start, where the song is still silent: its first notes come at beat
    // 0.5, or 0.2 s.
    s.Add(clack, 0.0f, 0.45f);
    // The added click changes the levels, so the mix is brought back to the same peak and loudness
    // the song asked for.
    Normalize(s, -3.0f, -16.0f);
    return s;
}

Signal LevelCompleteJingle() {
    Song song;
    song.bpm = 120.0f;
    song.beats = 8.0f;
    song.tail = 2.5f;
    song.rmsDb = -15.0f;
    // Three notes of a third of a beat lead into beat 1, where horn, strings, bass and timpani
    // enter. The tune then fills 1 + 0.5 + 0.5 + 1 + 0.5 + 0.5 beats, so the long A5 falls on beat
    // 5, 2.5 s in at 120 bpm. The last chord, crash and celesta run are set to that beat; a
    // changed length here must be matched in them.
    std::vector<Note> fanfare = Line("A4:0.3333 A4 A4 !D5:1 A4:0.5 D5 !F#5:1 E5:0.5 F#5 !A5:3", 0.0f, 0.85f);
    song.parts = {
        {Instrument::Brass, fanfare, 0.9f, 0.0f, 0.0f, 0.3f},
        {Instrument::Horn, Line("D4+F#4+A4:3 C#4+E4+A4:1 D4+F#4+A4+D5:3", 1.0f, 0.75f), 0.6f, -0.2f, 0.5f, 0.35f},
        {Instrument::Strings, Line("D3+A3+F#4:3 A2+E3+C#4:1 D3+A3+F#4:3.5", 1.0f, 0.7f), 0.6f, 0.2f, 0.6f, 0.4f},
        {Instrument::Bass, Line("D2:3 A1:1 D2:3", 1.0f, 0.9f), 0.7f, 0.0f, 0.0f, 0.1f},
        {Instrument::Timpani, [] {
             // Joined from two lines because the final stroke is louder than the rest. The first
             // runs from beat 1 for 3 + 4 x 0.25 beats and so ends at beat 5, just where the
             // second begins.
             std::vector<Note> n = Line("D2:3 A1:0.25 A1 A1 A1", 1.0f, 0.7f);
             Append(n, Line("!D2:2", 5.0f, 1.0f));
             return n;
         }(),
         0.7f, 0.0f, 0.0f, 0.3f},
        {Instrument::Snare, Pattern("xxx", 0.3333f, 0.0f), 0.35f, 0.1f, 0.0f, 0.3f},
        {Instrument::Crash, Pattern("X", 1.0f, 5.0f), 0.5f, 0.3f, 0.0f, 0.4f},
        {Instrument::Celesta, Line("D6:0.125 F#6 A6 D7:2", 5.0f, 0.7f), 0.4f, 0.4f, 0.0f, 0.6f},
    };
    return RenderSong(song, 91);
}

Signal LevelCompleteSting() {
    Song song;
    song.bpm = 100.0f;
    song.beats = 3.0f;
    song.tail = 2.0f;
    song.rmsDb = -15.0f;
    // Three brass notes of 0.125 beat starting at 0.125 put the chord on beat 0.5, where the other
    // parts start too. At 100 bpm that is 0.3 s after the sound begins.
    song.parts = {
        {Instrument::Brass, Line("A3:0.125 D4 F#4 !D4+F#4+A4+D5:1.5", 0.125f, 0.9f), 0.9f, 0.0f, 0.5f, 0.3f},
        {Instrument::Strings, Line("D3+A3+F#4+D5:2", 0.5f, 0.8f), 0.6f, 0.0f, 0.6f, 0.4f},
        {Instrument::Bass, Line("D2:1.5", 0.5f, 1.0f), 0.7f, 0.0f, 0.0f, 0.1f},
        {Instrument::Taiko, Pattern("X", 1.0f, 0.5f), 0.8f, 0.0f, 0.0f, 0.3f},
        {Instrument::Timpani, Line("D2:1", 0.5f, 1.0f), 0.6f, 0.0f, 0.0f, 0.3f},
        {Instrument::Crash, Pattern("X", 1.0f, 0.5f), 0.45f, -0.3f, 0.0f, 0.4f},
    };
    return RenderSong(song, 92);
}

Signal LevelFailedSting() {
    Song song;
    song.bpm = 70.0f;
    song.beats = 4.0f;
    song.tail = 3.0f;
    song.rmsDb = -17.0f;
    // Horn, strings and bass move through lengths that add up to 3.5 beats before their last D.
    // The timpani gets there with eight strokes of 0.125 and a rest of 2.5, and bell and taiko
    // start at 3.5 directly, so the close falls together, 3 s in at 70 bpm.
    song.parts = {
        {Instrument::Horn, Line("A4:1 F4 D4 C#4:0.5 D4:1.5", 0.0f, 0.8f), 0.8f, 0.0f, 0.0f, 0.4f},
        {Instrument::Strings, Line("D3+F3+A3:2 Bb2+D3+F3:1 A2+C#3+E3:0.5 D2+A2+D3+F3:2", 0.0f, 0.7f), 0.6f, 0.0f, 0.6f, 0.45f},
        {Instrument::Bass, Line("D2:2 Bb1:1 A1:0.5 D2:2", 0.0f, 0.9f), 0.7f, 0.0f, 0.0f, 0.1f},
        {Instrument::Timpani, Line("D2:0.125 D2 D2 D2 D2 D2 D2 D2 r:2.5 !D2:2", 0.0f, 0.5f), 0.6f, 0.0f, 0.0f, 0.3f},
        {Instrument::Bell, Line("D3:3", 3.5f, 0.6f), 0.35f, 0.0f, 0.0f, 0.6f},
        {Instrument::Taiko, Pattern("X", 1.0f, 3.5f), 0.7f, 0.0f, 0.0f, 0.4f},
    };
    return RenderSong(song, 93);
}

}  // namespace sound
