// The dinosaur gallery's state shots pose their dinosaur in that state even when the templates
// carry the game's behaviour, which writes its own state to the controller every frame.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "scenes/dinos/dino_behaviour_attach.h"
#include "scenes/gallery/gallery.h"
#include "support/fixtures.h"

using namespace testing_support;

namespace {

class DinoGalleryTest : public EngineTest {};

TEST_F(DinoGalleryTest, AStateShotShowsItsStateWithTheGamesBehaviourOnTheTemplates) {
    content::RegisterDinoTemplates(content::AttachDinoBehaviour);
    std::vector<GalleryShot> shots = GalleryShots("dino_Raptor_attack");
    ASSERT_EQ(shots.size(), 1u);
    shots[0].build();
    Frames(shots[0].frames);
    engine::GameObject* raptor = engine::GameObject::Find("Raptor");
    ASSERT_NE(raptor, nullptr);
    EXPECT_TRUE(raptor->GetComponent<engine::Animator>()->IsInState("Attack"));
}

}  // namespace
