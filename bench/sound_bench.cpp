// The sound bank at start: what the program does (the clips from the bank the build rendered),
// what synthesizing them all would cost instead (the build's bake step), and one clip of each
// kind alone.
#include <benchmark/benchmark.h>

#include "assets/sounds/bank_file.h"
#include "assets/sounds/sound_bank.h"

namespace {

// Every clip decoded out of the carried bank on all cores (LoadAll decodes the short ones, the
// music and loops come on their first play).
void BM_DecodeCarriedBank(benchmark::State& state) {
    if (sound::CarriedBank().empty()) state.SkipWithError("this program carries no sound bank");
    for (auto _ : state) benchmark::DoNotOptimize(sound::ReadBank(sound::CarriedBank(), "carried"));
}
BENCHMARK(BM_DecodeCarriedBank)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the program's start costs: LoadAll's decoding of the bank on the worker pool.
void BM_LoadAllAtStart(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank::Clear();
        SoundBank::LoadAll();
    }
    SoundBank::Clear();
}
BENCHMARK(BM_LoadAllAtStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// A scene's first play of its music: one loop decoded on the caller's thread.
void BM_DecodeMusicOnFirstPlay(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank::Clear();
        benchmark::DoNotOptimize(SoundBank::Get("menu_music"));
    }
    SoundBank::Clear();
}
BENCHMARK(BM_DecodeMusicOnFirstPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesizeWholeBank(benchmark::State& state) {
    for (auto _ : state) SoundBank::SynthesizeAll();
    SoundBank::Clear();
}
BENCHMARK(BM_SynthesizeWholeBank)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SynthesizeOne(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundBank::Synthesize(name));
}
BENCHMARK_CAPTURE(BM_SynthesizeOne, menu_music, "menu_music")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesizeOne, forest_theme, "forest_theme")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesizeOne, sniper_shot, "sniper_shot")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesizeOne, dino_attack_large, "dino_attack_large")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
