// Animation: one frame of 200 animated dinosaurs of 30 bones each, walking steadily or all
// cross-fading between two states, with and without reading every bone's world matrix (what a
// skinned mesh renderer does after); and 200 fliers on curved looping paths.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/anim/path_mover.h"
#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Builds herds of bone hierarchies driven by one shared animator controller, then times whole
// engine frames over them. MakeHerd joins the two halves: BuildDino makes each hierarchy, and
// DinoController makes the state machine from clips built by Gait, which address bones by name.
// Every benchmark creates its Engine before any object and runs one frame ahead of the timed loop,
// so first-frame work stays out of the figures. The fliers have no skeleton and share just the
// count and the frame step.
constexpr int kDinos = 200;

// 30 bones: pelvis, spine 5, neck 3, head, jaw, tail 7, four legs of 3.
GameObject* BuildDino(int index) {
    auto* root = GameObject::Create("Dino_" + std::to_string(index));
    root->transform()->SetPosition({index * 3.0f, 0, 0});
    // Hangs each new bone below the one before it, offset by `step`, and returns the last, so the
    // next body part can start at the tip.
    auto chain = [](Transform* parent, const std::string& name, int count, glm::vec3 step) {
        for (int i = 0; i < count; ++i) {
            auto* bone = GameObject::Create(name + std::to_string(i), parent);
            bone->transform()->SetLocalPosition(step);
            parent = bone->transform();
        }
        return parent;
    };
    Transform* pelvis = GameObject::Create("Pelvis", root->transform())->transform();
    Transform* chest = chain(pelvis, "Spine", 5, {0, 0, 0.4f});
    Transform* head = chain(chest, "Neck", 3, {0, 0.3f, 0.3f});
    // `head` held the last neck bone until here; it has to become the head bone before the jaw is
    // hung from it.
    head = chain(head, "Head", 1, {0, 0, 0.3f});
    chain(head, "Jaw", 1, {0, -0.1f, 0.1f});
    chain(pelvis, "Tail", 7, {0, 0, -0.5f});
    chain(pelvis, "LegBL", 3, {0, -0.5f, 0});
    chain(pelvis, "LegBR", 3, {0, -0.5f, 0});
    chain(chest, "LegFL", 3, {0, -0.5f, 0});
    chain(chest, "LegFR", 3, {0, -0.5f, 0});
    // Comes after all the chains, because the bones must exist before they can be gathered.
    root->AddComponent<Skeleton>()->AddDescendants();
    return root;
}

ClipPtr Gait(const std::string& name, float length, float swing) {
    ClipBuilder b(name, length, true);
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        // Diagonal legs move together and the two pairs are half a cycle apart. Each joint lags
        // the one above by 0.1, so joint 2 of the second pair gets 0.5 + 0.2 = 0.7.
        b.Swing("LegFL" + n, {swing, 0, 0}, 0.0f + 0.1f * i)
            .Swing("LegBR" + n, {swing, 0, 0}, 0.0f + 0.1f * i)
            .Swing("LegFR" + n, {swing, 0, 0}, 0.5f + 0.1f * i)
            .Swing("LegBL" + n, {swing, 0, 0}, 0.5f + 0.1f * i);
    }
    // The offset grows by 0.08 per bone, up to 0.48 at the tip, so the sway runs down the tail as
    // a wave.
    for (int i = 0; i < 7; ++i) b.Swing("Tail" + std::to_string(i), {0, swing * 0.3f, 0}, 0.08f * i);
    for (int i = 0; i < 5; ++i) b.Swing("Spine" + std::to_string(i), {0, 0, 2}, 0.05f * i, 2);
    for (int i = 0; i < 3; ++i) b.Swing("Neck" + std::to_string(i), {3, 0, 0}, 0.1f * i, 2);
    return b.Bob("Pelvis", {0, 0.05f, 0}, 0.25f, 2).Swing("Jaw", {4, 0, 0}).Build();
}

ControllerPtr DinoController() {
    AnimatorControllerDef def{"Dino"};
    def.parameters = {{"AnimCount", ParameterType::Int}};
    LayerDef& base = def.layers.emplace_back();
    const char* names[] = {"Idle", "Walk", "Run", "Eat", "Attack", "Hurt", "Death"};
    // The position in `names` is the AnimCount value that selects the state, so reordering them
    // changes what the benchmarks play. Length and swing grow with it: Walk (1) gets 0.9 and 10,
    // Death (6) gets 1.4 and 35.
    for (int i = 0; i < 7; ++i) base.states.push_back({names[i], Gait(names[i], 0.8f + 0.1f * i, 5.0f + 5.0f * i)});
    SelectStateByInt(base, "AnimCount", 0.3f);
    return AnimatorController::Create(std::move(def));
}

// Both lists are in creation order, so one index means the same dinosaur in each. The pointers are
// not owned.
struct Herd {
    std::vector<Animator*> animators;
    std::vector<Skeleton*> skeletons;
};

// The controller is built once and handed to every animator, so seven clips are made for the herd,
// not 1,400.
Herd MakeHerd() {
    Herd herd;
    ControllerPtr controller = DinoController();
    for (int i = 0; i < kDinos; ++i) {
        GameObject* dino = BuildDino(i);
        auto* animator = dino->AddComponent<Animator>();
        animator->SetController(controller);
        animator->SetInteger("AnimCount", 1);
        herd.animators.push_back(animator);
        herd.skeletons.push_back(dino->GetComponent<Skeleton>());
    }
    return herd;
}

void ReadWorldMatrices(const Herd& herd) {
    for (const Skeleton* s : herd.skeletons) {
        // DoNotOptimize keeps the compiler from dropping reads whose results nobody uses.
        for (int b = 0; b < s->boneCount(); ++b) benchmark::DoNotOptimize(s->bone(b)->localToWorldMatrix());
    }
}

void BM_TwoHundredSkeletonsWalking(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    Herd herd = MakeHerd();
    bool readMatrices = state.range(0) != 0;
    engine.Frame(1.0f / 60);
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        if (readMatrices) ReadWorldMatrices(herd);
    }
    // One item is one dinosaur for one frame, so the rate compares directly between the benchmarks
    // here.
    state.SetItemsProcessed(state.iterations() * kDinos);
}
BENCHMARK(BM_TwoHundredSkeletonsWalking)->Arg(0)->Arg(1)->ArgName("worldMatrices")->Unit(benchmark::kMicrosecond);

void BM_TwoHundredSkeletonsCrossFading(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    Herd herd = MakeHerd();
    engine.Frame(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        // Every 0.1 s each animator switches state, so all are always mid-fade (0.3 s fades).
        if (++frame % 6 == 0) {
            for (size_t i = 0; i < herd.animators.size(); ++i) {
                // Adding `i` spreads the herd over all seven states, and each switch moves a
                // dinosaur to the next one. Dinosaur 5 gets (2 + 5) % 7 = 0 at frame 12 and 1 at
                // frame 18.
                herd.animators[i]->SetInteger("AnimCount", static_cast<int>((frame / 6 + i) % 7));
            }
        }
        engine.Frame(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * kDinos);
}
BENCHMARK(BM_TwoHundredSkeletonsCrossFading)->Unit(benchmark::kMicrosecond);

void BM_TwoHundredFliersOnCurvedPaths(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    for (int i = 0; i < kDinos; ++i) {
        auto* mover = GameObject::Create("Ptera")->AddComponent<PathMover>();
        float r = 20.0f + i;
        // Four points a quarter turn apart, at heights 30, 35, 30 and 25, make a tilted ring. The
        // radius runs from 20 to 219, so no two fliers share a path.
        mover->SetPath(std::vector<glm::vec3>{{r, 30, 0}, {0, 35, r}, {-r, 30, 0}, {0, 25, -r}});
        mover->loop = PathLoop::Loop;
        mover->speed = 12.0f;
        mover->StartMoving();
    }
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kDinos);
}
BENCHMARK(BM_TwoHundredFliersOnCurvedPaths)->Unit(benchmark::kMicrosecond);

}  // namespace
