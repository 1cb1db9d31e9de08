/*
 * Tests the sound switch and the manager object that owns the game's audio sources. Each test
 * builds a manager through CreateSoundManager or a scene that calls it, then drives it and reads
 * the result back from the stored preference, the static status and the global listener volume.
 * That volume is shared static state, so the fixture sets it around every test. The later tests go
 * through the source list, stopping and replaying clips, and the single manager that survives
 * scene loads.
 */
#include <gtest/gtest.h>

#include <optional>

#include "assets/sounds/sound_bank.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/prefs/player_prefs.h"
#include "game/state/sound_manager.h"
#include "game/state/sound_manager_object.h"
#include "game/state/static_variables.h"
#include "support/fixtures.h"
#include "support/param_name.h"

namespace {

// The listener volume outlives a single test, so it is put to 1 both before and after. Without
// that, a test that ends muted would change what the next one reads.
class SoundManagerTest : public testing_support::EngineTest {
protected:
    SoundManagerTest() { engine::AudioListener::volume = 1.0f; }
    ~SoundManagerTest() override { engine::AudioListener::volume = 1.0f; }

    // The null output lets sources play and advance their time without a sound device.
    engine::AudioSystem audio_{engine::AudioOutput::Null};
};

// [SECTION] the sound switch

struct SwitchCase {
    std::optional<int> stored;  // nothing stored: a fresh install, sound on
    int after;
};

// GoogleTest uses this text through PrintToStringParamName as the suffix of the test name, so it
// must differ for each row and hold only characters allowed in a test name.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    if (c.stored) testing_support::ParamName(os, "Stored", *c.stored);
    else testing_support::ParamName(os, "NothingStored");
}

class SoundSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, TurnsOffOnlyFromOneAndSetsTheMasterVolume) {
    const SwitchCase c = GetParam();
    // Stored before the manager is created, so the manager starts with this value already in
    // place. An empty optional leaves the key unwritten.
    if (c.stored) engine::PlayerPrefs::SetInt(StaticVariables::str_SoundStatus, *c.stored);
    Sound_Manager* manager = CreateSoundManager();
    manager->ChangeSoundState();
    EXPECT_EQ(StaticVariables::iSoundStatus, c.after);
    // The default of -100 matches no row's expected value, so a key that was not written fails
    // here instead of passing by chance.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(StaticVariables::str_SoundStatus, -100), c.after) << "stored at once";
    EXPECT_EQ(engine::AudioListener::volume, static_cast<float>(c.after));
}

// Only a status of exactly 1 turns to 0. Values that are neither, such as 2, -1 and 100, turn to 1
// just as 0 does, so an odd stored value ends with the sound on after one press.
INSTANTIATE_TEST_SUITE_P(StoredValues, SoundSwitchTest,
                         ::testing::Values(SwitchCase{std::nullopt, 0}, SwitchCase{1, 0}, SwitchCase{0, 1}, SwitchCase{2, 1},
                                           SwitchCase{-1, 1}, SwitchCase{100, 1}),
                         ::testing::PrintToStringParamName());

TEST_F(SoundManagerTest, PressingTwiceRestoresTheSoundAndScenesApplyTheStoredStatus) {
    Sound_Manager* manager = CreateSoundManager();
    manager->ChangeSoundState();
    engine::AudioListener::volume = 1.0f;  // a scene's own default
    // The volume was raised by hand just above, so the 0 read next can come only from this call
    // applying the stored status.
    Sound_Manager::ApplySoundState();
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    // Goes through the lookup by name, which must find the method and return true. This second
    // press takes the status from 0 back to 1.
    EXPECT_TRUE(manager->CallByName("ChangeSoundState"));
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
}

// [SECTION] the manager and its sources

TEST_F(SoundManagerTest, CollectsEverySourceWithItsBankClipInChildOrder) {
    Sound_Manager* manager = CreateSoundManager();
    EXPECT_EQ(Sound_Manager::_instance, manager);
    const engine::AudioSource* fields[] = {manager->Sound_Menu, manager->Sound_PlayBG, manager->Sound_LeveFail,
                                           manager->Sound_Levelcomplete, manager->Sound_LevelcompleteAnim,
                                           manager->Sound_ForestTheme, manager->Sound_DesertTheme, manager->Sound_Snow,
                                           manager->Sound_BulletMove, manager->Sound_Button, manager->Sound_GunUnlocked,
                                           manager->Sound_BloodSplit, manager->Sound_DinoAttack, manager->Sound_DinoDie};
    // Fatal on a mismatch, because the loop below indexes the list up to the number of fields.
    ASSERT_EQ(manager->mlist_Sounds.size(), std::size(fields));
    for (size_t i = 0; i < std::size(fields); ++i) {
        ASSERT_NE(fields[i], nullptr) << i;
        EXPECT_EQ(manager->mlist_Sounds[i], fields[i]) << i;
        ASSERT_NE(fields[i]->clip(), nullptr) << fields[i]->name();
    }
    EXPECT_EQ(manager->Sound_Menu->clip()->name(), "menu_music");
    EXPECT_TRUE(manager->Sound_Menu->loop);
    EXPECT_FALSE(manager->Sound_LeveFail->loop);
}

TEST_F(SoundManagerTest, StopAllSoundsStopsMusicAndEffects) {
    Sound_Manager* manager = CreateSoundManager();
    Frames(1);
    manager->Sound_ForestTheme->Play();
    manager->Sound_PlayBG->Play();
    manager->Sound_Button->PlayOneShot(manager->Sound_Button->clip());
    Frames(3);
    // Shows that playback had really begun; otherwise the checks after the stop would hold for
    // sources that never played.
    ASSERT_TRUE(manager->Sound_ForestTheme->isPlaying());
    manager->Stop_AllSounds();
    for (const engine::AudioSource* source : manager->mlist_Sounds) EXPECT_FALSE(source->isPlaying()) << source->name();
}

TEST_F(SoundManagerTest, PlayClipPutsTheClipOnAndPlaysFromTheStartAndSkipsAMissingSource) {
    Sound_Manager* manager = CreateSoundManager();
    Frames(1);
    engine::AudioSource* attack = manager->Sound_DinoAttack;
    Sound_Manager::PlayClip(attack);
    Frames(30);
    // Thirty frames move the position well past the start, so the 0 read after the next PlayClip
    // proves a restart and not a clip that had barely begun.
    ASSERT_GT(attack->time(), 0.4f);
    const engine::AudioClipPtr small = SoundBank::Get("dino_attack_small");
    Sound_Manager::PlayClip(attack, small);
    EXPECT_EQ(attack->clip(), small);
    EXPECT_EQ(attack->time(), 0.0f);
    EXPECT_TRUE(attack->isPlaying());
    // Passes by returning at all: a null source is skipped even when a clip is given.
    Sound_Manager::PlayClip(nullptr, small);
}

TEST_F(SoundManagerTest, TheFirstManagerLivesAcrossScenesAndALaterOneRemovesItself) {
    // Both scenes create a manager, so the three loads below make three of them, and the two later
    // ones must give way to the first.
    engine::SceneManager::RegisterScene({"WithSound", 0, [] { CreateSoundManager(); }, {}});
    engine::SceneManager::RegisterScene({"Other", 1, [] { CreateSoundManager(); }, {}});
    engine::SceneManager::LoadScene("WithSound");
    Frames(2);
    Sound_Manager* first = Sound_Manager::_instance;
    ASSERT_NE(first, nullptr);
    first->Sound_Menu->Play();
    engine::SceneManager::LoadScene("Other");
    Frames(2);
    engine::SceneManager::LoadScene("WithSound");
    Frames(2);
    EXPECT_EQ(Sound_Manager::_instance, first);
    EXPECT_TRUE(first->Sound_Menu->isPlaying()) << "the menu music goes on through scene loads";
    int managers = 0;
    // The comparison adds 1 for each object that carries the component, so a duplicate left behind
    // would make the total 2 or more.
    for (const auto& go : engine().objects()) managers += go->GetComponent<Sound_Manager>() != nullptr;
    EXPECT_EQ(managers, 1);
}

}  // namespace
