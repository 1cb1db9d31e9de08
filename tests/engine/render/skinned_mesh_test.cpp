/*
 * Checks that the bone palette in a frame carries bind-pose vertices to where their bones now
 * stand. The one test builds a two-bone strip, records its bind poses, then takes one frame at
 * rest and one with the upper bone turned. For each it applies the palette matrix found through
 * the draw item's offset and compares world positions.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

class SkinnedMeshTest : public RenderFixture {};

// A two-bone strip: vertices at y 0 follow bone 0, at y 2 bone 1.
TEST_F(SkinnedMeshTest, PaletteTakesBindPoseVerticesToTheBonesCurrentPoses) {
    MakeCamera("Main", {0, 1, -10});
    engine::GameObject* root = engine::GameObject::Create("Dino");
    root->transform()->SetPosition({0, 0, 5});
    auto mesh = std::make_shared<engine::Mesh>("Strip");
    mesh->vertices = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 2, 0}, {0.5f, 2, 0}};
    mesh->indices = {0, 2, 1, 1, 2, 3};
    mesh->boneIndices = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    mesh->boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    engine::GameObject* b0 = engine::GameObject::Create("Bone0", root->transform());
    engine::GameObject* b1 = engine::GameObject::Create("Bone1", b0->transform());
    b1->transform()->SetLocalPosition({0, 2, 0});
    auto* r = root->AddComponent<engine::SkinnedMeshRenderer>();
    r->bones = {b0->transform(), b1->transform()};
    // Maps mesh space into the bone's own space, so it must run while the bones are still at rest,
    // and in the order of r->bones, which boneIndices count by.
    for (engine::Transform* bone : r->bones) mesh->bindPoses.push_back(bone->worldToLocalMatrix() * root->transform()->localToWorldMatrix());
    mesh->MarkModified();
    ASSERT_TRUE(mesh->valid());
    r->sharedMesh = mesh;
    r->material = engine::Material::Create("Skin", engine::ShaderKind::Lit);

    auto skinned = [&](const engine::FrameDesc& f, int vertex) {
        const engine::DrawItem& item = f.cameras[0].opaque.at(0);
        EXPECT_EQ(item.boneCount, 2);
        glm::uvec4 b = mesh->boneIndices[vertex];
        return glm::vec3(f.bonePalettes[item.paletteOffset + b.x] * glm::vec4(mesh->vertices[vertex], 1.0f));
    };
    const auto& rest = Frame();
    ASSERT_EQ(rest.cameras[0].opaque.size(), 1u);
    EXPECT_NEAR(glm::length(skinned(rest, 3) - glm::vec3(0.5f, 2, 5)), 0.0f, 1e-5f);

    b1->transform()->SetLocalEulerAngles({0, 0, 90});  // bend the top over to -X
    const auto& bent = Frame();
    EXPECT_NEAR(glm::length(skinned(bent, 0) - glm::vec3(-0.5f, 0, 5)), 0.0f, 1e-5f);
    // Vertex 3 is (0.5, 0, 0) in bone 1's space; the quarter turn makes it (0, 0.5, 0), and the
    // bone's place (0, 2, 5) is added.
    EXPECT_NEAR(glm::length(skinned(bent, 3) - glm::vec3(0, 2.5f, 5)), 0.0f, 1e-5f);
}

}  // namespace
