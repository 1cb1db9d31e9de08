/*
 * Checks the order in which components receive their lifecycle calls as objects are created,
 * switched on and off, and destroyed. Recorder and the smaller components append to one global
 * event list, which the tests compare with an exact sequence after stepping frames. Because that
 * list is shared, it has to be emptied before each test, and often again after a first frame so
 * that start-up events drop out. The last test builds its own engine in an inner scope, to see
 * what happens as the engine is torn down.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "support/fixtures.h"

using namespace engine;
using testing::ElementsAre;

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "R") : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted and not noted, because the number of fixed steps depends on the frame length and
    // would disturb the exact event lists.
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    int fixedSteps = 0;

private:
    void Note(const char* what) { g_events.push_back(tag_ + ":" + what); }
    std::string tag_;
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    LifecycleTest() { g_events.clear(); }
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartUpdateLateInOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first
    // frame and is not repeated in the second.
    EXPECT_THAT(g_events, ElementsAre("R:Awake", "R:OnEnable"));
    Frames(2);
    EXPECT_THAT(g_events, ElementsAre("R:Awake", "R:OnEnable", "R:Start", "R:Update", "R:LateUpdate", "R:Update",
                                      "R:LateUpdate"));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenFirstActivated) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // A whole frame passes without even Awake, since the object is inactive; activating it then
    // runs Awake and OnEnable on the spot.
    Frames(1);
    EXPECT_TRUE(g_events.empty());
    go->SetActive(true);
    EXPECT_THAT(g_events, ElementsAre("R:Awake", "R:OnEnable"));
    go->SetActive(false);
    EXPECT_EQ(g_events.back(), "R:OnDisable");
    EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = nullptr;
    {
        // Awake is held back until this scope closes, so the component is already disabled by then
        // and gets no OnEnable. Without the hold, AddComponent would run both at once.
        Engine::AwakeHold hold;  // as a scene builder authors a disabled component
        r = go->AddComponent<Recorder>();
        r->SetEnabled(false);
    }
    Frames(2);
    EXPECT_THAT(g_events, ElementsAre("R:Awake"));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(g_events, ElementsAre("R:Awake", "R:OnEnable", "R:Start", "R:Update", "R:LateUpdate"));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndActiveInHierarchy) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>("C");
    parent->SetActive(false);
    // activeSelf is the child's own flag and keeps its value; only activeInHierarchy takes the
    // parents into account.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(g_events.back(), "C:OnDisable");
    // Moving the child out from under the inactive parent makes it active again.
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(g_events.back(), "C:OnEnable");
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndHandlesGoNull) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("b", go->transform());
    child->AddComponent<Recorder>("B");
    Ref<GameObject> ref(go);
    Ref<GameObject> childRef(child);
    Frames(1);
    g_events.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still there for the rest of this frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // Destroy is called between frames, so the next frame still runs in full, and the child's
    // OnDisable and OnDestroy follow its LateUpdate.
    EXPECT_THAT(g_events, ElementsAre("B:Update", "B:LateUpdate", "B:OnDisable", "B:OnDestroy"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> ref(GameObject::Create("a"));
    Destroy(ref.get(), 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(ref);
    // 0.5 s is 30 frames; going on to 31 keeps the check clear of rounding at the boundary.
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Destroy(r);
    // After this frame r points to freed memory, so only the Ref may be asked about it.
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeWithBoundedCatchUp) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    Frames(1, 0.1f);  // Start runs first, then 5 fixed steps of 0.02 s
    EXPECT_EQ(r->fixedSteps, 5);
    Frames(1, 10.0f);  // a long stall is bounded by maximumDeltaTime
    // Unbounded, 10 s would be 500 steps of 0.02 s; the limit lets through 16, or 0.32 s.
    EXPECT_EQ(r->fixedSteps, 5 + 16);
    Time::timeScale = 0.0f;
    Frames(10);
    // At time scale 0 no game time builds up, so the count stays at 5 + 16 = 21.
    EXPECT_EQ(r->fixedSteps, 21);
}

// Overrides nothing itself, so its hooks are found only if inherited overrides count.
class ThinksThroughItsBase : public Recorder {
public:
    using Recorder::Recorder;
};
// Its Update is private, which must not hide it from hook detection.
class ThinksPrivately : public Component {
    void Update() override { g_events.push_back("P:Update"); }
};
class NeverThinks : public Component {};

TEST_F(LifecycleTest, FrameHooksReachEveryOverrideInCreationOrderAndSkipTheRest) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<NeverThinks>();
    go->AddComponent<ThinksThroughItsBase>("B");
    go->AddComponent<ThinksPrivately>();
    go->AddComponent<Recorder>("R");
    Frames(1);
    g_events.clear();
    Frames(1);
    // Every Update runs before the first LateUpdate, each pass in the order the components were
    // added. P has no LateUpdate and so is missing from the second pass.
    EXPECT_THAT(g_events, ElementsAre("B:Update", "P:Update", "R:Update", "B:LateUpdate", "R:LateUpdate"));

    constexpr unsigned char kAll = Component::kFixedUpdateHook | Component::kUpdateHook | Component::kLateUpdateHook;
    EXPECT_EQ(Component::FrameHooksOf<NeverThinks>(), 0);
    EXPECT_EQ(Component::FrameHooksOf<ThinksThroughItsBase>(), kAll);
    EXPECT_EQ(Component::FrameHooksOf<ThinksPrivately>(), Component::kUpdateHook);  // a private override counts
}

TEST_F(LifecycleTest, ApplicationPauseReachesLiveComponents) {
    GameObject::Create("a")->AddComponent<Recorder>();
    Frames(1);
    g_events.clear();
    engine().SetApplicationPause(true);
    engine().SetApplicationPause(false);
    // Both calls arrive at once, with no frame stepped in between.
    EXPECT_THAT(g_events, ElementsAre("R:Pause", "R:Resume"));
}

TEST_F(LifecycleTest, ComponentLookupOnObjectChildrenAndParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    auto* atMid = mid->AddComponent<Recorder>("M");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), atMid);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), atMid);
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    mid->SetActive(false);
    // The search skips inactive objects unless true is passed, as in the next check.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), atMid);
}

}  // namespace

namespace {

class CountingSystem : public EngineSystem {
public:
    // The destructor leaves a mark, so the moment the engine frees the system can be placed among
    // the other events.
    ~CountingSystem() override { g_events.push_back("system freed"); }
    void AfterUpdate() override { ++afterUpdates; }
    int afterUpdates = 0;
};

class DestroyNote : public Component {
public:
    void OnDestroy() override { g_events.push_back("object destroyed"); }
};

TEST(OwnedSystemTest, RunsEachFrameAndOutlivesEveryObject) {
    // A plain TEST has no fixture to empty the shared list, so it is done here.
    g_events.clear();
    {
        Engine engine;
        GameObject::Create("a")->AddComponent<DestroyNote>();
        // The engine owns the system, so this pointer is good only inside the block.
        auto* system = &engine.GetOrCreateSystem<CountingSystem>();
        engine.Frame(1.0f / 60);
        engine.Frame(1.0f / 60);
        EXPECT_EQ(system->afterUpdates, 2);
    }
    // Closing the block destroyed the engine: objects get OnDestroy first and systems are freed
    // after, so a system may still be used from OnDestroy.
    EXPECT_THAT(g_events, ElementsAre("object destroyed", "system freed"));
}

}  // namespace
