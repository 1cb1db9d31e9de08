// A whole assault level won by driving the player's components as a player would: each frame the
// aim camera is turned toward the nearest living dinosaur of the wave (through its wanted
// angles, so it eases there itself) and the fire button is held while the aim label names a
// dinosaur. Real rigs and real dinosaurs (charging, biting) on the flat test ground.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/dinos/dino_behaviour_attach.h"
#include "content/dinos/dino_templates.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/assault/assault_fixture.h"

namespace {

using testing_support::AssaultTest;

class AssaultLevelWinTest : public AssaultTest {
protected:
    AssaultLevelWinTest() { content::RegisterDinoTemplates(content::AttachDinoBehaviour); }

    // Where to aim on a dinosaur: the middle of its first body collider.
    static glm::vec3 AimPoint(const DinoBehaviourHandler* d) {
        for (const engine::Collider* c : d->m_Colliders) {
            if (c->gameObject()->tag.find("_Body") != std::string::npos) return c->transform()->position();
        }
        return d->transform()->position() + glm::vec3(0, 1, 0);
    }

    // One frame of the player: turn toward the nearest dinosaur, hold fire while on one.
    void PlayerFrame() {
        const DinoBehaviourHandler* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        engine::Transform* eye = look()->transform();
        for (const DinoBehaviourHandler* d : level()->ActiveDinos()) {
            const float distance = glm::distance(AimPoint(d), eye->position());
            if (d->mf_HealthVal > 0.0f && distance < best) best = distance, nearest = d;
        }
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
        if (engine::Time::frameCount % 120 == 0 && nearest) {
            engine::RaycastHit h;
            bool any = engine::Physics::Raycast(eye->position(), AimPoint(nearest) - eye->position(), h, 1000.0f);
            std::fprintf(stderr, "probe hit=%d %s tag=%s d=%.1f fwddot=%.3f colliders=%zu\n", any, any && h.gameObject() ? h.gameObject()->name.c_str() : "-", any && h.gameObject() ? h.gameObject()->tag.c_str() : "-", h.distance, glm::dot(glm::normalize(AimPoint(nearest) - eye->position()), eye->forward()), nearest->m_Colliders.size());
        }
        if (engine::Time::frameCount % 120 == 0 && nearest) std::fprintf(stderr, "t=%.1f dino %.1f %.1f %.1f state=%d label='%s' rx=%.1f ry=%.1f ammo=%d fire=%d canfire=%d\n", engine::Time::time, nearest->transform()->position().x, nearest->transform()->position().y, nearest->transform()->position().z, (int)nearest->m_DinoState, ui()->Text_DisplayName->text.c_str(), look()->rotationX, look()->rotationY, rifle()->currentammo, rifle()->Is_Fire, rifle()->canfire);
    }
};

TEST_F(AssaultLevelWinTest, LevelTwoIsWonByAimingAndHoldingFire) {
    Play(2);
    ui()->Show_Tuto(1, false);
    for (DinoBehaviourHandler* d : level()->ActiveDinos()) std::fprintf(stderr, "dino %s %f %f %f h=%f agent=%d\n", d->gameObject()->name.c_str(), d->transform()->position().x, d->transform()->position().y, d->transform()->position().z, d->mf_HealthVal, d->m_Agent != nullptr);
    std::fprintf(stderr, "player %f %f %f\n", body()->transform()->position().x, body()->transform()->position().y, body()->transform()->position().z);
    for (int frame = 0; frame < 150 * 60 && gm()->m_GameState == e_GameState::GamePlay; ++frame) PlayerFrame();
    ASSERT_EQ(gm()->m_GameState, e_GameState::LC) << "health " << body()->_fCurrentHealth << ", wave " << level()->_iWavenum;
    EXPECT_EQ(level()->_iWavenum, 1);
    EXPECT_TRUE(AssaultMovement::_instance->mb_Reached);  // the player was walked to the second wave
    EXPECT_GT(body()->_fCurrentHealth, 0.0f);
    Seconds(4.5f);
    EXPECT_TRUE(ui()->mg_LC->activeSelf());
}

}  // namespace
