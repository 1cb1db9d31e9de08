// The animation system on the game clock: a time scale of 0 holds every animator, clip player
// and path mover, and their events.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/path_mover.h"
#include "engine/anim/anim_test_rig.h"
#include "engine/core/time.h"
#include "support/fixtures.h"

using namespace engine;

namespace {

using AnimSystemTest = testing_support::EngineTest;

// The Attack clip fades in over 0.2 s, or 12 frames at 60 per second. Time stops five frames after
// the change, so fade, clip player and mover are all in mid-motion when their values are saved.
TEST_F(AnimSystemTest, TimeScaleZeroHoldsEverything) {
    anim_test::Rig dino = anim_test::MakeRig("Rex");
    auto* receiver = dino.root->AddComponent<anim_test::Receiver>();
    AnimatorControllerDef def{"Rex"};
    def.parameters = {{"AnimCount", ParameterType::Int}};
    LayerDef& base = def.layers.emplace_back();
    base.states = {{"Idle", anim_test::HoldClip("Idle", 0)},
                   {"Attack", ClipBuilder("Attack", 0.5f, true)
                                  .Rotate("Leg", {{0, {0, 0, 0}}, {1, {60, 0, 0}}})
                                  .Event(0.5f, "SetTime")
                                  .Build()}};
    SelectStateByInt(base, "AnimCount", 0.2f);
    auto* animator = dino.root->AddComponent<Animator>();
    animator->SetController(AnimatorController::Create(std::move(def)));

    anim_test::Rig rifle = anim_test::MakeRig("Weapon");
    auto* player = rifle.root->AddComponent<Animation>();
    player->AddClip(anim_test::RampClip("reload", 90, 2.0f, false));
    player->Play("reload");

    auto* flier = GameObject::Create("Ptera");
    auto* mover = flier->AddComponent<PathMover>();
    mover->SetPath(std::vector<glm::vec3>{{0, 0, 0}, {100, 0, 0}});
    mover->StartMoving();

    Frames(10);
    animator->SetInteger("AnimCount", 1);
    Frames(5);
    Time::timeScale = 0.0f;
    float dinoSwing = anim_test::LegSwing(dino);
    float reloadTime = player->State("reload")->time();
    glm::vec3 flierAt = flier->transform()->position();
    size_t calls = receiver->calls.size();
    // Two seconds of frames would be enough to end the fade, pass the clip's event several times
    // and finish the reload, so a clock that still ran would show up in the checks below.
    Frames(120);
    EXPECT_FLOAT_EQ(anim_test::LegSwing(dino), dinoSwing);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_FLOAT_EQ(player->State("reload")->time(), reloadTime);
    EXPECT_EQ(flier->transform()->position(), flierAt);
    EXPECT_EQ(receiver->calls.size(), calls);

    Time::timeScale = 1.0f;
    // One second takes the reload from 0.25 s to 1.25 s of its 2 s. It must not reach its end
    // here, because a finished clip's time goes back to 0.
    Frames(60);
    // Sixty frames are exactly two loops of the half-second clip, so Attack is back at the same
    // phase. The angle differs because the fade, partial at the pause, is now complete.
    EXPECT_NE(anim_test::LegSwing(dino), dinoSwing);
    EXPECT_GT(player->State("reload")->time(), reloadTime);
    EXPECT_GT(flier->transform()->position().x, flierAt.x);
    EXPECT_GT(receiver->calls.size(), calls);
}

}  // namespace
