// The interface pictures a level readies, painted against read back from the data folder's
// cache, both on the worker pool as a level's first load does it.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "assets/ui_art/picture_cache.h"
#include "assets/ui_art/ui_art.h"
#include "engine/core/parallel.h"

using namespace content::ui_art;

namespace {

// Two benchmarks work through the same list of names, so their times compare directly. One paints
// each picture anew in every iteration; the other paints and stores them all once, untimed, and
// then times only the loads. Both report wall-clock time because the work is spread over threads.
void BM_InLevelPicturesPainted(benchmark::State& state) {
    const std::vector<std::string> names = UiArt::WarmNames();
    for (auto _ : state) {
        engine::ParallelFor(names.size(), [&](size_t i) { benchmark::DoNotOptimize(UiArt::Paint(names[i])); });
    }
}
BENCHMARK(BM_InLevelPicturesPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InLevelPicturesReadFromTheCache(benchmark::State& state) {
    // The process id keeps runs going on at the same time out of each other's directory.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("primeval-bench-pictures-" + std::to_string(getpid()));
    SetPictureCacheRoot(root);
    const std::vector<std::string> names = UiArt::WarmNames();
    engine::ParallelFor(names.size(), [&](size_t i) {
        UiPicture painted = UiArt::Paint(names[i]);
        // Only the pixels are moved out, so the size and border can still be read from the painted
        // picture.
        StoreCachedPicture(names[i], {std::move(painted.image.rgba), {painted.image.width, painted.image.height}, painted.border});
    });
    // Atomic because the workers add to it concurrently; it sums over all iterations, so one
    // failed load fails the benchmark.
    std::atomic<int> missing{0};
    for (auto _ : state) {
        engine::ParallelFor(names.size(), [&](size_t i) {
            std::optional<ReadyPicture> picture = LoadCachedPicture(names[i]);
            missing += !picture;
            benchmark::DoNotOptimize(picture);
        });
    }
    if (missing > 0) state.SkipWithError("a picture was not cached");
    size_t bytes = 0;
    // Four bytes a pixel: a 100 x 50 picture counts as 20,000 bytes.
    for (const std::string& name : names) bytes += static_cast<size_t>(UiArt::Find(name)->width) * UiArt::Find(name)->height * 4;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    SetPictureCacheRoot({});
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InLevelPicturesReadFromTheCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
