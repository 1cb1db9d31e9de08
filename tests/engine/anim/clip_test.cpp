// Procedural clips: an example gait (oscillators with phase per bone, seamless loop) and
// keyframed curves with easing, held at their ends, sorted when written out of order.
#include <gtest/gtest.h>

#include "engine/anim/clip.h"
#include "engine/anim/anim_test_rig.h"
#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "support/fixtures.h"

using namespace engine;

namespace {

class ClipTest : public testing_support::EngineTest {
protected:
    Skeleton* skeleton = nullptr;

    // A quadruped's legs under one body.
    ClipTest() {
        auto* root = GameObject::Create("Trike");
        auto* body = GameObject::Create("Body", root->transform());
        for (const char* leg : {"Leg_FL", "Leg_FR", "Leg_BL", "Leg_BR"}) GameObject::Create(leg, body->transform());
        skeleton = root->AddComponent<Skeleton>();
        skeleton->AddDescendants();
    }

    float SwingAt(const AnimationClip& clip, const char* bone, float time) {
        Pose pose;
        pose.Reset(skeleton->boneCount());
        ClipBinding binding = clip.Bind(*skeleton);
        clip.Sample(time, binding, pose);
        glm::quat q = pose.rotation[skeleton->FindBone(bone)];
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }
};

// A walk in which diagonal legs move together, as a quadruped's do.
TEST_F(ClipTest, QuadrupedWalkMovesDiagonalPairsTogetherAndLoopsSeamlessly) {
    ClipPtr walk = ClipBuilder("Trike_Walk", 1.4f, true)
                       .Swing("Leg_FL", {25, 0, 0}, 0.0f)
                       .Swing("Leg_BR", {25, 0, 0}, 0.0f)
                       .Swing("Leg_FR", {25, 0, 0}, 0.5f)
                       .Swing("Leg_BL", {25, 0, 0}, 0.5f)
                       .Bob("Body", {0, 0.04f, 0}, 0.25f, 2)
                       .Build();
    for (float t : {0.1f, 0.35f, 0.9f}) {
        EXPECT_NEAR(SwingAt(*walk, "Leg_FL", t), SwingAt(*walk, "Leg_BR", t), 1e-3);
        EXPECT_NEAR(SwingAt(*walk, "Leg_FL", t), -SwingAt(*walk, "Leg_FR", t), 1e-3);
    }
    EXPECT_NEAR(SwingAt(*walk, "Leg_FL", 0.35f), 25.0f, 1e-3);  // a quarter cycle: full swing
    EXPECT_NEAR(SwingAt(*walk, "Leg_FL", 0.2f), SwingAt(*walk, "Leg_FL", 0.2f + 1.4f), 1e-3);
}

TEST_F(ClipTest, KeysEaseBetweenValuesAndHoldAtTheEnds) {
    LogCapture log;
    ClipPtr recoil = ClipBuilder("Rifle_Fire", 0.3f, false)
                         .Rotate("Body", {{0.2f, {-12, 0, 0}, Ease::OutQuad}, {0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}})
                         .Build();
    EXPECT_TRUE(log.ContainsPart("not in time order"));
    EXPECT_NEAR(SwingAt(*recoil, "Body", 0.06f), -12.0f, 1e-3);
    float quick = SwingAt(*recoil, "Body", 0.03f);  // OutQuad: three quarters of the way by half time
    EXPECT_NEAR(quick, -9.0f, 1e-3);
    EXPECT_NEAR(SwingAt(*recoil, "Body", 5.0f), 0.0f, 1e-3);  // past the end of a clip that does not loop
}

// A rotation track given as a function of rotations turns its bone by that rotation; read as a
// curve, or layered at a weight, it is that rotation's euler angles.
TEST_F(ClipTest, ARotationFunctionTurnsItsBoneAsItStands) {
    auto turn = [](float u) { return glm::angleAxis(glm::radians(40.0f * u), glm::vec3(1, 0, 0)); };
    ClipPtr nod = ClipBuilder("Trike_Nod", 1.0f, false).Add("Body", Channel::Rotation, RotationFunction(turn)).Build();
    EXPECT_NEAR(SwingAt(*nod, "Body", 0.5f), 20.0f, 1e-3);
    EXPECT_NEAR(Evaluate(RotationFunction(turn), 0.5f).x, 20.0f, 1e-3);
    ClipPtr half = ClipBuilder("Trike_HalfNod", 1.0f, false).Layer(*nod, 0.5f).Build();
    EXPECT_NEAR(SwingAt(*half, "Body", 1.0f), 20.0f, 1e-3);
}

}  // namespace
