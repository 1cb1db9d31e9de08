// The animation controller: states chosen from parameters with cross-fades, damped floats,
// blends, the disabled freeze, speed, and animation events by method name.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/anim/anim_test_rig.h"
#include "support/fixtures.h"

using namespace engine;
using anim_test::LegSwing;

namespace {

// Each test builds a controller definition, hands it to the animator and steps frames of 1/60 s,
// then reads the result from the leg's swing. HoldClip gives a state one constant angle, so a
// reading between two such angles shows how far a fade or blend has come; RampClip makes the angle
// show the clip's progress instead.
class AnimatorTest : public testing_support::EngineTest {
protected:
    anim_test::Rig rig = anim_test::MakeRig();
    Animator* animator = rig.root->AddComponent<Animator>();

    // Idle holds the leg at 10 degrees, Walk at 50; "AnimCount" 0 / 1 selects them.
    static ControllerPtr IdleWalk(float fade) {
        AnimatorControllerDef def{"IdleWalk"};
        def.parameters = {{"AnimCount", ParameterType::Int}};
        LayerDef& base = def.layers.emplace_back();
        base.states = {{"Idle", anim_test::HoldClip("Idle", 10)}, {"Walk", anim_test::HoldClip("Walk", 50)}};
        // No state name is passed here, so the order of the list above is what ties 0 to Idle and
        // 1 to Walk.
        SelectStateByInt(base, "AnimCount", fade);
        return AnimatorController::Create(std::move(def));
    }

    // One state playing `clip`.
    static ControllerPtr Single(ClipPtr clip) {
        AnimatorControllerDef def{"Single"};
        def.layers.emplace_back().states = {{"Only", std::move(clip)}};
        return AnimatorController::Create(std::move(def));
    }
};

TEST_F(AnimatorTest, ParameterChangeCrossFadesIntoTheChosenState) {
    animator->SetController(IdleWalk(0.5f));
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(LegSwing(rig), 10.0f, 1e-3);

    animator->SetInteger("AnimCount", 1);
    // The new parameter value takes effect in the next frame's step. The current state's name is
    // the target's from the start of the fade, while the pose is still mostly Idle's.
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_TRUE(animator->isInTransition());
    float previous = LegSwing(rig);
    EXPECT_GT(previous, 10.0f);
    // The fade covers 40 degrees in 30 frames, about 1.3 degrees a frame if it were even. A leg
    // past 20 after one frame would mean a jump.
    EXPECT_LT(previous, 20.0f);
    for (int i = 0; i < 30; ++i) {  // the rest of the half-second fade, moving one way
        Frames(1);
        EXPECT_GE(LegSwing(rig), previous - 1e-3f);
        previous = LegSwing(rig);
    }
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_NEAR(LegSwing(rig), 50.0f, 1e-3);
}

// Posing keeps raw bone pointers between frees: a bone freed mid-play is left out from then on,
// and a bone added later is posed.
TEST_F(AnimatorTest, ABoneFreedOrAddedMidPlayIsLeftOutOrPosed) {
    animator->SetController(Single(anim_test::HoldClip("Hold", 30)));
    Frames(2);
    ASSERT_NEAR(LegSwing(rig), 30.0f, 1e-3);
    Skeleton* skeleton = rig.root->GetComponent<Skeleton>();
    // The index is taken while the bone exists. After the free, the same slot reads null, so the
    // indices of other bones stay valid.
    const int leg = skeleton->FindBone("Leg");
    Destroy(rig.leg->gameObject());
    Frames(3);
    EXPECT_EQ(skeleton->bone(leg), nullptr);

    GameObject* tail = GameObject::Create("Tail", skeleton->bone(skeleton->FindBone("Hip")));
    skeleton->AddBone(tail->transform());
    // This clip moves Tail alone, so the angle read below can come only from the bone added after
    // the rig was built.
    animator->SetController(Single(ClipBuilder("Wag", 1.0f, true).Hold("Tail", Channel::Rotation, {40, 0, 0}).Build()));
    Frames(2);
    const glm::quat q = tail->transform()->localRotation();
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(q.x, q.w)), 40.0f, 1e-3);
}

TEST_F(AnimatorTest, InterruptedFadeCarriesOnFromThePoseItReached) {
    animator->SetController(IdleWalk(0.5f));
    Frames(1);
    animator->SetInteger("AnimCount", 1);
    // Half of the 30-frame fade, which leaves the leg well away from both 10 and 50 degrees. A new
    // fade that began at Walk's own pose would show as a jump towards 50.
    Frames(15);
    float reached = LegSwing(rig);
    ASSERT_GT(reached, 20.0f);
    animator->SetInteger("AnimCount", 0);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(LegSwing(rig), reached, 2.0f);  // no jump back to either clip's pose
    Frames(40);
    EXPECT_NEAR(LegSwing(rig), 10.0f, 1e-3);
}

TEST_F(AnimatorTest, FirstStepTakesTheAuthoredStateWithoutAFade) {
    animator->SetController(IdleWalk(0.5f));
    // Set before the first frame, so there is no earlier pose to fade from and the 0.5 s fade is
    // skipped.
    animator->SetInteger("AnimCount", 1);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_NEAR(LegSwing(rig), 50.0f, 1e-3);
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTargetWithoutOvershoot) {
    AnimatorControllerDef def{"Arms"};
    def.parameters = {{"speed", ParameterType::Float, 2.0f}};
    def.layers.emplace_back().states = {{"Idle", anim_test::HoldClip("Idle", 0)}};
    animator->SetController(AnimatorController::Create(std::move(def)));

    struct Case {
        float target, dampTime, step;
    };
    // Per frame at 60 Hz; then the arms' fixed-step calls (damping step 1 and 0.4, damp time 2).
    for (Case c : {Case{8, 0.3f, 1.0f / 60}, Case{0, 0.3f, 1.0f / 60}, Case{8, 2, 1}, Case{20, 2, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " damp " << c.dampTime << " step " << c.step);
        // Without a damp time the value is set at once, which gives each case the same start of 2.
        animator->SetFloat("speed", 2.0f);
        float previous = 2.0f;
        for (int i = 0; i < 200; ++i) {
            // The step is passed in, so the value moves on each call without any frames. Even the
            // shortest case, 200 steps of 1/60 s, covers 3.3 s or about 11 damp times, enough to
            // settle within 0.01. The last two cases use steps that are large against the damp
            // time, where overshoot is most likely.
            animator->SetFloat("speed", c.target, c.dampTime, c.step);
            float v = animator->GetFloat("speed");
            // Targets 8 and 20 lie above the start and must be approached from below; target 0
            // must be approached from above.
            if (c.target > 2.0f) {
                EXPECT_GE(v, previous);
                EXPECT_LE(v, c.target);
            } else {
                EXPECT_LE(v, previous);
                EXPECT_GE(v, c.target);
            }
            previous = v;
        }
        EXPECT_NEAR(previous, c.target, 0.01f);
    }
    animator->SetFloat("speed", 5.0f, 2.0f, 0.0f);  // a step of no time changes nothing
    // 20 is the value the last case settled on.
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 20.0f);
}

TEST_F(AnimatorTest, FloatBlendMixesNeighbouringClips) {
    AnimatorControllerDef def{"Locomotion"};
    def.parameters = {{"speed", ParameterType::Float}};
    StateDef move{"Move"};
    move.blendParameter = "speed";
    // Each clip stands at a parameter value. Speed 2 is half way between 0 and 4, so the leg gets
    // half of 0 and half of 40, which is 20 degrees. Speeds of -1 and 12 lie outside the range and
    // take the end clip alone.
    move.blend = {{0, anim_test::HoldClip("Idle", 0)}, {4, anim_test::HoldClip("Walk", 40)},
                  {8, anim_test::HoldClip("Run", 80)}};
    def.layers.emplace_back().states = {move};
    animator->SetController(AnimatorController::Create(std::move(def)));
    for (auto [speed, swing] : {std::pair{-1.0f, 0.0f}, {2.0f, 20.0f}, {6.0f, 60.0f}, {12.0f, 80.0f}}) {
        animator->SetFloat("speed", speed);
        Frames(1);
        EXPECT_NEAR(LegSwing(rig), swing, 0.05f) << "speed " << speed;
    }
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheClipToEnd) {
    AnimatorControllerDef def{"Hurt"};
    LayerDef& base = def.layers.emplace_back();
    base.states = {{"Idle", anim_test::HoldClip("Idle", 0)}, {"Hurt", anim_test::RampClip("Hurt", 30, 0.5f, false)}};
    // With no conditions and no fade, the exit time of 1, the clip's full length, is the only
    // thing that holds this transition back. The clip lasts 30 frames, so the state is still Hurt
    // after 29 and Idle after 31.
    base.transitions = {{"Hurt", "Idle", {}, 0.0f, 1.0f}};
    animator->SetController(AnimatorController::Create(std::move(def)));
    // Idle is first in the list, so Hurt has to be started by name.
    animator->Play("Hurt");
    Frames(29);
    EXPECT_EQ(animator->currentStateName(), "Hurt");
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, LayersOverrideOnlyTheirBonesAndAddOnTop) {
    AnimatorControllerDef def{"Layers"};
    def.layers.resize(3);
    def.layers[0].states = {{"Base", ClipBuilder("Base", 1, true)
                                         .Hold("Hip", Channel::Rotation, {0, 30, 0})
                                         .Hold("Leg", Channel::Rotation, {10, 0, 0})
                                         .Build()}};
    // This layer keeps the default blend and weight and replaces the base's hip angle of 30 with
    // 90. It has no track for the leg, so the leg keeps the base's 10.
    def.layers[1].states = {{"Aim", ClipBuilder("Aim", 1, true).Hold("Hip", Channel::Rotation, {0, 90, 0}).Build()}};
    def.layers[2].blend = LayerBlend::Additive;
    def.layers[2].weight = 0.5f;
    def.layers[2].states = {{"Breath", anim_test::HoldClip("Breath", 20)}};
    animator->SetController(AnimatorController::Create(std::move(def)));
    Frames(1);
    EXPECT_NEAR(LegSwing(rig), 20.0f, 1e-3);  // 10 from the base, half of 20 added
    // The leg's parent is the hip.
    glm::vec3 hip = rig.leg->parent()->localEulerAngles();
    EXPECT_NEAR(hip.y, 90.0f, 1e-3);  // the override layer's bone
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesThePoseAndResumesWhereItWas) {
    animator->SetController(Single(anim_test::RampClip("Ramp", 90, 1.0f, false)));
    Frames(15);  // a quarter of the way
    float frozen = LegSwing(rig);
    EXPECT_NEAR(frozen, 22.5f, 0.5f);

    animator->SetEnabled(false);
    Frames(30);
    EXPECT_FLOAT_EQ(LegSwing(rig), frozen);
    EXPECT_NEAR(animator->currentNormalizedTime(), 0.25f, 1e-3);

    animator->SetEnabled(true);
    // 15 more frames bring the clip to half its length, 45 degrees. Had its time run on through
    // the 30 disabled frames, the leg would be at the full 90.
    Frames(15);
    EXPECT_NEAR(LegSwing(rig), 45.0f, 0.5f);
}

TEST_F(AnimatorTest, HalfSpeedHalvesProgress) {
    animator->SetController(Single(anim_test::RampClip("Ramp", 90, 1.0f, false)));
    animator->SetSpeed(0.5f);
    Frames(30);
    EXPECT_NEAR(animator->currentNormalizedTime(), 0.25f, 1e-3);
    EXPECT_NEAR(LegSwing(rig), 22.5f, 0.1f);
    animator->SetSpeed(1.0f);
    // 0.25 s at full speed adds to the 0.25 s already played; changing the speed does not rescale
    // the time already covered.
    Frames(15);
    EXPECT_NEAR(animator->currentNormalizedTime(), 0.5f, 1e-3);
}

TEST_F(AnimatorTest, EventCallsItsMethodByNameOncePerLoop) {
    auto* receiver = rig.root->AddComponent<anim_test::Receiver>();
    animator->SetController(Single(ClipBuilder("Bite", 0.5f, true)
                                       .Hold("Leg", Channel::Rotation, {20, 0, 0})
                                       .Event(0.5f, "SetTime")
                                       .Event(0.9f, "Hit", 2.5f)
                                       .Build()));
    // Event times are fractions of the clip: 0.5 falls at 0.25 s and 0.9 at 0.45 s of each loop.
    // The last Hit is due at 1.95 s, inside the run.
    Frames(120);  // 2 s: four loops
    EXPECT_EQ(std::count(receiver->calls.begin(), receiver->calls.end(), "SetTime"), 4);
    EXPECT_EQ(std::count(receiver->calls.begin(), receiver->calls.end(), "Hit"), 4);
    EXPECT_EQ(receiver->calls.front(), "SetTime");
    EXPECT_FLOAT_EQ(receiver->lastArg, 2.5f);

    receiver->calls.clear();
    animator->SetSpeed(0.0f);  // also in slow motion's extreme, nothing is passed
    Frames(60);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(AnimatorTest, EventOfAClipThatDoesNotLoopFiresOnceEvenAtItsEnd) {
    auto* receiver = rig.root->AddComponent<anim_test::Receiver>();
    animator->SetController(Single(ClipBuilder("Death", 0.5f, false)
                                       .Hold("Leg", Channel::Rotation, {20, 0, 0})
                                       .Event(1.0f, "SetTime")
                                       .Build()));
    // The clip ends after 30 frames and then holds its end. The other 90 frames check that staying
    // there does not fire the event again.
    Frames(120);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"SetTime"});
}

TEST_F(AnimatorTest, MisuseIsReportedOnceAndChangesNothing) {
    LogCapture log;
    animator->SetController(IdleWalk(0.25f));
    animator->SetInteger("Animval", 100);
    animator->SetInteger("Animval", 100);
    animator->SetFloat("AnimCount", 3.0f);
    // One warning is for the unknown name, given once although it is set twice, and one for
    // setting an Int parameter as a float.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
    EXPECT_EQ(animator->GetInteger("AnimCount"), 0);

    AnimatorControllerDef def{"Broken"};
    def.parameters = {{"jump", ParameterType::Bool}};
    LayerDef& base = def.layers.emplace_back();
    base.states = {{"Idle", anim_test::HoldClip("Idle", 0)}};
    // An empty source name means any state. Each of the three entries has a single mistake, so
    // each accounts for one error.
    base.transitions = {{"", "Jump", {{"jump", ConditionOp::IsTrue}}},            // no such state
                        {"", "Idle", {{"jump", ConditionOp::Greater, 1}}},        // wrong type
                        {"", "Idle", {{"grounded", ConditionOp::IsTrue}}}};       // no such parameter
    ControllerPtr broken = AnimatorController::Create(std::move(def));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 3);
    // A controller is still returned, with its bad transitions left out.
    EXPECT_TRUE(broken->layers()[0].anyState.empty());
}

}  // namespace
