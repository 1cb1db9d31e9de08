// Tween callbacks by method name, cancelling, and tweens whose object or engine goes away.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "support/fixtures.h"
#include "support/glm_print.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// The shape of the game's page elements: setters called by name from tween updates.
class Element : public Component {
public:
    // The fields start at -1, a value the tweens below never set, so a setter that was not called
    // can be told from one called with 0.
    float fill = -1.0f;
    glm::vec2 anchored{-1.0f};
    std::vector<std::string> calls;

    void FillImage(float v) { fill = v; }
    void MoveToObj(glm::vec2 pos) { anchored = pos; }
    // Records the fill at the moment of completion, which lets a test see whether the last update
    // had already been delivered.
    void OnSpriteFadeComplete() { calls.push_back("OnSpriteFadeComplete@" + std::to_string(fill)); }

    // Callbacks given as strings are looked up in this table, so a setter that is not added here
    // cannot be reached by name. The table is static and built once, on the first call.
    const MethodTable& methods() const override {
        static const MethodTable table = MethodTable::Of<Element>("Element")
                                             .Add("FillImage", &Element::FillImage)
                                             .Add("MoveToObj", &Element::MoveToObj)
                                             .Add("OnSpriteFadeComplete", &Element::OnSpriteFadeComplete);
        return table;
    }
};

class TweenControlTest : public testing_support::EngineTest {
protected:
    GameObject* go = GameObject::Create("element");
    Element* element = go->AddComponent<Element>();
};

TEST_F(TweenControlTest, UpdatesAndCompletionByNameReachTheObjectsMethods) {
    Tween::Value(go, 0.0f, 1.0f, 0.5f).OnUpdate("FillImage").OnComplete("OnSpriteFadeComplete");
    Tween::Value(go, glm::vec2(0, -740), glm::vec2(0, 120), 0.5f).OnUpdate("MoveToObj");
    // Half of the 0.5 s at 60 frames a second, so the linear 0 to 1 tween stands at 0.5 and no
    // completion is due yet.
    Frames(15);
    EXPECT_NEAR(element->fill, 0.5f, 1e-4f);
    EXPECT_TRUE(element->calls.empty());
    Frames(15);
    EXPECT_EQ(element->fill, 1.0f);
    EXPECT_EQ(element->anchored, glm::vec2(0, 120));
    EXPECT_THAT(element->calls, ElementsAre("OnSpriteFadeComplete@1.000000"));  // after the last update
}

TEST_F(TweenControlTest, CallbacksByNameMayGoToAnotherObject) {
    GameObject* handler = GameObject::Create("handler");
    auto* counter = handler->AddComponent<Element>();
    Tween::MoveLocal(go, {0, 50, 0}, 0.25f).OnComplete("OnSpriteFadeComplete", handler);
    // The tween itself has no object here; the handler passed with the name is what receives the
    // call. In the tween above it takes precedence over go, whose own Element must stay untouched.
    Tween::Value(nullptr, 0.0f, 3.0f, 0.25f).OnUpdate("FillImage", handler);
    Frames(15);
    EXPECT_EQ(counter->calls.size(), 1u);
    EXPECT_EQ(counter->fill, 3.0f);
    EXPECT_TRUE(element->calls.empty());
}

// Three tweens with one bad callback each. They are given 30 frames, twice their length, so an
// error repeated on every update would push the count far above 3.
TEST_F(TweenControlTest, AMissingOrMismatchedMethodIsOneErrorAndTheTweenRunsOn) {
    LogCapture log;
    int completions = 0;
    // The bad update callback must not take the completion with it: this tween still has to finish
    // and count once.
    Tween::Value(go, 0.0f, 1.0f, 0.25f).OnUpdate("NoSuchSetter").OnComplete([&] { ++completions; });
    Tween::Value(go, 0.0f, 1.0f, 0.25f).OnUpdate("MoveToObj");  // a float for a vec2 parameter
    Tween::Value(go, 0.0f, 1.0f, 0.25f).OnUpdate([](glm::vec3) {});
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Tween callback NoSuchSetter has no receiver on 'element'; it is dropped"));
    EXPECT_TRUE(log.ContainsPart("Element.MoveToObj cannot take the argument"));
    EXPECT_TRUE(log.ContainsPart("update callable taking glm::vec3"));
}

// Left alone, go's two tweens would complete at frame 60, inside the 70 frames run here, and the
// count would be 3. Only the 0.5 s tween on the other object may reach its end.
TEST_F(TweenControlTest, CancelByObjectStopsOnlyThatObjectsTweensWithoutCallbacks) {
    GameObject* other = GameObject::Create("other");
    int completions = 0;
    auto count = [&] { ++completions; };
    Tween::Move(go, {1, 0, 0}, 1.0f).OnComplete(count);
    Tween::Value(go, 0.0f, 1.0f, 1.0f).OnUpdate("FillImage").OnComplete(count);
    TweenId kept = Tween::Scale(other, {2, 2, 2}, 0.5f).OnComplete(count);
    Frames(10);
    const float fillWhenStopped = element->fill;
    Tween::Cancel(go);
    EXPECT_FALSE(Tween::IsTweening(go));
    EXPECT_TRUE(Tween::IsTweening(other));
    Frames(60);
    EXPECT_EQ(element->fill, fillWhenStopped);
    EXPECT_EQ(completions, 1);  // only the other object's
    EXPECT_FALSE(Tween::IsTweening(kept));
}

TEST_F(TweenControlTest, AStaleIdNeverTouchesALaterTween) {
    TweenId first = Tween::Value(go, 0.0f, 1.0f, 0.1f);
    // The tween lasts 6 frames, so it is over by now and its id is stale.
    Frames(10);
    EXPECT_FALSE(Tween::IsTweening(first));
    TweenId second = Tween::Value(go, 0.0f, 1.0f, 1.0f);  // may reuse the first one's slot
    EXPECT_NE(first, second);
    // Must do nothing: an id has to identify one tween, not just the slot it was kept in, or this
    // would stop the second tween.
    Tween::Cancel(first);
    EXPECT_TRUE(Tween::IsTweening(second));
    Tween::Cancel(second);
    EXPECT_FALSE(Tween::IsTweening(second));
}

// Destroying the object has to end its tween without a completion and without an error about the
// missing receiver, which is why the log is captured from the start.
TEST_F(TweenControlTest, ATweenOfADestroyedObjectEndsQuietly) {
    LogCapture log;
    int updates = 0, completions = 0;
    TweenId id = Tween::Value(go, 0.0f, 1.0f, 0.5f)
                     .OnUpdate([&](float) { ++updates; })
                     .OnUpdate("FillImage")
                     .OnComplete([&] { ++completions; });
    Frames(5);
    Destroy(go);
    // Holds straight after Destroy, before another frame has run.
    EXPECT_FALSE(Tween::IsTweening(id));
    const int updatesBefore = updates;
    Frames(60);  // must not touch the freed object (the sanitizer build watches)
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenControlTest, CallbacksMayStartAndCancelTweens) {
    // A fade that chains into its own fade-out, as the screen fade does.
    std::vector<float> alphas;
    // The first fade takes 6 frames, then the one it starts waits 3 and runs 6, so all of it fits
    // in the 30 frames below. The new tween is made while a callback of the finishing one is still
    // running.
    Tween::Value(go, 0.0f, 1.0f, 0.1f).OnComplete([&] {
        Tween::Value(go, 1.0f, 0.0f, 0.1f).SetDelay(0.05f).OnUpdate([&](float a) { alphas.push_back(a); });
    });
    // Declared ahead of the tween so that its update can name it; the callback captures it by
    // reference and reads the id once frames run, after the assignment.
    TweenId selfCancelling;
    int afterCancel = 0;
    selfCancelling = Tween::Value(go, 0.0f, 1.0f, 1.0f)
                         .OnUpdate([&](float v) {
                             if (v > 0.2f) Tween::Cancel(selfCancelling);
                         })
                         .OnUpdate("FillImage")
                         .OnComplete([&] { ++afterCancel; });
    Frames(30);
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas.back(), 0.0f);
    // Each frame adds 1/60, so the tween is cancelled by its thirteenth frame at the latest, at
    // about 0.217. Had it run on, 30 frames would have brought fill to 0.5.
    EXPECT_LT(element->fill, 0.25f);  // the name callback of the cancelling update did not run
    EXPECT_EQ(afterCancel, 0);
}

// Value accepts a null object, as there is nothing it must move, but Move does not. It still
// returns a Tweener, so a chained SetEase has to be harmless, and the id tests false.
TEST_F(TweenControlTest, TransformTweensNeedAnObject) {
    LogCapture log;
    Tweener none = Tween::Move(nullptr, {1, 1, 1}, 1.0f).SetEase(Ease::OutBack);
    EXPECT_FALSE(none.id());
    EXPECT_TRUE(log.Contains("Tween::Move needs an object; no tween was made"));
}

// Engines come and go (one per test); a tween left running must not reach into the next one.
TEST(TweenEngineLifetimeTest, TweensGoWithTheirEngine) {
    int updates = 0;
    TweenId old;
    {
        // The block ends this engine after one frame of a 10 s tween, so the tween is certainly
        // still running when its engine goes. The counter lives outside, where a late update would
        // still show.
        Engine first;
        old = Tween::Value(nullptr, 0.0f, 1.0f, 10.0f).OnUpdate([&](float) { ++updates; });
        first.Frame(1.0f / 60);
    }
    EXPECT_EQ(updates, 1);
    Engine second;
    EXPECT_FALSE(Tween::IsTweening(old));
    GameObject* go = GameObject::Create("go");
    Tween::MoveLocal(go, {1, 0, 0}, 0.1f);
    // Ten frames are enough for the new 0.1 s tween to finish, which shows that the second engine
    // steps its own tweens while the old callback stays silent.
    for (int i = 0; i < 10; ++i) second.Frame(1.0f / 60);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(1, 0, 0));
}

}  // namespace
