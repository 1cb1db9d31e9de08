// Writes the sound bank's clips as WAV files, to listen to them and check them with outside
// tools (loudness, length, spectrum).
//
//   primeval_sound_render DIR [NAME...]    every clip, or the named ones, as DIR/NAME.wav
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/sounds/sound_bank.h"
#include "engine/audio/wav_file.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [NAME...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) names.emplace_back(argv[i]);
    if (names.empty()) {
        for (const SoundBank::Entry& e : SoundBank::Catalogue()) names.emplace_back(e.name);
    }
    int failures = 0;
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        engine::AudioClipPtr clip = SoundBank::Get(name);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        if (!clip || !engine::SaveWav(*clip, dir / (name + ".wav"))) {
            ++failures;
            continue;
        }
        std::printf("%-24s %d ch %6.2f s  synthesized in %6.1f ms (%6.1f ms of processor time)\n", name.c_str(),
                    clip->channels(), clip->length(), ms, cpuMs);
    }
    return failures ? 1 : 0;
}
