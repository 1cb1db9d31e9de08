/*
 * Steps an engine with a null audio output in fixed 1/60 s frames and checks when a source counts
 * as playing and what its clip time reads. The fixture builds the engine, the audio system and one
 * source on an object named Speaker. Each test gives that source zero-filled clips or none, starts
 * or stops it, advances frames and reads isPlaying() and time(). Frame counts near a clip's end
 * fall clearly before or after it, so rounding in the summed frame times cannot tip a check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "support/param_name.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The vector's elements start at zero, one per channel for every frame: 0.5 s of mono at 8000 Hz
// makes 4000 samples.
engine::AudioClipPtr Silence(float seconds, int channels = 1, int rate = 8000) {
    const auto frames = static_cast<size_t>(seconds * static_cast<float>(rate));
    return engine::AudioClip::Create("silence", channels, rate, std::vector<std::int16_t>(frames * channels));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    // Members are built in this order and destroyed in reverse, so the engine and audio system
    // must stay above the source, whose initialiser creates a game object.
    engine::Engine engine;
    engine::AudioSystem audio{engine::AudioOutput::Null};
    engine::AudioSource* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
};

// [SECTION] the clock

struct EndCase {
    float length;  // seconds
    float pitch;
    // Whole frames that fit before the end, length / pitch * 60 rounded down. 0.51 s at pitch 2
    // lasts 15.3 frames, so it still plays after 15 and has ended after 16.
    int lastPlayingFrame;
};

// GoogleTest finds this overload by argument type and PrintToStringParamName turns its output into
// the test name, so two cases must not share both length and pitch.
void PrintTo(const EndCase& c, std::ostream* os) { testing_support::ParamName(os, "Length", c.length, "s_Pitch", c.pitch); }

class AudioClockTest : public AudioSourceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioClockTest, EndsWhenTheLengthHasPassedAtItsPitch) {
    const EndCase c = GetParam();
    source->SetClip(Silence(c.length));
    source->pitch = c.pitch;
    source->Play();
    Frames(c.lastPlayingFrame);
    EXPECT_TRUE(source->isPlaying());
    // time() counts seconds of the clip, not of the wall clock, so elapsed time is scaled by the
    // clamped pitch: 10 frames at pitch 10 read 10/60 * 3 = 0.5.
    EXPECT_NEAR(source->time(), c.lastPlayingFrame * kFrame * std::min(c.pitch, engine::AudioSource::kMaxPitch), 1e-4f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioClockTest,
                         ::testing::Values(EndCase{0.51f, 1.0f, 30}, EndCase{0.51f, 2.0f, 15},
                                           EndCase{0.51f, 0.5f, 61}, EndCase{0.51f, 1.08f, 28},
                                           // out-of-range pitches are clamped to 3
                                           EndCase{0.51f, 10.0f, 10}),
                         ::testing::PrintToStringParamName());

TEST_F(AudioSourceTest, ClockFollowsRealTimeNotTheGameClock) {
    source->SetClip(Silence(2.0f));
    source->Play();
    engine::Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
    source->SetClip(Silence(0.5f));
    source->loop = true;
    source->Play();
    Frames(40);  // 0.6667 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 40 * kFrame - 0.5f, 1e-4f);
    source->loop = false;
    // The pass stood at 0.1667 s; 25 more frames bring it to 0.5833 s, past the 0.5 s end, which
    // now stops the source because loop is read while playing.
    Frames(25);  // past the end of this pass
    EXPECT_FALSE(source->isPlaying());
}

// [SECTION] play, stop, pause, time

TEST_F(AudioSourceTest, PlayResumesFromASetTimeAndStopRewinds) {
    source->SetClip(Silence(1.0f));
    source->SetTime(0.75f);
    source->Play();
    Frames(6);
    EXPECT_NEAR(source->time(), 0.85f, 1e-4f);
    Frames(10);  // past 1.0 s of clip time
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    Frames(3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayWhileSoundingRestartsAndPauseHoldsTheClock) {
    source->SetClip(Silence(1.0f));
    source->Play();
    Frames(12);
    // Play on a sounding source starts over from 0, unlike Play on a stopped one, which begins at
    // the time that was set.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);

    Frames(6);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frames(30);
    // Only the 6 frames before Pause count; the 30 paused ones add nothing, and UnPause carries on
    // from 0.1.
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    source->UnPause();
    Frames(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, SetTimeIsClampedToTheClipAndSetClipStops) {
    source->SetClip(Silence(1.0f));
    source->SetTime(5.0f);
    EXPECT_EQ(source->time(), 1.0f);
    source->SetTime(-2.0f);
    EXPECT_EQ(source->time(), 0.0f);

    source->Play();
    Frames(10);
    source->SetClip(Silence(2.0f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotSoundsOverTheClipWithoutTouchingIt) {
    source->SetClip(Silence(1.0f));
    source->SetTime(0.4f);
    source->PlayOneShot(Silence(0.25f));
    EXPECT_TRUE(source->isPlaying());
    // The one-shot lasts 15 frames. Checking after 14 and again after 16 avoids the exact
    // boundary, and isPlaying() is true here though the clip itself was never started.
    Frames(14);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.4f);

    source->PlayOneShot(Silence(1.0f));
    // Stop ends one-shots too, not just the clip.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

// [SECTION] activity

TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlayAndDeactivatingStopsIt) {
    source->SetClip(Silence(1.0f));
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    engine::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("AudioSource.Play: 'Speaker' is not active and enabled"));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsEnabled) {
    source->SetClip(Silence(1.0f));
    source->playOnAwake = true;
    // The source was already enabled when the fixture added it, before playOnAwake was set, so it
    // has to be switched off and on to trigger the flag.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    Frames(70);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipIsAWarning) {
    engine::LogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    // One warning comes from Play with no clip set and one from PlayOneShot with a null clip.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, AClipFreedAfterPlayingIsReleasedSafely) {
    source->SetClip(Silence(0.1f));
    source->Play();
    Frames(10);
    source->SetClip(nullptr);  // the last reference goes
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
