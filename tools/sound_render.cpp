// Renders the sound bank from its recipes.
//
//   primeval_sound_render --bank FILE         every clip into one bank file (the build does this)
//   primeval_sound_render DIR [NAME...]       every clip, or the named ones, as DIR/NAME.wav, to
//                                             listen to and check with outside tools
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/sounds/bank_file.h"
#include "assets/sounds/sound_bank.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

namespace {

int WriteBank(const std::filesystem::path& file) {
    const auto start = std::chrono::steady_clock::now();
    SoundBank::SynthesizeAll();
    std::vector<engine::AudioClipPtr> clips;
    for (const SoundBank::Entry& e : SoundBank::Catalogue()) clips.push_back(SoundBank::Get(e.name));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written under a temporary name and renamed, so an interrupted build leaves no half bank.
    const std::filesystem::path partial = file.string() + ".partial";
    if (!sound::WriteBankFile(clips, partial)) return 1;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        engine::Debug::LogError("sound bank: cannot rename to '" + file.string() + "': " + ec.message());
        return 1;
    }
    std::printf("sound bank: %zu clips synthesized in %.0f ms, written to %s\n", clips.size(), ms, file.c_str());
    return 0;
}

int WriteWavs(const std::filesystem::path& dir, std::vector<std::string> names) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (names.empty()) {
        for (const SoundBank::Entry& e : SoundBank::Catalogue()) names.emplace_back(e.name);
    }
    int failures = 0;
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        engine::AudioClipPtr clip = SoundBank::Synthesize(name);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!clip || !engine::SaveWav(*clip, dir / (name + ".wav"))) {
            ++failures;
            continue;
        }
        std::printf("%-24s %d ch %6.2f s  synthesized in %6.1f ms\n", name.c_str(), clip->channels(), clip->length(), ms);
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bank") == 0) return WriteBank(argv[2]);
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s --bank FILE | DIR [NAME...]\n", argv[0]);
        return 2;
    }
    return WriteWavs(argv[1], std::vector<std::string>(argv + 2, argv + argc));
}
