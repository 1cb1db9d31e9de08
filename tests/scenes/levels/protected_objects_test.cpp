// The things assault levels 7, 12 and 18 give the player to protect, in their level scenes.
#include "scenes/levels/protected_objects.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assault/charcter_handler.h"
#include "game/assault/health_checker.h"
#include "game/level_fixture.h"
#include "assets/vocabulary.h"

using testing_support::LevelTest;

namespace {

// Helpers to find a protected thing in its level and to set a biting dinosaur beside it. They read
// LevelManager's instance, so a level must have been entered first.
class ProtectedTest : public LevelTest {
protected:
    // Levels count from 1 and mg_Levels from 0, so level 7 is entry 6. The result is null when the
    // level has no child of that name.
    engine::GameObject* Thing(int level, const char* name) const {
        engine::Transform* t = LevelManager::_instance->mg_Levels[static_cast<size_t>(level - 1)]->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    // The blocking box sits on a child named "Solid", apart from the trigger box on the thing
    // itself, so a plain GetComponent on the thing would give the wrong one.
    static engine::BoxCollider* Solid(engine::GameObject* thing) {
        engine::Transform* solid = thing->transform()->Find("Solid");
        return solid ? solid->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    }
    // A stand-in dinosaur biting, its jaws `outside` units beyond the side of the thing's solid box.
    DinoBehaviourHandler* BiteAt(engine::GameObject* thing, float outside) {
        engine::BoxCollider* solid = Solid(thing);
        engine::GameObject* dino = engine::GameObject::Create("Biter");
        // Half the box's width leads from the thing's centre to its side, and `outside` is added
        // to that. With a box 2 wide and 0.9 outside, the jaws' centre is 1.9 from the middle.
        const glm::vec3 side = thing->transform()->position() + thing->transform()->right() * (0.5f * solid->size().x + outside);
        dino->transform()->SetPosition(side + glm::vec3(0, 1.2f, 0));
        auto* biter = dino->AddComponent<DinoBehaviourHandler>();
        biter->Is_FlyingDino = true;  // stands still: no agent
        biter->m_DinoState = e_DinoState::Attack;
        engine::GameObject* jaws = engine::GameObject::Create("BiteTrigger", dino->transform());
        jaws->layer = layers::kDinoBite;
        jaws->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        // The jaws are a trigger sphere of radius 0.3, so they reach 0.3 closer to the box than
        // `outside` says. As a child of the dinosaur they go when it is destroyed.
        jaws->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
        return biter;
    }
};

TEST_F(ProtectedTest, EachStandsDrawnAndSolidInItsLevelWithItsBarShowingOnlyThen) {
    struct Case {
        int level;
        const char* name;
        bool character;
    };
    for (const Case& c : {Case{7, "Supply Truck", false}, Case{12, "Ranger", true}, Case{18, "Generator", false}}) {
        SCOPED_TRACE(c.name);
        Enter(c.level);
        Begin();
        engine::GameObject* thing = Thing(c.level, c.name);
        ASSERT_NE(thing, nullptr);
        EXPECT_TRUE(thing->activeInHierarchy());
        EXPECT_FALSE(thing->GetComponentsInChildren<engine::MeshRenderer>().empty()) << "drawn";
        ASSERT_NE(Solid(thing), nullptr);
        // The two boxes have opposite roles: the child's blocks, while the one on the root is a
        // trigger that lets bodies overlap it.
        EXPECT_FALSE(Solid(thing)->isTrigger());
        auto* trigger = thing->GetComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        ASSERT_NE(thing->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(thing->GetComponent<engine::Rigidbody>()->isKinematic());
        // The character keeps its bar in CharcterHandler and the two objects keep theirs in
        // HealthChecker, so the row's flag picks the component to ask.
        engine::Image* bar = c.character ? thing->GetComponent<CharcterHandler>()->im_HealthBar : thing->GetComponent<HealthChecker>()->im_HealthBar;
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->gameObject()->activeInHierarchy()) << "its bar is on the HUD during its level";
        EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
        if (c.character) {
            auto* handler = thing->GetComponent<CharcterHandler>();
            ASSERT_NE(handler->mg_BloodProj, nullptr);
            // The blood starts switched off; the ranger's own test below sees it come on after
            // bites.
            EXPECT_FALSE(handler->mg_BloodProj->activeSelf());
            ASSERT_NE(handler->mg_BloodPart, nullptr);
            EXPECT_NE(thing->GetComponent<engine::Animator>(), nullptr) << "the death is played on the character's own object";
        }
        // Every level's objects are in the scene; in another level this one is off, and so is its bar.
        Enter(1);
        Begin();
        // Looked up again because another level has been entered since, and the earlier pointer
        // belongs to the previous one. It must still be found here, though inactive.
        engine::GameObject* idle = Thing(c.level, c.name);
        ASSERT_NE(idle, nullptr);
        EXPECT_FALSE(idle->activeInHierarchy());
        engine::Image* idleBar =
            c.character ? idle->GetComponent<CharcterHandler>()->im_HealthBar : idle->GetComponent<HealthChecker>()->im_HealthBar;
        EXPECT_FALSE(idleBar->gameObject()->activeInHierarchy());
    }
}

TEST_F(ProtectedTest, ABiteAtTheTrucksSideDrainsItsBarAndOneFurtherOutDoesNotAndItsLossFailsTheLevel) {
    Enter(7);
    Begin();
    engine::GameObject* truck = Thing(7, "Supply Truck");
    engine::Image* bar = truck->GetComponent<HealthChecker>()->im_HealthBar;
    // Even with the sphere's radius of 0.3, the nearest point of these jaws is kBiteMargin + 0.7
    // from the box side, so one second of attacking must leave the bar full.
    DinoBehaviourHandler* far = BiteAt(truck, content::kBiteMargin + 1.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    // Removed before the second biter arrives, so that any drain measured next comes from the near
    // one.
    engine::Destroy(far->gameObject());
    BiteAt(truck, 0.9f);  // a nav agent stops 0.6 from the box; jaws reach a little past that
    Seconds(2.0f);
    EXPECT_LT(bar->fillAmount, 0.99f);
    // Losing some health must not end the level; the loss comes at the threshold tested below.
    EXPECT_EQ(gm()->m_GameState, e_GameState::GamePlay);
    // Put just above the failing value instead of waiting for a full drain. The biter is still
    // attacking, so the next half second has to carry the bar over the threshold by the normal
    // path.
    bar->fillAmount = HealthChecker::kFailAt + 0.001f;
    Seconds(0.5f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
    EXPECT_EQ(ui()->Text_LFReason->text, "The Supply Truck was destroyed.");
}

TEST_F(ProtectedTest, TheRangerBittenToDeathFallsAndTheLevelFails) {
    Enter(12);
    Begin();
    engine::GameObject* ranger = Thing(12, "Ranger");
    auto* animator = ranger->GetComponent<engine::Animator>();
    // Confirms the starting pose, so that the later Death state is a real change.
    EXPECT_TRUE(animator->IsInState("Idle"));
    BiteAt(ranger, 0.6f);
    // The checks follow one running attack at 3, 11 and 13 seconds: first the blood, then the
    // death pose, then the failed level. Changing the damage rate or the length of the death can
    // move these moments.
    Seconds(3.0f);
    EXPECT_TRUE(ranger->GetComponent<CharcterHandler>()->mg_BloodProj->activeSelf()) << "blood under him";
    Seconds(8.0f);
    EXPECT_TRUE(animator->IsInState("Death"));
    Seconds(2.0f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
    EXPECT_EQ(ui()->Text_LFReason->text, "The Ranger was killed.");
}

}  // namespace
