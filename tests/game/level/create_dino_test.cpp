// A placeholder's pace slows its dinosaur's speeds and clips together, and slow motion halves
// the paced rate; the walker's agent is switched on once the dinosaur stands at its placeholder.
#include "game/level/create_dino.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "support/fixtures.h"

namespace {

class CreateDinoTest : public testing_support::EngineTest {
protected:
    CreateDinoTest() {
        engine::RegisterTemplate("PacedRaptor", [] {
            engine::GameObject* root = engine::GameObject::Create("PacedRaptor");
            root->AddComponent<engine::Animator>();
            root->AddComponent<engine::NavMeshAgent>()->SetEnabled(false);  // as the content's templates carry it
            auto* dino = root->AddComponent<DinoBehaviourHandler>();
            dino->mf_WalkSpeed = 3.0f;
            dino->mf_RunSpeed = 12.0f;
            return root;
        });
    }

    DinoBehaviourHandler* Place(float pace) {
        // The placeholder creates its dinosaur when it wakes, so it is set up under a level that is
        // still off, as the level scene does.
        engine::GameObject* level = engine::GameObject::Create("Level");
        level->SetActive(false);
        engine::GameObject* go = engine::GameObject::Create("Dino_1", level->transform());
        auto* create = go->AddComponent<CreateDino>();
        create->_sDinoName = "PacedRaptor";
        create->_fPace = pace;
        level->SetActive(true);
        Frames(1);
        return create->scr_Dino;
    }
};

TEST_F(CreateDinoTest, APacedDinosaurRunsAndMovesItsClipsAtThatShareOfItsSpecies) {
    DinoBehaviourHandler* dino = Place(0.5f);
    ASSERT_NE(dino, nullptr);
    EXPECT_FLOAT_EQ(dino->mf_WalkSpeed, 1.5f);
    EXPECT_FLOAT_EQ(dino->mf_RunSpeed, 6.0f);
    auto* animator = dino->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
    dino->Call_SlowMotion(true);
    EXPECT_FLOAT_EQ(animator->speed(), 0.25f);
    dino->Call_SlowMotion(false);
    EXPECT_FLOAT_EQ(animator->speed(), 0.5f) << "slow motion ends at the dinosaur's own pace";
    EXPECT_TRUE(dino->GetComponent<engine::NavMeshAgent>()->enabled()) << "a walker joins the nav mesh where it was placed";
}

TEST_F(CreateDinoTest, AnUnpacedDinosaurKeepsItsSpeciesFigures) {
    DinoBehaviourHandler* dino = Place(1.0f);
    ASSERT_NE(dino, nullptr);
    EXPECT_FLOAT_EQ(dino->mf_RunSpeed, 12.0f);
    EXPECT_FLOAT_EQ(dino->GetComponent<engine::Animator>()->speed(), 1.0f);
}

}  // namespace
