/*
 * Turns a sound's name into a clip. The name is looked up in a fixed table, and its position there
 * is the key shared by the table, the carried clips and the cache slots, so the three line up. A
 * request locks its slot, fills it if empty, from the carried bank or by running the recipe, and
 * hands back what the slot holds. Table, carried clips and slots are function-local statics built
 * on first use, so no start-up call is needed.
 */
#include "assets/sounds/sound_bank.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "assets/sounds/bank_file.h"
#include "assets/sounds/recipes.h"
#include "engine/core/parallel.h"
#include "engine/core/log.h"

namespace {

using sound::BodySize;
using sound::Ground;
using sound::Signal;

// `make` is a plain function pointer, so a recipe that takes arguments is wrapped in a lambda
// without captures; one with captures would not convert.
struct Recipe {
    SoundBank::Entry entry;
    Signal (*make)();
    bool long_;  // tens of seconds of music: started first when everything is made at once
};

// [SECTION] the catalogue
const std::vector<Recipe>& Recipes() {
    // A row's position is the index used throughout the code below. Names must be unique, since
    // the lookup stops at the first match. Variant names count from 1 without gaps while the
    // recipes count from 0: footstep_grass_1 calls Footstep with variant 0.
    static const std::vector<Recipe> recipes = {
        {{"menu_music", "menu theme, D minor, 20 s loop"}, sound::MenuMusic, true},
        {{"level_loop", "music under play, D minor, 16 s loop"}, sound::LevelLoop, true},
        {{"forest_theme", "jungle bed with birds and cicadas and a marimba tune, 24 s loop"}, sound::ForestTheme, true},
        {{"desert_theme", "desert wind with an oud tune and frame drum, 24 s loop"}, sound::DesertTheme, true},
        {{"snow_theme", "howling wind with celesta and strings, 24 s loop"}, sound::SnowTheme, true},
        {{"rain", "rain on leaves, 10 s loop"}, sound::Rain, true},
        {{"level_complete_jingle", "brass fanfare of the level-complete screen"}, sound::LevelCompleteJingle, false},
        {{"level_complete_sting", "the hit when the last target falls"}, sound::LevelCompleteSting, false},
        {{"level_failed_sting", "falling horn over a dark cadence"}, sound::LevelFailedSting, false},
        {{"sniper_shot", "rifle shot with rolling echoes"}, sound::SniperShot, false},
        {{"assault_shot", "short, punchy automatic-rifle shot"}, sound::AssaultShot, false},
        {{"sniper_reload", "magazine out and in, then the bolt"}, sound::SniperReload, false},
        {{"assault_reload", "magazine out and in, charging handle"}, sound::AssaultReload, false},
        {{"empty_click", "dry trigger click of an empty rifle"}, sound::EmptyClick, false},
        {{"gun_ready", "rifle drawn and chambered"}, sound::GunReady, false},
        {{"shell_clink_1", "brass casing bouncing"}, [] { return sound::ShellClink(0); }, false},
        {{"shell_clink_2", "brass casing bouncing"}, [] { return sound::ShellClink(1); }, false},
        {{"shell_clink_3", "brass casing bouncing"}, [] { return sound::ShellClink(2); }, false},
        {{"footstep_grass_1", "step on grass"}, [] { return sound::Footstep(Ground::Grass, 0); }, false},
        {{"footstep_grass_2", "step on grass"}, [] { return sound::Footstep(Ground::Grass, 1); }, false},
        {{"footstep_grass_3", "step on grass"}, [] { return sound::Footstep(Ground::Grass, 2); }, false},
        {{"footstep_grass_4", "step on grass"}, [] { return sound::Footstep(Ground::Grass, 3); }, false},
        {{"footstep_sand_1", "step on sand"}, [] { return sound::Footstep(Ground::Sand, 0); }, false},
        {{"footstep_sand_2", "step on sand"}, [] { return sound::Footstep(Ground::Sand, 1); }, false},
        {{"footstep_sand_3", "step on sand"}, [] { return sound::Footstep(Ground::Sand, 2); }, false},
        {{"footstep_sand_4", "step on sand"}, [] { return sound::Footstep(Ground::Sand, 3); }, false},
        {{"footstep_snow_1", "step on snow"}, [] { return sound::Footstep(Ground::Snow, 0); }, false},
        {{"footstep_snow_2", "step on snow"}, [] { return sound::Footstep(Ground::Snow, 1); }, false},
        {{"footstep_snow_3", "step on snow"}, [] { return sound::Footstep(Ground::Snow, 2); }, false},
        {{"footstep_snow_4", "step on snow"}, [] { return sound::Footstep(Ground::Snow, 3); }, false},
        {{"dino_call_small", "chirping call of a small dinosaur"}, [] { return sound::DinoCall(BodySize::Small); }, false},
        {{"dino_call_medium", "honking call of a medium dinosaur"}, [] { return sound::DinoCall(BodySize::Medium); }, false},
        {{"dino_call_large", "low bellow of a large dinosaur"}, [] { return sound::DinoCall(BodySize::Large); }, false},
        {{"dino_attack_small", "shriek and snap of a small dinosaur"}, [] { return sound::DinoAttack(BodySize::Small); }, false},
        {{"dino_attack_medium", "snarling roar and bite"}, [] { return sound::DinoAttack(BodySize::Medium); }, false},
        {{"dino_attack_large", "full roar of a large dinosaur"}, [] { return sound::DinoAttack(BodySize::Large); }, false},
        {{"dino_death_small", "dying yelp and a light fall"}, [] { return sound::DinoDeath(BodySize::Small); }, false},
        {{"dino_death_medium", "dying wail and a fall"}, [] { return sound::DinoDeath(BodySize::Medium); }, false},
        {{"dino_death_large", "long groan and a heavy fall"}, [] { return sound::DinoDeath(BodySize::Large); }, false},
        {{"blood_splat", "wet impact of a hit"}, sound::BloodSplat, false},
        {{"bullet_whoosh", "the slow bullet's flight"}, sound::BulletWhoosh, false},
        {{"button_click", "interface click"}, sound::ButtonClick, false},
        {{"gun_unlocked", "rifle action and a rising chime"}, sound::GunUnlocked, false},
    };
    return recipes;
}

// [SECTION] the carried bank

constexpr const char* kCarried = "carried by the program";

// The carried bank's clips in catalogue order, undecoded (nullopt where it lacks one); empty
// without a bank.
const std::vector<std::optional<sound::BankClip>>& Baked() {
    // The lambda runs once, on the first call, and threads arriving meanwhile wait for it.
    // Afterwards the vector is only read, so it needs no lock.
    static const std::vector<std::optional<sound::BankClip>> baked = [] {
        std::vector<std::optional<sound::BankClip>> byRecipe;
        const std::span<const std::uint8_t> image = sound::CarriedBank();
        if (image.empty()) return byRecipe;
        std::vector<sound::BankClip> clips = sound::ReadBankIndex(image, kCarried);
        // An index that yields no clips counts as no bank: the vector stays empty instead of being
        // filled with nullopt.
        if (clips.empty()) return byRecipe;
        const auto& recipes = Recipes();
        byRecipe.resize(recipes.size());
        for (sound::BankClip& clip : clips) {
            // Matched by name, so the bank's own order does not matter. A clip the catalogue does
            // not know is dropped, and if a name came twice the later clip would win.
            auto it = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.entry.name == clip.name; });
            if (it != recipes.end()) byRecipe[static_cast<size_t>(it - recipes.begin())] = std::move(clip);
        }
        return byRecipe;
    }();
    return baked;
}

// [SECTION] the cache

struct Slot {
    // One lock per clip, so threads can make different clips at the same time while two requests
    // for the same clip take turns.
    std::mutex lock;
    engine::AudioClipPtr clip;
};

std::vector<Slot>& Slots() {
    // Built at full size at once: a std::mutex can be neither copied nor moved, so the vector
    // could not grow later.
    static std::vector<Slot> slots(Recipes().size());
    return slots;
}

// Takes no lock and leaves the cache alone, which lets Make call it with the slot locked and the
// deferred decoder and Synthesize call it without.
engine::AudioClipPtr Render(size_t index) {
    const Recipe& r = Recipes()[index];
    Signal s = r.make();
    return engine::AudioClip::FromFloat(std::string(r.entry.name), s.channels, sound::kRate, s.samples);
}

// A carried clip decoded when it is first played (and again after the device has taken its
// samples); one that does not decode is synthesized instead, at its carried length.
engine::AudioClipPtr Carried(size_t index) {
    // The caller must know that the bank has this clip, as the optional is not tested here; Make
    // does that first.
    const sound::BankClip& clip = *Baked()[index];
    // The bank's index already gives name, format and length, so nothing is decoded yet. The
    // callback captures just the index and asks Baked() again, so it does not depend on this
    // call's locals.
    return engine::AudioClip::Deferred(clip.name, clip.channels, clip.frequency, static_cast<int>(clip.frames), [index] {
        engine::AudioClipPtr decoded = sound::DecodeClip(*Baked()[index], kCarried);
        if (!decoded) decoded = Render(index);
        return decoded ? decoded->data() : std::vector<std::int16_t>{};
    });
}

// `fresh`: synthesize even when the carried bank has the clip.
engine::AudioClipPtr Make(size_t index, bool fresh = false) {
    Slot& slot = Slots()[index];
    // Held while the clip is made, so a second thread asking for the same clip waits and gets the
    // finished one instead of making it again.
    std::lock_guard<std::mutex> hold(slot.lock);
    // A filled slot is returned as it is, even with `fresh` set; whoever wants new clips must
    // empty the slots first.
    if (!slot.clip) {
        const auto& baked = Baked();
        // The size test covers the empty vector that stands for no bank.
        if (!fresh && index < baked.size() && baked[index]) slot.clip = Carried(index);
        if (!slot.clip) slot.clip = Render(index);
    }
    return slot.clip;
}

// Compares whole names, in table order; nullopt leaves it to the caller whether a miss is an error
// (Get) or the normal end of a search (Variants).
std::optional<size_t> IndexOf(std::string_view name) {
    const auto& recipes = Recipes();
    for (size_t i = 0; i < recipes.size(); ++i) {
        if (recipes[i].entry.name == name) return i;
    }
    return std::nullopt;
}

void MakeAllInParallel(bool fresh) {
    const auto& recipes = Recipes();
    std::vector<size_t> order(recipes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A long clip started last would keep one thread busy after the others had run out of work.
    // The partition is stable, so catalogue order is kept within both groups; with the long rows
    // already at the top of the table, the order comes out as 0, 1, 2 and so on.
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return recipes[i].long_; });

    // Each index occurs once, so these tasks never wait for one another's slot. The returned
    // pointers are dropped because the slots keep the clips.
    engine::ParallelFor(order.size(), [&](size_t k) { Make(order[k], fresh); });
}

}  // namespace

engine::AudioClipPtr SoundBank::Get(std::string_view name) {
    if (std::optional<size_t> index = IndexOf(name)) return Make(*index);
    engine::Debug::LogError("SoundBank: no sound named '" + std::string(name) + "'");
    return nullptr;
}

// Counts up from 1 until a name is missing: "shell_clink" finds _1 to _3 and stops at _4. A gap in
// the numbers would hide the variants after it, and a name without a number, such as "rain", is no
// group and gives an empty list.
std::vector<engine::AudioClipPtr> SoundBank::Variants(std::string_view group) {
    std::vector<engine::AudioClipPtr> clips;
    for (int n = 1;; ++n) {
        std::optional<size_t> index = IndexOf(std::string(group) + "_" + std::to_string(n));
        if (!index) break;
        clips.push_back(Make(*index));
    }
    if (clips.empty()) engine::Debug::LogError("SoundBank: no sounds in group '" + std::string(group) + "'");
    return clips;
}

void SoundBank::LoadAll() { MakeAllInParallel(false); }

// True only if each catalogue row found its clip in the bank, so one added recipe makes an older
// bank incomplete. The empty test is needed because all_of is true for an empty range. No clip is
// decoded here.
bool SoundBank::baked() {
    const auto& baked = Baked();
    return !baked.empty() && std::all_of(baked.begin(), baked.end(), [](const std::optional<sound::BankClip>& c) { return c.has_value(); });
}

// Each call runs the recipe again and stores nothing, so clips already handed out by Get are
// unaffected.
engine::AudioClipPtr SoundBank::Synthesize(std::string_view name) {
    if (std::optional<size_t> index = IndexOf(name)) return Render(*index);
    engine::Debug::LogError("SoundBank: no sound named '" + std::string(name) + "'");
    return nullptr;
}

void SoundBank::SynthesizeAll() {
    // Must come first, since Make would otherwise return the clips already in the slots.
    Clear();
    MakeAllInParallel(true);
}

// Copied from the table once. The views point at string literals, so entries stay valid for the
// whole run.
const std::vector<SoundBank::Entry>& SoundBank::Catalogue() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        for (const Recipe& r : Recipes()) e.push_back(r.entry);
        return e;
    }();
    return entries;
}

// Locks one slot at a time, waiting for a clip that is just being made. Another thread may refill
// an early slot while later ones are being emptied.
void SoundBank::Clear() {
    for (Slot& slot : Slots()) {
        std::lock_guard<std::mutex> hold(slot.lock);
        slot.clip.reset();
    }
}
