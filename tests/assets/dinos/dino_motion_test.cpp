// The procedural motion, without an engine: feet that stay planted in the gaits at the species'
// speeds, a death that ends lying on the ground, and a bite that reaches the attack distance.
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "assets/dinos/dino_motion.h"
#include "assets/dinos/dino_kinds.h"

using namespace content;

namespace {

// A new rig is built on every call, so a test keeps the one it gets and hands the same rig to
// DinoMotion and PoseJoints; bone indices and rest heights then belong together.
std::shared_ptr<const DinoRig> RigOf(const DinoSpecies& s) { return std::make_shared<const DinoRig>(BuildDinoRig(s)); }

// Any plan other than Flier counts, so a body plan added later is put through the ground tests
// unless it is excluded here.
bool Walker(const DinoSpecies& s) { return s.plan != DinoBodyPlan::Flier; }

}  // namespace

TEST(DinoMotion, SpeciesTableMatchesTheLevelDataNames) {
    const auto& table = DinoSpeciesTable();
    ASSERT_EQ(table.size(), 14u);
    for (const DinoSpecies& s : table) {
        // Compares addresses, not names: the lookup must return the table's own entry. Two rows
        // with one name would fail too, since a lookup can return only one of them.
        EXPECT_EQ(FindDinoSpecies(s.name), &s);
        EXPECT_LE(s.health, 100.0f) << s.name << ": a vital shot (100) must kill";
        EXPECT_GT(s.runSpeed, s.walkSpeed) << s.name;
    }
    EXPECT_EQ(FindDinoSpecies("Nessie"), nullptr);
}

// In stance a foot moves back under the body at exactly the gait's speed: a dinosaur moved by
// its agent at that speed keeps the foot still on the ground.
TEST(DinoMotion, PlantedFeetDoNotSlideAtWalkAndRunSpeed) {
    for (const DinoSpecies& s : DinoSpeciesTable()) {
        if (!Walker(s)) continue;
        auto rig = RigOf(s);
        for (DinoAnimState state : {DinoAnimState::Walk, DinoAnimState::Run}) {
            DinoMotion motion(rig, state);
            const float speed = state == DinoAnimState::Walk ? s.walkSpeed : s.runSpeed;
            const Gait gait = GaitFor(*rig, state == DinoAnimState::Run);
            DinoPose a, b;
            int stanceSamples = 0;
            for (int i = 0; i < 40; ++i) {
                // u runs from 0 to 0.975, so u + du ends at 0.977 and no pair of samples straddles
                // the point where the cycle starts again.
                float u = static_cast<float>(i) / 40.0f, du = 0.002f;
                motion.Compute(u, a);
                motion.Compute(u + du, b);
                auto ja = PoseJoints(*rig, a), jb = PoseJoints(*rig, b);
                for (const RigLimb& l : rig->limbs) {
                    if (l.bones[3] < 0) continue;
                    glm::vec3 pa = ja[l.bones[3]], pb = jb[l.bones[3]];
                    // Both samples must lie within a thousandth of the hip height above the toe's
                    // rest height. A foot lifting off between them would otherwise be measured
                    // partly in the air.
                    const float ground = rig->Rest(l.bones[3]).y + 1e-3f * s.hipHeight;
                    if (pa.y > ground || pb.y > ground) continue;  // in the air, or leaving the ground
                    ++stanceSamples;
                    // du is a share of the cycle, so times the length it gives seconds. In a cycle
                    // of 1 s the samples are 0.002 s apart, and at speed 3 the foot must go back
                    // 0.006 along z.
                    float v = (pb.z - pa.z) / (du * motion.length());
                    EXPECT_NEAR(v, -speed, 0.04f * speed) << s.name << " " << DinoAnimStateName(state) << " u=" << u;
                    EXPECT_NEAR(pa.y, rig->Rest(l.bones[3]).y, 0.01f * s.hipHeight) << s.name << ": the foot stays on the ground";
                }
            }
            // Without this, a gait whose feet never touch the ground would pass with nothing
            // measured. Two feet give at most 80 samples.
            EXPECT_GT(stanceSamples, 20) << s.name;
            EXPECT_GT(gait.length, 0.1f) << s.name;
        }
    }
}

TEST(DinoMotion, DeathEndsLyingOnItsSide) {
    for (const DinoSpecies& s : DinoSpeciesTable()) {
        if (!Walker(s)) continue;
        auto rig = RigOf(s);
        DinoMotion death(rig, DinoAnimState::Death);
        EXPECT_FALSE(death.loops());
        DinoPose end;
        death.Compute(1.0f, end);
        auto joints = PoseJoints(*rig, end);
        for (size_t i = 0; i < joints.size(); ++i)
            EXPECT_GT(joints[i].y, -0.12f * s.hipHeight) << s.name << ": " << rig->bones[i].name << " sinks into the ground";
        float hips = joints[rig->hips].y;
        // The y of the turned up axis is the cosine of the tilt: above 0.9 the body leans less
        // than about 26 degrees, and within 0.2 of zero it lies within about 12 degrees of flat on
        // its side.
        glm::vec3 up = end.local[rig->hips] * glm::vec3(0, 1, 0);
        if (s.sprawl) {  // slumped on the belly
            EXPECT_LT(hips, 1.3f * rig->torsoHalfHeight) << s.name << ": the belly rests on the ground";
            EXPECT_GT(up.y, 0.9f) << s.name;
        } else {
            EXPECT_LT(hips, 1.6f * rig->torsoHalfWidth) << s.name << ": the flank rests on the ground";
            EXPECT_LT(std::abs(up.y), 0.2f) << s.name << ": rolled onto its side";
        }
    }
}

TEST(DinoMotion, EatingBringsTheSnoutToTheGround) {
    for (const DinoSpecies& s : DinoSpeciesTable()) {
        if (!Walker(s) || s.eatsHigh) continue;
        auto rig = RigOf(s);
        DinoPose pose;
        DinoMotion(rig, DinoAnimState::Eat).Compute(0.5f, pose);
        // With a head length of 1 and a hip height of 2, the snout must be between -0.18 and 0.42
        // halfway through the motion.
        EXPECT_NEAR(PoseSnout(*rig, pose).y, 0.12f * rig->headLength, 0.15f * s.hipHeight) << s.name;
    }
}
