// The sound bank: making every clip at once (as a loading step does), and one clip of each kind
// alone (as a first request does).
#include <benchmark/benchmark.h>

#include "content/sounds/sound_bank.h"

namespace {

void BM_SynthesizeWholeBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank::Clear();
        SoundBank::SynthesizeAll();
    }
    SoundBank::Clear();
}
BENCHMARK(BM_SynthesizeWholeBank)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SynthesizeOne(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        SoundBank::Clear();
        benchmark::DoNotOptimize(SoundBank::Get(name));
    }
    SoundBank::Clear();
}
BENCHMARK_CAPTURE(BM_SynthesizeOne, menu_music, "menu_music")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesizeOne, forest_theme, "forest_theme")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesizeOne, sniper_shot, "sniper_shot")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SynthesizeOne, dino_attack_large, "dino_attack_large")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
