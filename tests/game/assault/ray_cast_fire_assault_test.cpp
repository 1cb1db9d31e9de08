// The assault hit scan: damage, shot codes and counters by the hit convention, shots on the
// way to a position leaving the level asleep, bullet holes, and the aim label.
#include "game/assault/ray_cast_fire_assault.h"

#include <gtest/gtest.h>

#include "engine/render/decal.h"
#include "engine/ui/text.h"
#include "game/assault/assault_fixture.h"
#include "support/param_name.h"

namespace {

using testing_support::AssaultTest;

// One hit on a fresh dinosaur: the tag and name of the part that is struck, then the health and
// the four shot counters expected afterwards.
struct HitCase {
    const char* tag;
    const char* name;
    float healthLeft;  // of 100
    int head, brain, heart, lung;
};

// The suite builds its test names from this output, so every case needs its own tag or two names
// would clash.
void PrintTo(const HitCase& c, std::ostream* os) { testing_support::ParamName(os, c.tag); }

class AssaultHitTest : public AssaultTest, public testing::WithParamInterface<HitCase> {};

TEST_P(AssaultHitTest, AShotDealsTheDamageOfWhatItMeetsAndCountsVitalShots) {
    const HitCase& c = GetParam();
    Play(2);
    // Removes the random spread, so the ray runs straight ahead into the target and the result is
    // repeatable.
    rays()->inaccuracy = 0.0f;
    DinoBehaviourHandler* dino = TargetAhead(c.tag, c.name);
    rays()->fire();
    EXPECT_FLOAT_EQ(dino->mf_HealthVal, c.healthLeft);
    EXPECT_EQ(rays()->mi_HeadShots, c.head);
    EXPECT_EQ(rays()->mi_BrainShots, c.brain);
    EXPECT_EQ(rays()->mi_HeartShots, c.heart);
    EXPECT_EQ(rays()->mi_LungShots, c.lung);
    // The state is checked only where the damage uses up all the health. The other cases leave it
    // open.
    if (c.healthLeft <= 0.0f) {
        EXPECT_EQ(dino->m_DinoState, e_DinoState::Died);
    }
}

// Vital parts take the full 100 and raise exactly one counter each, while body and wing hits raise
// none. The bite trigger is the odd one out: it takes no damage and counts nothing.
INSTANTIATE_TEST_SUITE_P(Convention, AssaultHitTest,
                         testing::Values(HitCase{"Rap_Body", "Body", 80, 0, 0, 0, 0},    // mf_DamgeVal 20
                                         HitCase{"Comp_Body", "Body", 50, 0, 0, 0, 0},   // always 50
                                         HitCase{"Rex_Head", "Head", 0, 1, 0, 0, 0},     // 100
                                         HitCase{"PTera", "Wing", 80, 0, 0, 0, 0},
                                         HitCase{"Rex_Brain", "Rex_Brain", 0, 0, 1, 0, 0},
                                         HitCase{"Rex_Heart", "Rex_Heart", 0, 0, 0, 1, 0},
                                         HitCase{"Rex_Lungs", "Rex_Lungs", 0, 0, 0, 0, 1},
                                         HitCase{"DinoBite", "BiteTrigger", 100, 0, 0, 0, 0}),
                         testing::PrintToStringParamName());

TEST_F(AssaultTest, AHeadShotCountsEvenWhenItKillsNothing) {
    Play(2);
    rays()->inaccuracy = 0.0f;
    DinoBehaviourHandler* dino = TargetAhead("Rex_Head");
    // More health than a head shot can take: 250 - 100 leaves 150, so the counter must rise from
    // the hit itself and not from a kill.
    dino->mf_HealthVal = 250.0f;
    rays()->fire();
    EXPECT_EQ(rays()->mi_HeadShots, 1);
    EXPECT_FLOAT_EQ(dino->mf_HealthVal, 150.0f);
}

TEST_F(AssaultTest, ShotsOnTheWayToAPositionDamageButDoNotWakeTheLevel) {
    Play(2);
    rays()->inaccuracy = 0.0f;
    DinoBehaviourHandler* dino = TargetAhead("Rap_Body");
    AssaultMovement::_instance->mb_Reached = false;
    rays()->fire();
    EXPECT_FALSE(level()->mb_DinosAlert);
    EXPECT_FLOAT_EQ(dino->mf_HealthVal, 80.0f);
    // Only this flag differs between the two shots, so it alone decides whether a hit alerts the
    // level. The damage of 20 was dealt even while it was false.
    AssaultMovement::_instance->mb_Reached = true;
    rays()->fire();
    EXPECT_TRUE(level()->mb_DinosAlert);
}

TEST_F(AssaultTest, AShotAtUntaggedSceneryLeavesABulletHoleOnIt) {
    Play(2);
    rays()->inaccuracy = 0.0f;
    engine::Transform* ray = rays()->transform();
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    // Turned like the ray, so the near face stands square to it. The box is 2 deep and centred 6
    // units ahead, which puts that face 5 units away.
    crate->transform()->SetPositionAndRotation(ray->position() + ray->forward() * 6.0f, ray->rotation());
    crate->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    // Lets the new collider settle into the physics world before the ray is cast.
    Frames(2);
    rays()->fire();
    // The hole is looked up among the crate's children: it has to hang on the object that was hit,
    // so that it moves and disappears with it.
    engine::Transform* hole = crate->transform()->Find("BulletShot");
    ASSERT_NE(hole, nullptr);
    EXPECT_NE(hole->gameObject()->GetComponent<engine::Decal>(), nullptr);
    // Lying on the face the ray met: its up axis points back along the ray.
    EXPECT_NEAR(glm::dot(hole->up(), -ray->forward()), 1.0f, 1e-3f);
}

TEST_F(AssaultTest, TheAimLabelNamesTheLivingDinosaurAndKeepsItOverADeadOne) {
    Play(2);
    ui()->Text_DisplayName->text.clear();
    DinoBehaviourHandler* raptor = TargetAhead("Rap_Body");
    Frames(1);
    EXPECT_EQ(ui()->Text_DisplayName->text, "[Raptor]");
    raptor->mf_HealthVal = 0.0f;
    // The part is retagged while the dinosaur is dead. If the label were still worked out from a
    // dead target, the new tag could change it, so an unchanged "[Raptor]" shows the old text was
    // kept.
    raptor->transform()->GetChild(0)->gameObject()->tag = "Rex_Body";
    Frames(1);
    EXPECT_EQ(ui()->Text_DisplayName->text, "[Raptor]");
    // With the target gone the ray has nothing to name, and the label empties instead of keeping
    // the last name.
    engine::Destroy(raptor->gameObject());
    Frames(3);
    EXPECT_EQ(ui()->Text_DisplayName->text, "");
    // The object is named but given no tag, and the name alone yields no label.
    EXPECT_EQ(RayCastFire_Assault::AimLabel(*engine::GameObject::Create("Allo", nullptr)), "");
}

}  // namespace
