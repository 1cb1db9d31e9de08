// A whole assault level won by driving the player's components as a player would: each frame the
// aim camera is turned toward the nearest living dinosaur of the wave (through its wanted
// angles, so it eases there itself) and the fire button is held while the aim label names a
// dinosaur (its head, as a good player does). Real rigs and real dinosaurs (charging, biting) on the flat test ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "scenes/dinos/dino_behaviour_attach.h"
#include "assets/dinos/dino_templates.h"
#include "engine/ui/text.h"
#include "game/assault/assault_fixture.h"

namespace {

using testing_support::AssaultTest;

class AssaultLevelWinTest : public AssaultTest {
protected:
    AssaultLevelWinTest() { content::RegisterDinoTemplates(content::AttachDinoBehaviour); }

    // Where to aim on a dinosaur: its head.
    static glm::vec3 AimPoint(const DinoBehaviourHandler* d) {
        for (const engine::Collider* c : d->m_Colliders) {
            if (c->gameObject()->tag.find("_Head") != std::string::npos) return c->transform()->position();
        }
        return d->transform()->position() + glm::vec3(0, 1, 0);
    }

    // One frame of the player: turn toward the nearest dinosaur, hold fire while on one.
    void PlayerFrame() {
        engine::Transform* eye = look()->transform();
        const std::vector<DinoBehaviourHandler*>& alive = level()->ActiveDinos();
        if (std::find(alive.begin(), alive.end(), target_.get()) == alive.end()) {
            // The previous target is dead: the nearest one next (kept until it dies, as a player would).
            target_ = nullptr;
            float best = std::numeric_limits<float>::max();
            for (DinoBehaviourHandler* d : alive) {
                const float distance = glm::distance(AimPoint(d), eye->position());
                if (d->mf_HealthVal > 0.0f && distance < best) best = distance, target_ = d;
            }
        }
        const DinoBehaviourHandler* nearest = target_.get();
        bool onTarget = false;
        if (nearest) {
            const glm::vec3 to = body()->transform()->InverseTransformDirection(AimPoint(nearest) - eye->position());
            const float yaw = glm::degrees(std::atan2(to.x, to.z));
            const float pitch = glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
            look()->rotationX += std::remainder(yaw - look()->rotationX, 360.0f);
            look()->rotationY = pitch;
            onTarget = !ui()->Text_DisplayName->text.empty();
        }
        gm()->CheckFire(onTarget);
        Frames(1);
    }

    engine::Ref<DinoBehaviourHandler> target_;
};

TEST_F(AssaultLevelWinTest, LevelTwoIsWonByAimingAndHoldingFire) {
    Play(2);
    ui()->Show_Tuto(1, false);
    for (int frame = 0; frame < 150 * 60 && gm()->m_GameState == e_GameState::GamePlay; ++frame) PlayerFrame();
    ASSERT_EQ(gm()->m_GameState, e_GameState::LC) << "health " << body()->_fCurrentHealth << ", wave " << level()->_iWavenum;
    EXPECT_EQ(level()->_iWavenum, 1);
    EXPECT_TRUE(AssaultMovement::_instance->mb_Reached);  // the player was walked to the second wave
    EXPECT_GT(body()->_fCurrentHealth, 0.0f);
    Seconds(4.5f);
    EXPECT_TRUE(ui()->mg_LC->activeSelf());
}

}  // namespace
