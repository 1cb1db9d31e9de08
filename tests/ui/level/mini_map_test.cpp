// The radar: where a dinosaur shows for the player's place and heading, and which markers show.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/fixtures.h"
#include "support/glm_print.h"
#include "ui/level/mini_map.h"

using namespace testing_support;

namespace {

TEST(MiniMapTest, PointsLieAheadUpAndRightToTheRightForAnyHeadingClampedToTheRim) {
    struct Case { glm::vec3 point; float heading; glm::vec2 expected; } cases[] = {
        {{0, 0, 50}, 0, {0, 50}},      // ahead
        {{50, 0, 0}, 0, {50, 0}},      // to the right
        {{50, 0, 0}, 90, {0, 50}},     // facing +X, it is ahead
        {{0, 0, 50}, 90, {-50, 0}},    // and +Z is on the left
        {{0, 9, -50}, 180, {0, 50}},   // height does not count
        {{0, 0, 500}, 0, {0, 100}},    // beyond the range: on the rim
    };
    for (const Case& c : cases) {
        glm::vec2 at = MiniMap::RadarPoint(c.point, {0, 0, 0}, c.heading, 100.0f, 100.0f);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.heading;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.heading;
    }
}

class MiniMapSceneTest : public EngineTest {};

TEST_F(MiniMapSceneTest, ABlipPerShowingMarkerAndNoneForOneSwitchedOff) {
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* radar = engine::GameObject::Create("Radar", canvas->transform());
    radar->AddComponent<engine::RectTransform>()->sizeDelta = {220, 220};
    auto* map = radar->AddComponent<MiniMap>();
    map->range = 100.0f;
    map->blipSize = 20.0f;  // blips keep inside a radius of 110 - 10
    std::vector<engine::GameObject*> dinos;
    for (float z : {20.0f, 40.0f, 60.0f}) {
        engine::GameObject* dino = engine::GameObject::Create("Dino");
        dino->transform()->SetPosition({0, 0, z});
        engine::GameObject* marker = engine::GameObject::Create("MiniMapMarker", dino->transform());
        marker->AddComponent<MiniMapMarker>();
        dinos.push_back(marker);
    }
    Frames(1);
    ASSERT_EQ(map->blipsShowing(), 3);
    EXPECT_NEAR(map->blips()[1]->rectTransform()->anchoredPosition.y, 40.0f, 1e-3f);
    dinos[0]->SetActive(false);  // its dinosaur died
    Frames(1);
    EXPECT_EQ(map->blipsShowing(), 2);
    EXPECT_FALSE(map->blips()[2]->gameObject()->activeSelf());
}

}  // namespace
