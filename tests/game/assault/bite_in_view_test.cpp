// Real dinosaurs charging a player who stands still: each bite is seen from the front. The biter
// stands facing the player with its jaws, at the lunge's furthest, in front of the camera and
// clear of its near plane. The radar shows the wave coming, clear of the player's own mark, and
// a bite from behind turns the HUD's damage marker to the bottom of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/dinos/dino_templates.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/assault/assault_fixture.h"
#include "scenes/dinos/dino_behaviour_attach.h"
#include "ui/level/damage_direction.h"
#include "ui/level/mini_map.h"

namespace {

using testing_support::AssaultTest;

class BiteInViewTest : public AssaultTest {
protected:
    BiteInViewTest() { content::RegisterDinoTemplates(content::AttachDinoBehaviour); }

    static const engine::SphereCollider* BiteOf(const DinoBehaviourHandler* d) {
        for (const engine::Collider* c : d->m_Colliders) {
            if (c->isTrigger()) return dynamic_cast<const engine::SphereCollider*>(c);
        }
        return nullptr;
    }
};

class FirstWaveBiteTest : public BiteInViewTest, public ::testing::WithParamInterface<int> {};

// Level 2's raptors and level 6's smaller oviraptors, both charging from ahead.
TEST_P(FirstWaveBiteTest, BitesFacingThePlayerInFrontOfTheCameraAndHighInTheView) {
    Play(GetParam());
    ui()->Show_Tuto(1, false);
    ui()->OnBtnClick("Btn_MContinue");  // level 6's movement tutorial holds the game
    engine::Camera* eye = engine::Camera::main();
    ASSERT_NE(eye, nullptr);
    int biting = 0;
    float nearestJaws = 1e9f, worstFacing = 1.0f, worstAhead = 1.0f, lowestJaws = 0.0f;
    for (int frame = 0; frame < 20 * 60 && body()->_fCurrentHealth > 0.0f; ++frame) {
        Frames(1);
        for (const DinoBehaviourHandler* d : level()->ActiveDinos()) {
            if (d->m_DinoState != e_DinoState::Attack) continue;
            const engine::SphereCollider* bite = BiteOf(d);
            ASSERT_NE(bite, nullptr);
            ++biting;
            const glm::vec3 jaws = bite->transform()->position();
            const glm::vec3 at = eye->transform()->position();
            nearestJaws = std::min(nearestJaws, glm::distance(jaws, at) - bite->radius());
            // The camera keeps looking ahead: the biters come from there and stay there.
            const glm::vec3 toJaws = glm::normalize(jaws - at);
            worstAhead = std::min(worstAhead, glm::dot(toJaws, glm::normalize(glm::vec3(0, 0, 1))));
            lowestJaws = std::max(lowestJaws, glm::degrees(std::asin(-toJaws.y)));
            // Facing: the body's heading toward the player, on the ground plane.
            glm::vec3 toPlayer = at - d->transform()->position();
            toPlayer.y = 0.0f;
            glm::vec3 heading = d->transform()->forward();
            heading.y = 0.0f;
            worstFacing = std::min(worstFacing, glm::dot(glm::normalize(heading), glm::normalize(toPlayer)));
        }
    }
    ASSERT_GT(biting, 60) << "the wave never bit";
    EXPECT_GT(body()->_fMaxHealth, body()->_fCurrentHealth);
    EXPECT_GT(nearestJaws, 4.0f * eye->nearClipPlane) << "the jaws come into the camera";
    EXPECT_GT(worstFacing, std::cos(glm::radians(35.0f))) << "a biter faces away";
    EXPECT_GT(worstAhead, std::cos(glm::radians(40.0f))) << "a bite comes from off the screen";
    EXPECT_LT(lowestJaws, 0.75f * 0.5f * eye->fieldOfView) << "the jaws bite from under the view";
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstWaveBiteTest, ::testing::Values(2, 6), ::testing::PrintToStringParamName());

TEST_F(BiteInViewTest, TheRadarShowsTheChargingWaveAheadAndClearOfThePlayersMark) {
    Play(2);
    auto* map = gm()->mg_MiniMap->GetComponent<MiniMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(gm()->mg_MiniMap->activeInHierarchy());
    const auto* mark = gm()->mg_MiniMap->transform()->Find("Player")->gameObject()->GetComponent<engine::RectTransform>();
    const float clear = 0.5f * (mark->sizeDelta.x + map->blipSize);
    const int wave = static_cast<int>(level()->ActiveDinos().size());
    ASSERT_GT(wave, 0);
    for (int step = 0; step < 3; ++step, Seconds(0.5f)) {
        ASSERT_EQ(map->blipsShowing(), wave);
        for (int i = 0; i < wave; ++i) {
            const glm::vec2 at = map->blips()[static_cast<size_t>(i)]->rectTransform()->anchoredPosition;
            EXPECT_GT(glm::length(at), clear) << "blip " << i << " at " << step * 0.5f << " s hides under the player's mark";
            EXPECT_GT(at.y, std::abs(at.x)) << "the wave charges from ahead";
        }
    }
}

TEST_F(BiteInViewTest, ABiteFromBehindShowsTheDamageMarkerAtTheBottomUntilItFades) {
    Play(2);
    ui()->Show_Tuto(1, false);
    look()->rotationX += 180.0f;  // the wave charges the player's back
    auto* marker = ui()->mg_PlayArea->transform()->Find("DamageArc")->gameObject()->GetComponent<DamageDirection>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->strength(), 0.0f);
    for (int frame = 0; frame < 20 * 60 && body()->_fCurrentHealth == body()->_fMaxHealth; ++frame) Frames(1);
    ASSERT_LT(body()->_fCurrentHealth, body()->_fMaxHealth);
    Frames(1);
    EXPECT_EQ(marker->strength(), 1.0f);
    EXPECT_GT(std::abs(marker->angle()), 140.0f);
    EXPECT_TRUE(marker->arc->enabled());
    // Bites keep coming while it stands there; once the wave is gone the marker fades.
    for (DinoBehaviourHandler* d : level()->ActiveDinos()) d->StopDino();
    Seconds(DamageDirection::kShowSeconds + 0.1f);
    EXPECT_EQ(marker->strength(), 0.0f);
    EXPECT_FALSE(marker->arc->enabled());
}

}  // namespace
