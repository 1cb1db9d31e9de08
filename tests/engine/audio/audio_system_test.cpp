/*
 * Checks the parts of the audio code that need no sound card: playback state across output kinds,
 * clip creation and the placing of sounds around a listener. PlaybackTrace runs one scripted
 * session on a chosen output and returns its state as text, so that two outputs can be compared
 * line by line. The clip tests feed in good and malformed sample data and read back the results
 * and the log. The spatial tests call Spatialize directly with a listener pose, without an engine
 * or an audio system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/detail/spatial.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/param_name.h"

namespace {

// isPlaying and time of two sources, frame by frame, through a scripted run.
std::vector<std::string> PlaybackTrace(engine::AudioOutput output) {
    engine::Engine engine;
    // The capture has to exist before the audio system, because the line it checks for is written
    // during that constructor.
    engine::LogCapture log;
    engine::AudioSystem audio(output);
    EXPECT_EQ(log.lines().size(), 1u) << "the audio system writes one line";
    if (!log.lines().empty()) {
        // rfind with position 0 can match only at the start of the text, so this is a prefix test.
        EXPECT_EQ(log.lines()[0].text.rfind("Audio: ", 0), 0u);
    }

    // 11025 samples at 22050 Hz last 0.5 s, or 30 frames at pitch 1, and the non-zero value gives
    // a real device something to play.
    auto clip = engine::AudioClip::Create("tone", 1, 22050, std::vector<std::int16_t>(11025, 1000));
    engine::GameObject* go = engine::GameObject::Create("Speaker");
    go->AddComponent<engine::AudioListener>();
    auto* a = go->AddComponent<engine::AudioSource>();
    auto* b = engine::GameObject::Create("Far")->AddComponent<engine::AudioSource>();
    b->transform()->SetPosition({40.0f, 0.0f, 0.0f});
    b->spatialBlend = 1.0f;
    a->SetClip(clip);
    b->SetClip(clip);
    b->loop = true;
    a->Play();
    b->Play();

    std::vector<std::string> trace;
    for (int frame = 0; frame < 90; ++frame) {
        // After 10 frames a is at 0.1667 s; the remaining 0.3333 s at pitch 1.5 take 13.3 frames,
        // so a has finished well before the one-shot at frame 40.
        if (frame == 10) a->pitch = 1.5f;
        // Frames 20 to 29 are held, so b moves for 80 of the 90 frames, 1.333 s, and wraps round
        // its 0.5 s loop twice.
        if (frame == 20) b->Pause();
        if (frame == 30) b->UnPause();
        if (frame == 40) a->PlayOneShot(clip, 0.5f);
        // Muting the listener must change what is heard but not the states or times in the trace.
        if (frame == 50) engine::AudioListener::volume = 0.0f;
        engine.Frame(1.0f / 60.0f);
        // to_string prints times with six decimals, so traces match only if the clocks agree to
        // that precision.
        trace.push_back(std::to_string(a->isPlaying()) + " " + std::to_string(a->time()) + " " +
                        std::to_string(b->isPlaying()) + " " + std::to_string(b->time()));
    }
    return trace;
}

TEST(AudioSystem, DeviceOutputOrItsAbsenceKeepsTheNullOutputsClock) {
    // On a machine without a sound card the device output falls back to silence; on one with a
    // card it plays. Either way the state and clocks are those of the null output.
    EXPECT_EQ(PlaybackTrace(engine::AudioOutput::Device), PlaybackTrace(engine::AudioOutput::Null));
}

TEST(AudioSystem, NullOutputIsSilentAndSaysSo) {
    engine::Engine engine;
    engine::LogCapture log;
    engine::AudioSystem audio(engine::AudioOutput::Null);
    EXPECT_TRUE(audio.silent());
    EXPECT_TRUE(log.Contains("Audio: silent (null output)"));
    EXPECT_EQ(engine::AudioSystem::instance, &audio);
}

TEST(AudioClip, RejectsMalformedPcm) {
    engine::LogCapture log;
    // Each line breaks one rule: three channels, a rate of 100, and 5 samples that do not divide
    // into stereo pairs. Each returns null and logs one error.
    EXPECT_EQ(engine::AudioClip::Create("three", 3, 44100, std::vector<std::int16_t>(6)), nullptr);
    EXPECT_EQ(engine::AudioClip::Create("slow", 1, 100, std::vector<std::int16_t>(6)), nullptr);
    EXPECT_EQ(engine::AudioClip::Create("odd", 2, 44100, std::vector<std::int16_t>(5)), nullptr);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.ContainsPart("AudioClip 'odd'"));

    auto stereo = engine::AudioClip::FromFloat("ok", 2, 48000, std::vector<float>(96000, 2.0f));
    ASSERT_NE(stereo, nullptr);
    // samples() counts per channel, so 96000 interleaved values are 48000 samples, or 1 s at 48000
    // Hz. The input value 2.0 is clamped to the 16-bit maximum.
    EXPECT_EQ(stereo->samples(), 48000);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
    EXPECT_EQ(stereo->data()[0], 32767);
}

TEST(AudioClip, DeferredMakesItsSamplesWhenWantedAndAgainAfterRelease) {
    int made = 0;
    // The count passed here is per channel, so the maker must return 3 * 2 = 6 values.
    auto clip = engine::AudioClip::Deferred("later", 2, 22050, 3, [&made] {
        ++made;
        return std::vector<std::int16_t>{1, 2, 3, 4, 5, 6};
    });
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 3) << "the length is known before any sample is made";
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip->data(), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));
    clip->data();
    EXPECT_EQ(made, 1) << "made once while held";
    clip->ReleaseSamples();
    EXPECT_EQ(clip->data().size(), 6u);
    EXPECT_EQ(made, 2) << "made again after release";

    engine::LogCapture log;
    auto shortMaker = engine::AudioClip::Deferred("short", 1, 22050, 4, [] { return std::vector<std::int16_t>{7}; });
    // The maker gives 1 of the 4 promised samples; the clip keeps its declared length and the
    // shortfall is logged.
    EXPECT_EQ(shortMaker->data(), (std::vector<std::int16_t>{7, 0, 0, 0})) << "padded with silence";
    EXPECT_TRUE(log.ContainsPart("AudioClip 'short'"));
    // A bad channel count or a null maker is refused at creation, before any samples are asked
    // for.
    EXPECT_EQ(engine::AudioClip::Deferred("three", 3, 22050, 4, [] { return std::vector<std::int16_t>(12); }), nullptr);
    EXPECT_EQ(engine::AudioClip::Deferred("none", 1, 22050, 4, nullptr), nullptr);
}

// [SECTION] where a sound is heard from

struct SpatialCase {
    const char* what;
    glm::vec3 position;
    float blend;
    float attenuation;
    // Given in the backend's axes, where ahead is -Z, while position uses the engine's, where the
    // listener faces +Z. Z therefore changes sign and X does not.
    glm::vec3 direction;
};

void PrintTo(const SpatialCase& c, std::ostream* os) { testing_support::ParamName(os, c.what); }

class SpatializeTest : public ::testing::TestWithParam<SpatialCase> {};

TEST_P(SpatializeTest, BlendsDistanceAndDirection) {
    const SpatialCase c = GetParam();
    engine::detail::ListenerPose ears;  // origin, facing +Z
    // The last two values are the minimum and maximum distance. Gain is 1 up to the minimum, then
    // min / distance, and stays at 1/50 = 0.02 past the maximum.
    engine::detail::SpatialMix mix = engine::detail::Spatialize(ears, {c.position, c.blend, 1.0f, 50.0f});
    EXPECT_NEAR(mix.attenuation, c.attenuation, 1e-4f) << c.what;
    EXPECT_NEAR(mix.direction.x, c.direction.x, 1e-4f) << c.what;
    EXPECT_NEAR(mix.direction.y, c.direction.y, 1e-4f) << c.what;
    EXPECT_NEAR(mix.direction.z, c.direction.z, 1e-4f) << c.what;
}

// At half blend and 10 units the gain lies midway between 1 and 0.1, giving 0.55. The direction
// lies midway between straight ahead and left, scaled back to unit length, hence 0.7071 on both
// axes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpatializeTest,
    ::testing::Values(SpatialCase{"2D ignores distance", {10, 0, 0}, 0.0f, 1.0f, {0, 0, -1}},
                      SpatialCase{"3D right, 10 away", {10, 0, 0}, 1.0f, 0.1f, {1, 0, 0}},
                      SpatialCase{"3D ahead is the backend's -Z", {0, 0, 4}, 1.0f, 0.25f, {0, 0, -1}},
                      SpatialCase{"within min distance", {0, 0.5f, 0}, 1.0f, 1.0f, {0, 1, 0}},
                      SpatialCase{"held beyond max distance", {0, 0, -400}, 1.0f, 0.02f, {0, 0, 1}},
                      SpatialCase{"half blend, 10 away left", {-10, 0, 0}, 0.5f, 0.55f,
                                  {-0.70710677f, 0, -0.70710677f}}),
    ::testing::PrintToStringParamName());

TEST(Spatialize, FollowsTheListenersTurn) {
    engine::detail::ListenerPose ears;
    ears.rotation = engine::EulerToQuat({0.0f, 90.0f, 0.0f});  // now facing +X
    engine::detail::SpatialMix mix = engine::detail::Spatialize(ears, {{5, 0, 0}, 1.0f, 1.0f, 500.0f});
    // The source on +X is now dead ahead, so it must come out on the backend's -Z.
    EXPECT_NEAR(mix.direction.z, -1.0f, 1e-4f);
}

}  // namespace
