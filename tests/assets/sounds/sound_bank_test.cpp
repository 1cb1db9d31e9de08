#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/sounds/bank_file.h"
#include "assets/sounds/sound_bank.h"
#include "engine/core/log.h"
#include "support/fixtures.h"

namespace {

double RmsDb(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (std::int16_t s : clip.data()) sum += static_cast<double>(s) * s;
    return 20.0 * std::log10(std::sqrt(sum / static_cast<double>(clip.data().size())) / 32768.0);
}

TEST(SoundBank, TheProgramCarriesEveryClipAudibleUnclippedAndOfSensibleLength) {
    ASSERT_TRUE(SoundBank::baked()) << "the build renders the bank into every program";
    for (const SoundBank::Entry& e : SoundBank::Catalogue()) {
        engine::AudioClipPtr clip = SoundBank::Get(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_EQ(clip->name(), e.name);
        EXPECT_EQ(clip->frequency(), 44100) << e.name;
        EXPECT_GE(clip->length(), 0.09f) << e.name;
        EXPECT_LE(clip->length(), 25.0f) << e.name;
        const auto peak = std::abs(*std::max_element(clip->data().begin(), clip->data().end(),
                                                     [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LT(peak, 32767) << e.name << " clips";
        EXPECT_GT(RmsDb(*clip), -40.0) << e.name << " is nearly silent";
    }
    EXPECT_EQ(SoundBank::Variants("footstep_snow").size(), 4u);
    EXPECT_EQ(SoundBank::Variants("shell_clink").size(), 3u);
}

TEST(SoundBank, CarriedClipsAreWhatTheRecipesMakeNow) {
    // Synthesis is deterministic (threads included), so the bank the build rendered matches.
    for (const char* name : {"sniper_shot", "footstep_sand_3", "dino_call_small", "level_complete_sting"}) {
        engine::AudioClipPtr carried = SoundBank::Get(name);
        engine::AudioClipPtr fresh = SoundBank::Synthesize(name);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(carried->channels(), fresh->channels()) << name;
        EXPECT_TRUE(carried->data() == fresh->data()) << name;
    }
}

TEST(SoundBank, LoopsJoinWithoutAClick) {
    for (const char* name : {"menu_music", "level_loop", "forest_theme", "desert_theme", "snow_theme", "rain"}) {
        engine::AudioClipPtr clip = SoundBank::Get(name);
        const std::vector<std::int16_t>& d = clip->data();
        const size_t ch = static_cast<size_t>(clip->channels());
        int largestStep = 0;
        for (size_t i = ch; i < d.size(); ++i) largestStep = std::max(largestStep, std::abs(d[i] - d[i - ch]));
        for (size_t c = 0; c < ch; ++c) {
            EXPECT_LE(std::abs(d[c] - d[d.size() - ch + c]), largestStep) << name << " channel " << c;
        }
    }
}

TEST(SoundBank, AnUnknownNameIsAnErrorNamingIt) {
    engine::LogCapture log;
    EXPECT_EQ(SoundBank::Get("kazoo"), nullptr);
    EXPECT_TRUE(log.Contains("SoundBank: no sound named 'kazoo'"));
    EXPECT_TRUE(SoundBank::Variants("kazoo").empty());
}

// [SECTION] the bank file

TEST(SoundBankFile, RoundTripsAndReportsADamagedImageByPlace) {
    testing_support::TempDir dir;
    std::vector<engine::AudioClipPtr> clips = {SoundBank::Get("button_click"), SoundBank::Get("gun_unlocked")};
    ASSERT_TRUE(sound::WriteBankFile(clips, dir / "test.bank"));
    std::FILE* f = std::fopen((dir / "test.bank").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::uint8_t> image(1 << 20);
    image.resize(std::fread(image.data(), 1, image.size(), f));
    std::fclose(f);

    std::vector<engine::AudioClipPtr> back = sound::ReadBank(image, "test.bank");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]->name(), "gun_unlocked");
    EXPECT_EQ(back[1]->channels(), 2);
    EXPECT_TRUE(back[1]->data() == clips[1]->data());

    engine::LogCapture log;
    std::vector<std::uint8_t> cut(image.begin(), image.end() - 100);
    EXPECT_TRUE(sound::ReadBank(cut, "cut.bank").empty());
    EXPECT_TRUE(log.ContainsPart("sound bank cut.bank, byte "));
    EXPECT_TRUE(log.ContainsPart("clip 'gun_unlocked': cut short in the samples"));

    std::vector<std::uint8_t> foreign = image;
    foreign[0] = 'X';
    EXPECT_TRUE(sound::ReadBank(foreign, "foreign.bank").empty());
    EXPECT_TRUE(log.ContainsPart("sound bank foreign.bank, byte 4, clip (header): not a sound bank"));
}

}  // namespace
