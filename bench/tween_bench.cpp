// Tweens: the cost of one frame with 1 000 running tweens (transform tweens, value tweens calling
// a setter by name, and a churn of short tweens started and finished every frame).
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

class Bar : public Component {
public:
    float fill = 0.0f;
    void FillImage(float v) { fill = v; }
    const MethodTable& methods() const override {
        static const MethodTable table = MethodTable::Of<Bar>("Bar").Add("FillImage", &Bar::FillImage);
        return table;
    }
};

void ReportFrames(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kTweens); }

// Page elements sliding, growing and pulsing: move, scale and punch tweens that never end.
void BM_ThousandTransformTweensPerFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("element");
        switch (i % 3) {
            case 0: Tween::MoveLocal(go, {0, 150, 0}, 5.0f).SetLoop(LoopType::PingPong).SetEase(Ease::OutBounce); break;
            case 1: Tween::Scale(go, {1, 1, 1}, 0.5f).SetFrom(0.0f).OnAxes(Axes::XY).SetLoop(LoopType::Loop).SetEase(Ease::Spring); break;
            case 2: Tween::PunchScale(go, glm::vec3(0.1f), 0.5f).SetLoop(LoopType::Loop); break;
        }
    }
    for (auto _ : state) engine.Frame(kFrame);
    ReportFrames(state);
}
BENCHMARK(BM_ThousandTransformTweensPerFrame)->Unit(benchmark::kMicrosecond);

// Bars and counters: value tweens whose update is a setter called by name.
void BM_ThousandValueTweensByNamePerFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("bar");
        go->AddComponent<Bar>();
        Tween::Value(go, 0.0f, 1.0f, 10.0f).SetLoop(LoopType::Loop).OnUpdate("FillImage");
    }
    for (auto _ : state) engine.Frame(kFrame);
    ReportFrames(state);
}
BENCHMARK(BM_ThousandValueTweensByNamePerFrame)->Unit(benchmark::kMicrosecond);

// Button squashes: 1 000 tweens made each frame, each done the frame after (slots reused).
void BM_ThousandShortTweensStartedAndFinishedPerFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    GameObject* button = GameObject::Create("button");
    int completions = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            Tween::Scale(button, glm::vec3(0.85f), kFrame / 2).OnComplete([&completions] { ++completions; });
        }
        engine.Frame(kFrame);
    }
    engine.Frame(kFrame);
    if (completions != static_cast<int>(state.iterations()) * kTweens) state.SkipWithError("tweens were lost");
    ReportFrames(state);
}
BENCHMARK(BM_ThousandShortTweensStartedAndFinishedPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
