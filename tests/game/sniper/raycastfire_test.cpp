// Hit resolution of the sniper's shot ray, and the aim label.
#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.h"
#include "engine/ui/text.h"
#include "game/sniper/sniper_fixture.h"
#include "game/state/static_variables.h"

using namespace testing_support;

namespace {

// With the inaccuracy at zero the ray goes exactly where the test aims, so a hit on a chosen part
// is repeatable. Fire casts the ray without the rifle, leaving ammunition, readiness and the slow
// bullet out of these tests.
class RayFireTest : public SniperTest {
protected:
    void SetUp() override {
        Play();
        rays()->inaccuracy = 0.0f;
    }
    // The shot ray alone, from where the crosshair is.
    void Fire() { rays()->fire(); }
    engine::GameObject* Box(const std::string& name, const std::string& tag, glm::vec3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.0f));
        // Two frames let the new box wake and settle in the scene before a ray is cast at it.
        Frames(2);
        return go;
    }
    glm::vec3 Ahead(float distance, float aside) const {
        // Directions come from the player's root rather than from the eye, so the spot does not
        // depend on where an earlier AimAt left the view pointing.
        engine::Transform* root = gm()->mg_PlayerIns->transform();
        return eye()->position() + root->forward() * distance + root->right() * aside;
    }
};

TEST_F(RayFireTest, AMissStillAlarmsEveryDinosaur) {
    AimAtSky();
    ASSERT_FALSE(level()->mb_DinosAlert);
    Fire();
    EXPECT_TRUE(level()->mb_DinosAlert);
    // The alarm frees the sniper list's dinosaurs to move although the ray struck nothing.
    for (DinoBehaviourHandler* d : level()->SniperInfo.mlist_Dinos) EXPECT_TRUE(d->mb_CanMove);
}

TEST_F(RayFireTest, BodyHitsDealTheBodyDamageAndAComsognathusAlwaysFifty) {
    rays()->mf_DamgeVal = 20.0f;
    struct Case {
        const char* tag;
        float health;
    };
    // The same dinosaur is retagged for both cases, so the tag alone picks the damage: "Comp_Body"
    // loses 50 whatever mf_DamgeVal says, while "Tric_Body" loses the 20 set above, leaving 80.
    for (Case c : {Case{"Comp_Body", 50.0f}, Case{"Tric_Body", 80.0f}}) {
        DinoBehaviourHandler* dino = StandStill(0, 40.0f, -20.0f);
        // Health is filled again because the second case reuses the dinosaur already hurt by the
        // first.
        dino->mf_HealthVal = 100.0f;
        engine::GameObject* body = PartOf(dino, "Body");
        body->tag = c.tag;
        AimAt(body->transform()->position());
        Fire();
        EXPECT_FLOAT_EQ(dino->mf_HealthVal, c.health) << c.tag;
        EXPECT_EQ(dino->m_Agent->enabled(), false);
    }
    // Body hits must not count as vital shots, since those counts are paid out at the end of the
    // level.
    EXPECT_EQ(rays()->mi_HeadShots + rays()->mi_BrainShots + rays()->mi_HeartShots + rays()->mi_LungShots, 0);
}

TEST_F(RayFireTest, AWeakPointDealsThirtyGoesAfterAFifthOfASecondAndAnotherShows) {
    DinoBehaviourHandler* dino = StandStill(0, 40.0f, -20.0f);
    // With the body's collider off, the ray cannot stop at the body before it reaches the weak
    // point.
    PartOf(dino, "Body")->GetComponent<engine::Collider>()->SetEnabled(false);
    dino->Set_Wkpt();
    engine::GameObject* shown = nullptr;
    for (engine::GameObject* w : dino->mg_Wkpts) {
        if (w->activeSelf()) shown = w;
    }
    ASSERT_NE(shown, nullptr);
    Frames(2);
    AimAt(shown->transform()->position());
    const size_t before = dino->mg_Wkpts.size();
    // The reference turns false once the object is destroyed, which the raw pointer cannot show.
    engine::Ref<engine::GameObject> broken = shown;
    Fire();
    EXPECT_FLOAT_EQ(dino->mf_HealthVal, 70.0f);
    // The weak point leaves the list at once but its object lives on for 0.2 s: still there after
    // 0.15 s, gone after 0.25 s.
    EXPECT_EQ(dino->mg_Wkpts.size(), before - 1);
    int showing = 0;
    for (engine::GameObject* w : dino->mg_Wkpts) showing += w->activeSelf() ? 1 : 0;
    EXPECT_EQ(showing, 1);  // another one
    Seconds(0.15f);
    EXPECT_TRUE(broken);
    Seconds(0.1f);
    EXPECT_FALSE(broken);
}

TEST_F(RayFireTest, UntaggedSceneryTakesABulletHoleThatMovesWithItOtherTagsNothing) {
    engine::GameObject* rock = Box("Rock", "Untagged", Ahead(20.0f, 0.0f));
    AimAt(rock->transform()->position());
    Fire();
    engine::Transform* hole = rock->transform()->Find("BulletShot");
    ASSERT_NE(hole, nullptr);
    // The hole's up axis lies along the surface normal, so it sits flat on whatever face was hit.
    EXPECT_NEAR(glm::dot(hole->up(), rays()->hit.normal), 1.0f, 1e-4f);
    const glm::vec3 offset = hole->position() - rock->transform()->position();
    rock->transform()->SetPosition(rock->transform()->position() + glm::vec3(0, 5, 0));
    // The hole is a child of the rock, so lifting the rock by 5 leaves the offset between them
    // unchanged.
    EXPECT_NEAR(glm::distance(hole->position() - rock->transform()->position(), offset), 0.0f, 1e-4f);

    // Six units to the side keeps the first box out of the line of fire.
    engine::GameObject* tree = Box("Tree", "Tree", Ahead(20.0f, 6.0f));
    AimAt(tree->transform()->position());
    Fire();
    EXPECT_EQ(tree->transform()->childCount(), 0);
}

TEST_F(RayFireTest, TheAimLabelNamesTheLivingKeepsItsTextOverTheDeadAndClearsOnTheSky) {
    DinoBehaviourHandler* alive = StandStill(2, 40.0f, -15.0f);  // a Stegosaurus
    DinoBehaviourHandler* dead = StandStill(0, 40.0f, 15.0f);    // a Triceratops
    // Zero health alone makes it dead for the label; its body still stands and the aim ray still
    // meets it.
    dead->mf_HealthVal = 0.0f;
    AimAt(PartOf(alive, "Body")->transform()->position());
    EXPECT_EQ(ui()->Text_DisplayName->text, "[Stegosaurus]");
    // The living one was aimed at first so that there is a text to keep. A dead target neither
    // shows its own name nor clears the old one; only the sky empties the label.
    AimAt(PartOf(dead, "Body")->transform()->position());
    EXPECT_EQ(ui()->Text_DisplayName->text, "[Stegosaurus]");
    AimAtSky();
    EXPECT_EQ(ui()->Text_DisplayName->text, "");
}

TEST_F(SniperTest, TheLevelCompletePaymentTakesTheRayFiresVitalShots) {
    Play(8);
    const int before = StaticVariables::mi_TotalCoins;
    rays()->mi_HeadShots = 2;
    rays()->mi_BrainShots = 1;
    rays()->mi_HeartShots = 1;
    // These kills go straight to Apply_Damage and not through the shot ray, so they add nothing to
    // the counts set above.
    KillActive();
    Seconds(3.0f + 1.0f + 1.5f);  // the page 3 s after the last kill, the payment 1 s later, counting
    // Two head shots at 500, a brain shot at 300, a heart shot at 150 and 100 times level 8 make
    // 1000 + 300 + 150 + 800 = 2250 coins.
    EXPECT_EQ(StaticVariables::mi_TotalCoins - before, 500 * 2 + 300 + 150 + 100 * 8);
    EXPECT_EQ(ui()->_iHeadshots, 2);
    EXPECT_EQ(ui()->_iBrainshots, 1);
    EXPECT_EQ(ui()->_iHeartShots, 1);
    EXPECT_EQ(ui()->_iLungshots, 0);
}

TEST(AimLabels, EachSpeciesTagAndOrganNameHasItsLabel) {
    struct Case {
        const char* tag;
        const char* name;
        const char* label;
    };
    // An organ wins over its owner: "Rex_Heart" reads [Heart], not [T-Rex]. A bare "PTera" is a
    // known tag, while a bare "Rex" is not and gives an empty label, as plain scenery does.
    const Case cases[] = {
        {"Anky_Head", "Head", "[Ankylosaurus]"},  {"Rex_Body", "Body", "[T-Rex]"},       {"Dilo_Body", "Body", "[Dilophosaur]"},
        {"PTera", "Body", "[Pteranodon]"},        {"PTera_Head", "Head", "[Pteranodon]"}, {"Allosaurus_Head", "Head", "[Allosaurus]"},
        {"Para_Brain", "Para_Brain", "[Brain]"},  {"Rex_Heart", "Heart", "[Heart]"},      {"Rex_Lungs", "Lungs", "[Lungs]"},
        {"Untagged", "Rock", ""},                 {"Rex", "Body", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AimLabelOf(c.tag, c.name).label, c.label) << c.tag << " / " << c.name;
}

}  // namespace
