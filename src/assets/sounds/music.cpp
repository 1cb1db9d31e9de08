#include "assets/sounds/music.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <future>
#include <string>
#include <thread>

namespace sound {

// [SECTION] notation

namespace {

float ParsePitch(std::string_view token) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    assert(letter >= 'A' && letter <= 'G' && "A note is a letter A-G, an optional # or b, and an octave");
    size_t at = 1;
    int semitone = kSemitone[letter - 'A'];
    if (at < token.size() && token[at] == '#') { ++semitone; ++at; }
    else if (at < token.size() && token[at] == 'b') { --semitone; ++at; }
    int octave = 4;
    auto [end, ec] = std::from_chars(token.data() + at, token.data() + token.size(), octave);
    assert(ec == std::errc() && end == token.data() + token.size() && "A note needs an octave number, as in C4");
    (void)end;
    (void)ec;
    return static_cast<float>((octave + 1) * 12 + semitone);
}

}  // namespace

std::vector<Note> Line(std::string_view text, float startBeat, float velocity) {
    std::vector<Note> notes;
    float beat = startBeat;
    float length = 1.0f;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '|')) ++at;
        if (at >= text.size()) break;
        size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '|') ++end;
        std::string_view token = text.substr(at, end - at);
        at = end;

        float v = velocity;
        if (token[0] == '!') { v = 1.0f; token.remove_prefix(1); }
        else if (token[0] == '_') { v = velocity * 0.6f; token.remove_prefix(1); }
        if (size_t colon = token.find(':'); colon != std::string_view::npos) {
            length = std::stof(std::string(token.substr(colon + 1)));
            token = token.substr(0, colon);
        }
        if (token != "r") {
            size_t from = 0;
            while (from <= token.size()) {
                size_t plus = token.find('+', from);
                if (plus == std::string_view::npos) plus = token.size();
                notes.push_back({beat, length, ParsePitch(token.substr(from, plus - from)), v});
                from = plus + 1;
            }
        }
        beat += length;
    }
    return notes;
}

std::vector<Note> Pattern(std::string_view steps, float stepBeats, float startBeat, int repeats, float midi) {
    std::vector<Note> notes;
    float beat = startBeat;
    for (int r = 0; r < repeats; ++r) {
        for (char c : steps) {
            if (c == '|' || c == ' ') continue;
            const float v = c == 'X' ? 1.0f : c == 'x' ? 0.8f : c == 'o' ? 0.5f : 0.0f;
            if (v > 0.0f) notes.push_back({beat, stepBeats, midi, v});
            beat += stepBeats;
        }
    }
    return notes;
}

std::vector<Note> Repeat(const std::vector<Note>& notes, float everyBeats, int times) {
    std::vector<Note> out;
    for (int i = 0; i < times; ++i) {
        for (Note n : notes) {
            n.beat += everyBeats * static_cast<float>(i);
            out.push_back(n);
        }
    }
    return out;
}

void Append(std::vector<Note>& to, const std::vector<Note>& more) { to.insert(to.end(), more.begin(), more.end()); }

// [SECTION] rendering

namespace {

// A sound that notes of a song share: the same instrument, pitch, length and (rounded)
// velocity sound the same, so each is rendered once. Repeats cycle through kTakes renders with
// their own seeds, as a player's repeated notes are never quite alike.
constexpr int kTakes = 3;

struct Take {
    Instrument instrument;
    float midi;
    float seconds;
    float velocity;
    int take;
    bool operator==(const Take&) const = default;
};

// One note of the song, where it goes in the mix, and which take it sounds.
struct Placed {
    const Part* part;
    float at;  // seconds
    float pan;
    float gain;
    size_t take;
};

struct Score {
    std::vector<Placed> placed;
    std::vector<Take> takes;
};

Score Arrange(const Song& song, float secondsPerBeat, std::uint32_t seed) {
    Score score;
    for (size_t p = 0; p < song.parts.size(); ++p) {
        const Part& part = song.parts[p];
        Rng feel(seed ^ static_cast<std::uint32_t>((p + 1) * 2654435761u));
        for (size_t i = 0; i < part.notes.size(); ++i) {
            const Note& n = part.notes[i];
            // Chord notes starting together fan out across the stereo field.
            int together = 0, position = 0;
            for (size_t j = 0; j < part.notes.size(); ++j) {
                if (part.notes[j].beat != n.beat) continue;
                if (j < i) ++position;
                ++together;
            }
            const float fan = together > 1 ? part.spread * (2.0f * position / (together - 1) - 1.0f) : 0.0f;
            Take take{part.instrument, n.midi, std::round(n.beats * secondsPerBeat * 1000.0f) / 1000.0f,
                      std::round(n.velocity * 20.0f) / 20.0f, 0};
            int repeats = 0;
            for (const Placed& earlier : score.placed) {
                const Take& t = score.takes[earlier.take];
                repeats += t.instrument == take.instrument && t.midi == take.midi && t.seconds == take.seconds && t.velocity == take.velocity;
            }
            take.take = repeats % kTakes;
            auto found = std::find(score.takes.begin(), score.takes.end(), take);
            const size_t index = static_cast<size_t>(found - score.takes.begin());
            if (found == score.takes.end()) score.takes.push_back(take);
            const float at = std::max(0.0f, n.beat * secondsPerBeat + feel.Range(-0.004f, 0.004f));
            score.placed.push_back({&part, at, part.pan + fan, part.gain * feel.Range(0.95f, 1.05f), index});
        }
    }
    return score;
}

std::vector<std::vector<float>> RenderTakes(const std::vector<Take>& takes, const std::vector<size_t>& share, std::uint32_t seed) {
    std::vector<std::vector<float>> out;
    for (size_t index : share) {
        const Take& t = takes[index];
        const std::uint32_t takeSeed = seed + static_cast<std::uint32_t>(t.midi * 131.0f + t.seconds * 977.0f) +
                                       static_cast<std::uint32_t>(t.instrument) * 7919u + static_cast<std::uint32_t>(t.take) * 104729u;
        out.push_back(RenderNote(t.instrument, t.midi, t.seconds, t.velocity, takeSeed));
    }
    return out;
}

}  // namespace

Signal RenderSong(const Song& song, std::uint32_t seed) {
    const float secondsPerBeat = 60.0f / song.bpm;
    const float written = song.beats * secondsPerBeat;
    const float length = written + song.tail;
    const Score score = Arrange(song, secondsPerBeat, seed);

    // The takes are shared out among workers by their length; each take is the same whatever
    // the number of workers.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    std::vector<std::vector<size_t>> shares(std::min(workers, std::max<size_t>(score.takes.size(), 1)));
    std::vector<float> load(shares.size(), 0.0f);
    for (size_t i = 0; i < score.takes.size(); ++i) {
        const size_t least = static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        shares[least].push_back(i);
        load[least] += score.takes[i].seconds + 1.0f;
    }
    std::vector<std::future<std::vector<std::vector<float>>>> jobs;
    for (const auto& share : shares) {
        jobs.push_back(std::async(std::launch::async, RenderTakes, std::cref(score.takes), std::cref(share), seed));
    }
    std::vector<std::vector<float>> sounds(score.takes.size());
    for (size_t j = 0; j < jobs.size(); ++j) {
        std::vector<std::vector<float>> done = jobs[j].get();
        for (size_t k = 0; k < done.size(); ++k) sounds[shares[j][k]] = std::move(done[k]);
    }

    Signal out = Signal::Stereo(length);
    Signal send = Signal::Stereo(length);
    for (const Placed& p : score.placed) {
        const std::vector<float>& sound = sounds[p.take];
        const size_t start = Frames(p.at);
        if (start >= out.frames()) continue;
        const size_t n = std::min(sound.size(), out.frames() - start);
        const PanGains dry(p.gain * (1.0f - p.part->reverbSend * 0.5f), p.pan);
        const PanGains wet(p.gain * p.part->reverbSend, p.pan);
        float* o = &out.samples[start * 2];
        float* w = &send.samples[start * 2];
        for (size_t i = 0; i < n; ++i) {
            o[2 * i] += sound[i] * dry.left;
            o[2 * i + 1] += sound[i] * dry.right;
            w[2 * i] += sound[i] * wet.left;
            w[2 * i + 1] += sound[i] * wet.right;
        }
    }
    ReverbSettings wetOnly = song.reverb;
    wetOnly.dry = 0.0f;
    Reverb(send, wetOnly);
    out.Add(send, 0.0f);
    if (song.loop) WrapLoop(out, written);
    else Fade(out, 0.0f, std::min(0.5f, song.tail));
    Normalize(out, song.peakDb, song.rmsDb);
    return out;
}

}  // namespace sound
