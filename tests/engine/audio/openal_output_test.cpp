// The OpenAL path end to end: OpenAL Soft's own wave-file device stands in for a sound card, so
// what the game would have played is read back from the file it wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRate = 22050;

// The 16-bit mono samples of the file's data chunk.
std::vector<std::int16_t> ReadWavData(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        for (int i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 4 + i])) << (8 * i);
        if (std::string(&bytes[at], 4) == "data") {
            size = static_cast<std::uint32_t>(std::min<size_t>(size, bytes.size() - at - 8));
            std::vector<std::int16_t> out(size / 2);
            std::memcpy(out.data(), &bytes[at + 8], out.size() * 2);
            return out;
        }
        at += 8 + size;
    }
    return {};
}

engine::AudioClipPtr Tone(float hz, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
    return engine::AudioClip::FromFloat("tone", 1, kRate, s);
}

TEST(OpenALOutput, PlaysTheClipAndStopsWhenItsClockEnds) {
    const fs::path dir = fs::temp_directory_path() / ("primeval-al-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "out.wav";
    {
        std::ofstream conf(dir / "alsoft.conf");
        conf << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=" << kRate
             << "\n[wave]\nfile=" << out.string() << "\n";
    }
    // Read by OpenAL Soft once, when it is first used in the process.
    ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    {
        engine::Engine engine;
        engine::AudioSystem audio(engine::AudioOutput::Device);
        if (audio.silent() || !fs::exists(out)) GTEST_SKIP() << "OpenAL Soft was set up earlier in this process";
        auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        source->SetClip(Tone(441.0f, 0.25f));
        source->loop = true;  // only the front end's clock can end it
        source->Play();
        for (int frame = 0; frame < 45; ++frame) {
            if (frame == 15) source->Stop();
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
            engine.Frame(1.0f / 60.0f);
        }
    }
    std::vector<std::int16_t> pcm = ReadWavData(out);
    fs::remove_all(dir);
    ASSERT_GT(pcm.size(), static_cast<size_t>(kRate / 2));

    // Sound first: a 441 Hz tone near the clip's level, counted by zero crossings.
    size_t first = 0;
    while (first < pcm.size() && std::abs(pcm[first]) < 2000) ++first;
    ASSERT_LT(first, pcm.size()) << "nothing audible was written";
    const size_t window = kRate / 10;
    ASSERT_LT(first + window, pcm.size());
    int crossings = 0;
    int peak = 0;
    for (size_t i = first + 1; i < first + window; ++i) {
        crossings += (pcm[i - 1] < 0) != (pcm[i] < 0);
        peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
    }
    EXPECT_NEAR(crossings / 2.0 / 0.1, 441.0, 25.0);
    EXPECT_GT(peak, 8000);

    // Then silence from Stop on: the last fifth of the run holds nothing.
    int tail = 0;
    for (size_t i = pcm.size() * 4 / 5; i < pcm.size(); ++i) tail = std::max(tail, std::abs(static_cast<int>(pcm[i])));
    EXPECT_LT(tail, 100);
}

}  // namespace
