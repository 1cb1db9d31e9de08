// Engine core and preferences: per-frame cost of many components and delayed calls, and the
// cost of one durable preference write and one read.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"

using namespace engine;

namespace {

// Times frames filled with tiny component updates or delayed calls, and single preference writes
// and reads. Spinner gives each update a little real work, while Callee counts the calls made to
// it by name, which lets the scheduling benchmark notice lost ones. Frame benchmarks create an
// Engine before their objects; preference benchmarks run without one, opening a fresh file before
// the loop and closing it after.
class Spinner : public Component {
public:
    void Update() override { transform()->Rotate({0.0f, 90.0f * Time::deltaTime, 0.0f}); }
};

class Callee : public Component {
public:
    int fired = 0;
    void Ping() { ++fired; }
    const MethodTable& methods() const override {
        // Invoke is given a string, and this table ties "Ping" to the member function. It is built
        // on first use and shared by all instances.
        static const MethodTable table = MethodTable::Of<Callee>("Callee").Add("Ping", &Callee::Ping);
        return table;
    }
};

void BM_TenThousandComponentsOneFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    for (int i = 0; i < 10000; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    engine.Frame(1.0f / 60);  // Start
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandComponentsOneFrame)->Unit(benchmark::kMicrosecond);

void BM_TenThousandDelayedCallsScheduledAndFired(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    auto* callee = GameObject::Create("callee")->AddComponent<Callee>();
    engine.Frame(1.0f / 60);
    for (auto _ : state) {
        // A zero delay makes the calls due in the very next frame, so the queue empties each
        // iteration and the check below can expect exactly 10,000 per iteration.
        for (int i = 0; i < 10000; ++i) callee->Invoke("Ping", 0.0f);
        engine.Frame(1.0f / 60);
    }
    if (callee->fired != static_cast<int>(state.iterations()) * 10000) state.SkipWithError("calls were lost");
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandDelayedCallsScheduledAndFired)->Unit(benchmark::kMicrosecond);

void BM_PendingDelayedCallsPerFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    auto* callee = GameObject::Create("callee")->AddComponent<Callee>();
    // At 1/60 s a frame these would take 60 million frames to come due, so the queue keeps its
    // size throughout.
    for (int i = 0; i < 10000; ++i) callee->Invoke("Ping", 1e6f);  // pending, not due
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_PendingDelayedCallsPerFrame)->Unit(benchmark::kMicrosecond);

// Deletes the whole folder, so no values carry over between benchmarks. Call it only while
// preferences are closed.
std::filesystem::path BenchPrefsFile() {
    auto dir = std::filesystem::temp_directory_path() / "primeval-bench";
    std::filesystem::remove_all(dir);
    return dir / "prefs.sqlite3";
}

void BM_PreferenceSetDurable(benchmark::State& state) {
    Debug::SetEcho(false);
    PlayerPrefs::Open(BenchPrefsFile());
    int i = 0;
    // Counting up makes every write a changed value.
    for (auto _ : state) PlayerPrefs::SetInt("TotalCoinsA", ++i);
    PlayerPrefs::Close();
}
BENCHMARK(BM_PreferenceSetDurable)->Unit(benchmark::kMicrosecond);

void BM_PreferenceGet(benchmark::State& state) {
    Debug::SetEcho(false);
    PlayerPrefs::Open(BenchPrefsFile());
    // Stored first so the timed reads find an existing key.
    PlayerPrefs::SetInt("TotalCoinsA", 5);
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("TotalCoinsA"));
    PlayerPrefs::Close();
}
BENCHMARK(BM_PreferenceGet)->Unit(benchmark::kMicrosecond);

}  // namespace
