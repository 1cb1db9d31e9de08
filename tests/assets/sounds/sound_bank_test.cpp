/*
 * Checks the sound clips built into the program and the bank file format that carries them. RmsDb
 * measures a clip's loudness and OctaveBandsDb its spectrum; with these two a carried clip is held
 * against one synthesized afresh, since compressed clips need only sound the same. Other tests
 * look at the catalogue's entries, the seam of looping clips and the answer to an unknown name.
 * The last one writes two clips to a bank, reads them back, then damages copies of the image and
 * expects an empty result with a log message telling where the damage is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/sounds/bank_file.h"
#include "assets/sounds/sound_bank.h"
#include "engine/core/log.h"
#include "support/fixtures.h"

namespace {

// Loudness relative to 16-bit full scale, over the samples of all channels together: an RMS of 328
// gives about -40 dB. A clip of zeros gives minus infinity, which fails the -40 dB check below.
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
        EXPECT_TRUE(clip->deferred()) << e.name << " is decoded only when played";
        EXPECT_EQ(clip->frequency(), 44100) << e.name;
        EXPECT_GE(clip->length(), 0.09f) << e.name;
        EXPECT_LE(clip->length(), 25.0f) << e.name;
        // The samples are promoted to int before std::abs, so -32768 becomes 32768 without
        // overflow and fails the limit below, just as 32767 does.
        const auto peak = std::abs(*std::max_element(clip->data().begin(), clip->data().end(),
                                                     [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LT(peak, 32767) << e.name << " clips";
        EXPECT_GT(RmsDb(*clip), -40.0) << e.name << " is nearly silent";
        // samples() counts per channel while data() interleaves the channels: 1000 samples in
        // stereo are 2000 values.
        EXPECT_EQ(static_cast<int>(clip->data().size()), clip->samples() * clip->channels()) << e.name << ": decoded to its stated length";
    }
    EXPECT_EQ(SoundBank::Variants("footstep_snow").size(), 4u);
    EXPECT_EQ(SoundBank::Variants("shell_clink").size(), 3u);
}

// Power in octave bands (62.5 Hz .. 16 kHz at 44.1 kHz), averaged over Hann-windowed blocks of
// the channels' mix, in dB.
std::vector<double> OctaveBandsDb(const engine::AudioClip& clip) {
    // Must stay a power of two for the FFT below. At 44.1 kHz a block lasts 93 ms and its bins lie
    // 10.8 Hz apart. Frames after the last whole block are left out, and a clip shorter than one
    // block adds nothing.
    constexpr size_t kBlock = 4096;
    constexpr int kBands = 8;
    const size_t ch = static_cast<size_t>(clip.channels()), frames = static_cast<size_t>(clip.samples());
    // Starting just above zero keeps the logarithm finite: a band that receives nothing reads -120
    // dB.
    std::vector<double> power(kBands, 1e-12);
    for (size_t start = 0; start + kBlock <= frames; start += kBlock) {
        std::vector<std::complex<double>> x(kBlock);
        for (size_t i = 0; i < kBlock; ++i) {
            double s = 0.0;
            for (size_t c = 0; c < ch; ++c) s += clip.data()[(start + i) * ch + c];
            // The Hann window falls to zero at the block's ends, so that cutting the sound into
            // blocks does not smear a loud band's power into its neighbours.
            x[i] = s * (0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / kBlock));
        }
        for (size_t i = 1, j = 0; i < kBlock; ++i) {  // iterative radix-2 FFT
            size_t bit = kBlock >> 1;
            // Counts j up with the carry running from the top bit down, so j is i with its 12 bits
            // reversed: i = 1, 2, 3 gives j = 2048, 1024, 3072. Swapping only when i < j exchanges
            // each pair once.
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        // Each pass joins neighbouring transforms of len / 2 points into one of len points, which
        // needs the bit-reversed order made above.
        for (size_t len = 2; len <= kBlock; len <<= 1) {
            const std::complex<double> w = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
            for (size_t i = 0; i < kBlock; i += len) {
                std::complex<double> wk = 1.0;
                for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                    const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * wk;
                    x[i + k] = u + v, x[i + k + len / 2] = u - v;
                }
            }
        }
        // Bin 0 is skipped because its logarithm has no finite value, and the upper half because
        // it mirrors the lower for real input.
        for (size_t k = 1; k < kBlock / 2; ++k) {
            const double hz = static_cast<double>(k) * clip.frequency() / kBlock;
            // Bin 93 is 1001 Hz, 16.02 times 62.5, so it falls in band 4. Bins under 62.5 Hz give
            // a negative band, those from 16 kHz up give 8 or more, and both are dropped.
            const int band = static_cast<int>(std::floor(std::log2(hz / 62.5)));
            // The sum is not divided by the number of blocks, so levels compare only between clips
            // of equal length, which the test below asserts first.
            if (band >= 0 && band < kBands) power[static_cast<size_t>(band)] += std::norm(x[k]);
        }
    }
    std::vector<double> db;
    for (double p : power) db.push_back(10.0 * std::log10(p));
    return db;
}

// The carried clips are compressed: each must sound like what its recipe makes now (synthesis is
// deterministic, threads included), so loudness and spectrum are held to within what can be heard.
class CarriedClipTest : public testing::TestWithParam<const char*> {};

TEST_P(CarriedClipTest, SoundsAsTheRecipeMakesItNow) {
    engine::AudioClipPtr carried = SoundBank::Get(GetParam());
    engine::AudioClipPtr fresh = SoundBank::Synthesize(GetParam());
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(carried->channels(), fresh->channels());
    ASSERT_EQ(carried->samples(), fresh->samples());
    EXPECT_NEAR(RmsDb(*carried), RmsDb(*fresh), 0.5);  // a loudness step is heard from about 1 dB
    const std::vector<double> was = OctaveBandsDb(*fresh), is = OctaveBandsDb(*carried);
    // The fresh clip sets which bands count, so a band that the carried clip has lost is still
    // compared.
    const double loudest = *std::max_element(was.begin(), was.end());
    for (size_t band = 0; band < was.size(); ++band) {
        if (was[band] < loudest - 40.0) continue;  // too quiet to hear beside the rest
        EXPECT_NEAR(is[band], was[band], 1.0) << "octave from " << 62.5 * std::pow(2.0, static_cast<double>(band)) << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, CarriedClipTest,
                         testing::Values("sniper_shot", "footstep_sand_3", "dino_call_small", "level_complete_sting", "rain", "menu_music"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(SoundBank, LoopsJoinWithoutAClick) {
    for (const char* name : {"menu_music", "level_loop", "forest_theme", "desert_theme", "snow_theme", "rain"}) {
        engine::AudioClipPtr clip = SoundBank::Get(name);
        const std::vector<std::int16_t>& d = clip->data();
        const size_t ch = static_cast<size_t>(clip->channels());
        int largestStep = 0;
        // Stepping back by ch compares a sample with the one before it in the same channel.
        for (size_t i = ch; i < d.size(); ++i) largestStep = std::max(largestStep, std::abs(d[i] - d[i - ch]));
        for (size_t c = 0; c < ch; ++c) {
            // The jump from the last frame back to the first may be no larger than the largest
            // step inside the clip. In a stereo clip of 8 values, channel 1 compares d[1] with
            // d[7].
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

    // A sample takes two bytes, so this asks for under a fifth of the raw size: 100000 samples are
    // 200000 bytes and must pack into fewer than 40000.
    EXPECT_LT(image.size(), (clips[0]->data().size() + clips[1]->data().size()) * 2 / 5) << "compressed";
    std::vector<engine::AudioClipPtr> back = sound::ReadBank(image, "test.bank");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]->name(), "gun_unlocked");
    EXPECT_EQ(back[1]->channels(), 2);
    EXPECT_EQ(back[1]->samples(), clips[1]->samples());
    EXPECT_NEAR(RmsDb(*back[1]), RmsDb(*clips[1]), 0.5);

    engine::LogCapture log;
    // The missing bytes belong to the second clip, yet the first is not returned either: one bad
    // clip empties the whole result.
    std::vector<std::uint8_t> cut(image.begin(), image.end() - 100);
    EXPECT_TRUE(sound::ReadBank(cut, "cut.bank").empty());
    EXPECT_TRUE(log.ContainsPart("sound bank cut.bank, byte "));
    EXPECT_TRUE(log.ContainsPart("clip 'gun_unlocked': cut short in the samples"));

    std::vector<std::uint8_t> foreign = image;
    foreign[0] = 'X';
    EXPECT_TRUE(sound::ReadBank(foreign, "foreign.bank").empty());
    EXPECT_TRUE(log.ContainsPart("sound bank foreign.bank, byte 4, clip (header): not a sound bank"));

    // A stream damaged inside (its length intact) is an error naming the clip, not noise.
    std::vector<std::uint8_t> garbled = image;
    const std::vector<sound::BankClip> index = sound::ReadBankIndex(image, "test.bank");
    ASSERT_EQ(index.size(), 2u);
    // The index's streams point into image, so the subtraction gives an offset, which holds for
    // garbled too because that is a copy with the same layout. The index must be read from image
    // itself for this to work.
    const size_t first = static_cast<size_t>(index[0].stream.data() - image.data());
    for (size_t i = first; i < first + index[0].stream.size(); ++i) garbled[i] ^= 0x5a;
    EXPECT_TRUE(sound::ReadBank(garbled, "garbled.bank").empty());
    EXPECT_TRUE(log.ContainsPart("sound bank garbled.bank, clip 'button_click': "));
}

}  // namespace
