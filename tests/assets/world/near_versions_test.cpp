#include "assets/world/near_versions.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "assets/world/static_batch.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/quality_settings.h"
#include "support/fixtures.h"

namespace {

// A camera at the origin looking along +Z, at quality 3 (no bias toward simpler versions).
class NearVersionsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        testing_support::EngineTest::SetUp();
        engine::QualitySettings::SetQualityLevel(3);
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        camera_ = eye->AddComponent<engine::Camera>();
        camera_->farClipPlane = 1000.0f;
    }
    void TearDown() override {
        engine::QualitySettings::SetQualityLevel(2);
        testing_support::EngineTest::TearDown();
    }

    engine::Camera* camera_ = nullptr;
};

struct NeedCase {
    const char* name;
    float fieldOfView;
    glm::vec3 at;  // the cell's centre
    size_t version;
    bool needed;
};

class VersionNeededTest : public NearVersionsTest, public testing::WithParamInterface<NeedCase> {};

// Versions of a cell: near (drawn to 170), far (to 260), distant; cell boxes 20 across.
TEST_P(VersionNeededTest, FollowsTheSwitchDistanceTheZoomAndTheView) {
    const NeedCase& c = GetParam();
    camera_->fieldOfView = c.fieldOfView;
    auto* renderer = engine::GameObject::Create("Cell")->AddComponent<engine::MeshRenderer>();
    renderer->levels = {{nullptr, 170.0f}, {nullptr, 260.0f}};
    EXPECT_EQ(content::VersionNeeded(content::VersionView(*camera_), *renderer, c.version, {c.at, glm::vec3(10.0f)}), c.needed);
}

INSTANTIATE_TEST_SUITE_P(
    NearVersions, VersionNeededTest,
    testing::Values(NeedCase{"NearAhead", 60.0f, {0, 0, 150}, 0, true}, NeedCase{"NearBeyondItsSwitch", 60.0f, {0, 0, 260}, 0, false},
                    NeedCase{"NearBehindWithinTurningReach", 60.0f, {0, 0, -180}, 0, true},
                    NeedCase{"NearFarAheadInAScope", 8.0f, {0, 0, 900}, 0, true},
                    NeedCase{"NearFarBehindAScope", 8.0f, {0, 0, -900}, 0, false},
                    NeedCase{"NearFarAsideOfAScope", 8.0f, {600, 0, 600}, 0, false},
                    NeedCase{"FarWithinItsSwitch", 60.0f, {0, 0, -280}, 1, true},
                    NeedCase{"FarBeyondItsSwitch", 60.0f, {0, 0, -320}, 1, false}),
    [](const testing::TestParamInfo<NeedCase>& info) { return info.param.name; });

TEST_F(NearVersionsTest, AVersionOfOneOnlyFollowsTheLayersCullDistance) {
    auto* renderer = engine::GameObject::Create("Detail")->AddComponent<engine::MeshRenderer>();
    renderer->gameObject()->layer = 3;
    camera_->layerCullDistances[3] = 70.0f;
    EXPECT_TRUE(content::VersionNeeded(content::VersionView(*camera_), *renderer, 0, {{0, 0, 90}, glm::vec3(5.0f)}));
    EXPECT_FALSE(content::VersionNeeded(content::VersionView(*camera_), *renderer, 0, {{0, 0, 120}, glm::vec3(5.0f)}));
    camera_->cullingMask = ~(1u << 3);
    EXPECT_FALSE(content::VersionNeeded(content::VersionView(*camera_), *renderer, 0, {{0, 0, 20}, glm::vec3(5.0f)}));
}

// Two cells of boxes with far versions, one by the camera and one 400 units off: only the near
// cell merges its near version; the far cell holds none until the camera comes, and the near
// cell gives its up kKeepSeconds after the camera left.
TEST_F(NearVersionsTest, BatchCellsMergeTheirNearVersionsWhenACameraComesAndDropThemAfterItLeaves) {
    auto box = std::make_shared<engine::MeshPtr>(engine::MeshBuilder("Box").Box({0, 0.5f, 0}, glm::vec3(1.0f), {1, 1, 1, 1}).Build());
    engine::MeshPtr far = engine::MeshBuilder("Far").Box({0, 0.5f, 0}, glm::vec3(1.0f), {1, 1, 1, 1}).Build();
    far->indices.resize(6);  // a simpler stand-in: two triangles
    far->MarkModified();
    auto stone = engine::Material::Create("Stone", engine::ShaderKind::Lit);
    content::StaticBatch batch(50.0f, 170.0f);
    for (float z : {10.0f, 20.0f, 410.0f}) batch.Add(**box, glm::translate(glm::mat4(1.0f), {10, 0, z}), stone, 0, glm::vec4(1.0f), far.get());
    engine::GameObject* root = engine::GameObject::Create("Root");
    batch.Build(root->transform(), "Props", true, box);
    auto* versions = root->GetComponent<content::NearVersions>();
    ASSERT_NE(versions, nullptr);
    auto* close = root->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
    auto* away = root->transform()->GetChild(1)->gameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(close->mesh->triangleCount(), 24u);  // both boxes, whole
    EXPECT_EQ(close->levels[0].mesh->triangleCount(), 4u);
    EXPECT_EQ(away->mesh, away->levels[0].mesh);  // the far version until a camera comes
    EXPECT_EQ(versions->held(), 1u);

    camera_->transform()->SetPosition({0, 0, 400});
    engine::Time::unscaledTime += 1.0f;
    versions->Refresh();
    EXPECT_EQ(away->mesh->triangleCount(), 12u);
    EXPECT_EQ(close->mesh->triangleCount(), 24u) << "kept for a while";
    engine::Time::unscaledTime += content::NearVersions::kKeepSeconds + 1.0f;
    versions->Refresh();
    EXPECT_EQ(close->mesh, close->levels[0].mesh);
    EXPECT_EQ(versions->held(), 1u);
}

// More cells wanted at once than a frame merges, all behind the camera (none drawn now): the
// nearest first, the rest a frame later.
TEST_F(NearVersionsTest, AFrameMergesTheNearestCellsFirstAndTheRestInTheNext) {
    auto box = std::make_shared<engine::MeshPtr>(engine::MeshBuilder("Box").Box({0, 0.5f, 0}, glm::vec3(1.0f), {1, 1, 1, 1}).Build());
    auto stone = engine::Material::Create("Stone", engine::ShaderKind::Lit);
    content::StaticBatch batch(4.0f);
    const size_t cells = content::NearVersions::kMaxMergesPerFrame + 6;
    for (size_t i = 0; i < cells; ++i) batch.Add(**box, glm::translate(glm::mat4(1.0f), {1, 0, -1 - 4.0f * static_cast<float>(i)}), stone);
    engine::GameObject* root = engine::GameObject::Create("Root");
    batch.Build(root->transform(), "Detail", false, box);
    auto* versions = root->GetComponent<content::NearVersions>();
    EXPECT_EQ(versions->held(), content::NearVersions::kMaxMergesPerFrame);
    auto cellAt = [&](int child) { return root->transform()->GetChild(child)->gameObject()->GetComponent<engine::MeshRenderer>(); };
    EXPECT_EQ(cellAt(0)->mesh, nullptr);  // the farthest
    EXPECT_NE(cellAt(static_cast<int>(cells) - 1)->mesh, nullptr);
    versions->Refresh();
    EXPECT_EQ(versions->held(), cells);
}

}  // namespace
