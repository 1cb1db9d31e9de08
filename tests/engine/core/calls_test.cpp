// Delayed calls, messages by name and timed routines, all on the game clock.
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

// Logs what reaches it in calls, in order, so tests can compare whole sequences. Methods that take
// values also keep or log the argument, to show what conversion made of it.
class Target : public Component {
public:
    std::vector<std::string> calls;
    float lastFloat = -1.0f;
    glm::vec2 lastPos{-1.0f};
    int steps = 0;

    // Records the frame number as well, so a test can tell on which frame a delayed call arrived.
    void Fire() { calls.push_back("Fire@" + std::to_string(Time::frameCount)); }
    void Ping() { calls.push_back("Ping"); }
    void FillImage(float v) { lastFloat = v; calls.push_back("FillImage"); }
    void Named(std::string s) { calls.push_back("Named:" + s); }
    void MoveToObj(glm::vec2 pos) { lastPos = pos; calls.push_back("MoveToObj"); }
    // Takes one step before its first wait, so starting it counts a step at once and each later
    // frame adds another.
    Routine Count(int upTo) {
        for (int i = 0; i < upTo; ++i) {
            ++steps;
            co_await NextFrame();
        }
    }
    // Waits first on game time and then on a child routine, leaving a mark after each so that a
    // test can see how far it got.
    Routine Waiter() {
        calls.push_back("begin");
        co_await WaitForSeconds(0.5f);
        calls.push_back("after 0.5");
        co_await Count(2);
        calls.push_back("after child");
    }

    // Calls made by string look names up here, so a method must be added to the table before
    // Invoke, SendMessage or StartCoroutine can reach it by name. The table is static, built on
    // first use and shared by all instances.
    const MethodTable& methods() const override {
        static const MethodTable table = MethodTable::Of<Target>("Target")
                                             .Add("Fire", &Target::Fire)
                                             .Add("Ping", &Target::Ping)
                                             .Add("FillImage", &Target::FillImage)
                                             .Add("Named", &Target::Named)
                                             .Add("MoveToObj", &Target::MoveToObj)
                                             .Add("Count", &Target::Count)
                                             .Add("Waiter", &Target::Waiter);
        return table;
    }
};

class CallsTest : public testing_support::EngineTest {
protected:
    // The object's name 't' appears in the text of a logged error checked below.
    Target* target = GameObject::Create("t")->AddComponent<Target>();
};

TEST_F(CallsTest, InvokeFiresOnceAfterItsDelay) {
    target->Invoke("Fire", 0.1f);
    EXPECT_TRUE(target->IsInvoking("Fire"));
    Frames(5);  // 0.083 s
    EXPECT_TRUE(target->calls.empty());
    Frames(2);
    // 0.1 s is 6 frames of 1/60 s, so the call lands on frame 6 and, being a single Invoke, leaves
    // nothing pending.
    EXPECT_THAT(target->calls, ElementsAre("Fire@6"));
    EXPECT_FALSE(target->IsInvoking());
}

TEST_F(CallsTest, InvokeRepeatingKeepsItsRateUntilCancelledByName) {
    target->InvokeRepeating("Fire", 0.0f, 0.25f);
    Frames(62);  // fires at 0, .25, .5, .75, 1.0
    EXPECT_EQ(target->calls.size(), 5u);
    target->CancelInvoke("Fire");
    EXPECT_FALSE(target->IsInvoking("Fire"));
    Frames(60);
    EXPECT_EQ(target->calls.size(), 5u);
}

TEST_F(CallsTest, CancelByNameLeavesOtherNames) {
    target->Invoke("Fire", 0.1f);
    target->Invoke("Ping", 0.1f);
    target->CancelInvoke("Fire");
    Frames(10);
    EXPECT_THAT(target->calls, ElementsAre("Ping"));
}

TEST_F(CallsTest, TimeScaleZeroHoldsDelayedCallsRoutinesAndResumesThem) {
    // A zero delay still waits for game time to move, so this call does not fire during the 120
    // frozen frames.
    target->Invoke("Fire", 0.0f);
    target->StartCoroutine(target->Waiter());
    Time::timeScale = 0.0f;
    Frames(120);
    // The routine runs up to its first wait inside StartCoroutine, which is why "begin" is there
    // although the clock stands still.
    EXPECT_THAT(target->calls, ElementsAre("begin"));
    Time::timeScale = 1.0f;
    // 31 frames are 0.517 s, just enough to pass the 0.5 s wait but not for the child routine to
    // finish.
    Frames(31);
    EXPECT_EQ(target->calls.size(), 3u);
    EXPECT_EQ(target->calls[1].rfind("Fire@", 0), 0u);
    EXPECT_EQ(target->calls[2], "after 0.5");
}

TEST_F(CallsTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    target->StartCoroutine(target->Waiter());
    Frames(40);
    EXPECT_THAT(target->calls, ElementsAre("begin", "after 0.5", "after child"));
    EXPECT_EQ(target->steps, 2);
    EXPECT_EQ(target->runningRoutines(), 0);
}

TEST_F(CallsTest, RoutineStopsWithItsOwnerDisabledOrDestroyed) {
    target->StartCoroutine(target->Count(100));
    EXPECT_EQ(target->steps, 1);  // the first step runs at once
    Frames(3);
    EXPECT_EQ(target->steps, 4);
    target->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(target->steps, 4);
    // Disabling drops the routine instead of pausing it, so enabling the component again does not
    // bring it back.
    EXPECT_EQ(target->runningRoutines(), 0);

    target->SetEnabled(true);
    target->StartCoroutine("Count", 100);
    Frames(2);
    // The new routine steps once when started and once in each of 2 frames: 4 + 3 = 7.
    EXPECT_EQ(target->steps, 7);
    Destroy(target->gameObject());
    Frames(3);  // freed at the end of the first; nothing runs after
}

TEST_F(CallsTest, StopByHandleAndByName) {
    RoutineHandle h = target->StartCoroutine(target->Count(100));
    target->StartCoroutine("Count", 100);
    EXPECT_EQ(target->runningRoutines(), 2);
    // Stopping by handle ends that one routine and leaves the other run of the same method alive.
    target->StopCoroutine(h);
    EXPECT_EQ(target->runningRoutines(), 1);
    target->StopCoroutine("Count");
    EXPECT_EQ(target->runningRoutines(), 0);
}

TEST_F(CallsTest, StartingOnInactiveObjectIsRefusedWithAnError) {
    LogCapture log;
    target->gameObject()->SetActive(false);
    // The refused start returns a handle that tests false.
    EXPECT_FALSE(target->StartCoroutine(target->Count(3)));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

TEST_F(CallsTest, MessagesPassTheirArgumentConvertingNumbers) {
    target->SendMessage("FillImage", 3);  // an int reaches a float parameter
    EXPECT_FLOAT_EQ(target->lastFloat, 3.0f);
    target->SendMessage("Named", std::string("x"));
    target->SendMessage("MoveToObj", glm::vec2(3.0f, -4.0f));
    EXPECT_THAT(target->calls, ElementsAre("FillImage", "Named:x", "MoveToObj"));
    EXPECT_EQ(target->lastPos, glm::vec2(3.0f, -4.0f));
}

TEST_F(CallsTest, VectorsAreTakenOnlyByTheirOwnType) {
    LogCapture log;
    target->SendMessage("MoveToObj", 2.0f);
    target->SendMessage("MoveToObj", glm::vec3(1.0f));
    target->SendMessage("FillImage", glm::vec2(1.0f));
    // A mismatched vector is neither widened, cut down nor built from a number; the method is not
    // called and each attempt logs one error.
    EXPECT_TRUE(target->calls.empty());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 3);
}

TEST_F(CallsTest, UnknownNamesAndBadArgumentsAreLoggedErrorsNotCrashes) {
    LogCapture log;
    target->Invoke("NoSuchMethod", 0.0f);
    // Gives the zero-delay call a frame in which to come due.
    Frames(1);
    target->SendMessage("AlsoMissing");
    target->SendMessage("Named", 5);  // a number for a string parameter
    target->SendMessage("Missing", {}, SendMessageOptions::DontRequireReceiver);
    // The unknown Invoke, the unknown message and the wrong argument type log one error each; the
    // DontRequireReceiver message logs none.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 3);
    EXPECT_TRUE(log.ContainsPart("Target.NoSuchMethod"));
    EXPECT_TRUE(log.Contains("SendMessage AlsoMissing has no receiver! (on 't')"));
}

TEST_F(CallsTest, DelayedCallsDieWithTheirComponent) {
    Target* sibling = target->gameObject()->AddComponent<Target>();
    target->Invoke("Fire", 0.1f);
    sibling->Invoke("Fire", 0.1f);
    LogCapture log;
    // Destroys one component only, so the object and its second Target live on and that one's own
    // call still arrives.
    Destroy(target);
    Frames(20);  // the dropped call must not touch freed memory (the sanitizer build watches)
    EXPECT_THAT(sibling->calls, testing::SizeIs(1));
    EXPECT_THAT(sibling->gameObject()->GetComponents<Target>(), ElementsAre(sibling));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
}

}  // namespace
