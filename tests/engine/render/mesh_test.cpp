/*
 * Checks the data that backends upload: meshes, textures and overlay draw lists. Meshes and
 * textures are validated, then told through Uploaded that a backend holds a copy, after which
 * their arrays may be freed if a static switch allows it. The tests that turn such a switch on
 * turn it off again at the end, as it would otherwise carry over into later tests. Refused input
 * is checked through LogCapture as well as through the result.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"

namespace {

TEST(Mesh, BuilderWindsEveryFaceOutward) {
    engine::MeshPtr m = engine::MeshBuilder("Shapes")
                            .Box({0, 0, 0}, {1, 2, 3}, {1, 1, 1, 1})
                            .Sphere({5, 0, 0}, 1.0f, {1, 1, 1, 1})
                            .Cylinder({-5, 0, 0}, 0.5f, 2.0f, {1, 1, 1, 1})
                            .Cone({0, 0, 5}, 1.0f, 2.0f, {1, 1, 1, 1})
                            .Build();
    ASSERT_TRUE(m->valid());
    // One point inside each solid. The cylinder and cone stand on the position they are given, so
    // their points are raised to y 1 and 0.6.
    const glm::vec3 centres[] = {{0, 0, 0}, {5, 0, 0}, {-5, 1, 0}, {0, 0.6f, 5}};
    for (size_t i = 0; i < m->indices.size(); i += 3) {
        glm::vec3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]], c = m->vertices[m->indices[i + 2]];
        glm::vec3 face = glm::cross(b - a, c - a);
        // A triangle without area, as can occur where a round shape closes to a point, has no
        // direction to test.
        if (glm::length(face) < 1e-9f) continue;
        glm::vec3 mid = (a + b + c) / 3.0f;
        glm::vec3 centre = centres[0];
        // The mesh does not record which shape a triangle came from, so the nearest centre
        // decides; this works because the shapes stand about 5 apart.
        for (glm::vec3 cc : centres)
            if (glm::length(mid - cc) < glm::length(mid - centre)) centre = cc;
        EXPECT_GT(glm::dot(face, mid - centre), 0.0f) << "triangle " << i / 3;
    }
    // Each axis gets its minimum from the shape that reaches furthest: the cylinder gives x = -5 -
    // 0.5, and the box gives z = -3 / 2.
    EXPECT_EQ(m->bounds().min(), glm::vec3(-5.5f, -1.0f, -1.5f));
}

TEST(Mesh, InconsistentArraysAreRefusedWithTheMeshNamed) {
    engine::LogCapture log;
    engine::Mesh m("Broken");
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.indices = {0, 1, 3};
    m.MarkModified();
    EXPECT_FALSE(m.valid());
    EXPECT_TRUE(log.ContainsPart("mesh 'Broken': index 3 past the 3 vertices"));
    m.indices = {0, 1, 2};
    m.bindPoses = {glm::mat4(1.0f)};
    // With one bind pose, bone 0 is the sole valid index, so the third vertex's bone 1 makes the
    // mesh invalid until it is corrected below.
    m.boneIndices = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
    m.boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    m.MarkModified();
    EXPECT_FALSE(m.valid());
    m.boneIndices[2] = {0, 0, 0, 0};
    m.MarkModified();
    EXPECT_TRUE(m.valid());
    EXPECT_TRUE(m.skinned());
}

TEST(Textures, CreateChecksSizeAndUpdateBumpsTheVersion) {
    engine::LogCapture log;
    std::vector<std::uint8_t> px(2 * 3 * 4, 200);
    // The 24 bytes fit 2 x 3 pixels of 4 bytes, while 2 x 2 needs 16. In the next call the empty
    // data does match 0 x 3, so it is the zero width that is refused.
    EXPECT_FALSE(engine::Textures::Create(2, 2, px));
    EXPECT_FALSE(engine::Textures::Create(0, 3, {}));
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 2);
    engine::TextureHandle t = engine::Textures::Create(2, 3, px);
    ASSERT_TRUE(t);
    EXPECT_EQ(engine::Textures::Size(t), glm::ivec2(2, 3));
    unsigned v = engine::Textures::Find(t)->version;
    EXPECT_TRUE(engine::Textures::Update(t, px));
    EXPECT_EQ(engine::Textures::Find(t)->version, v + 1);
    engine::Textures::Destroy(t);
    EXPECT_FALSE(engine::Textures::IsValid(t));
    EXPECT_EQ(engine::Textures::Size(t), glm::ivec2(0));
}

TEST(Textures, PixelsAreFreedOnUploadOnlyWhenTheRunAllowsIt) {
    std::vector<std::uint8_t> px(2 * 2 * 4, 90);
    engine::TextureHandle t = engine::Textures::Create(2, 2, px);
    engine::Textures::Uploaded(t);
    EXPECT_EQ(engine::Textures::Find(t)->pixels, px) << "kept by default: any backend may upload it";
    engine::Textures::SetPixelsFreedOnUpload(true);
    engine::Textures::Uploaded(t);
    EXPECT_TRUE(engine::Textures::Find(t)->pixels.empty());
    // The size outlives the pixels, so layout code can still ask for it.
    EXPECT_EQ(engine::Textures::Size(t), glm::ivec2(2, 2));
    EXPECT_TRUE(engine::Textures::Update(t, px));  // new pixels to upload, kept until then
    EXPECT_EQ(engine::Textures::Find(t)->pixels, px);
    engine::Textures::SetPixelsFreedOnUpload(false);
    engine::Textures::Destroy(t);
}

TEST(Mesh, ADrawOnlyMeshFreesItsArraysOnUploadOnlyWhenTheRunAllows) {
    auto quad = [](bool drawOnly) {
        auto m = std::make_shared<engine::Mesh>("quad");
        m->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        m->indices = {0, 1, 2, 0, 2, 3};
        m->drawOnly = drawOnly;
        m->MarkModified();
        return m;
    };
    engine::MeshPtr kept = quad(false), drawn = quad(true);
    EXPECT_FALSE(drawn->Uploaded()) << "kept by default: any backend may upload it";
    EXPECT_EQ(drawn->vertices.size(), 4u);

    engine::Mesh::SetArraysFreedOnUpload(true);
    EXPECT_FALSE(kept->Uploaded()) << "a mesh others read keeps its arrays";
    EXPECT_EQ(kept->indices.size(), 6u);
    // The return value tells whether the arrays were freed. Validity, triangle count and bounds
    // must then be answered from what was kept, since there is nothing left to compute them from.
    ASSERT_TRUE(drawn->Uploaded());
    EXPECT_TRUE(drawn->vertices.empty() && drawn->normals.empty() && drawn->indices.empty());
    EXPECT_TRUE(drawn->arraysFreed());
    EXPECT_TRUE(drawn->valid());
    EXPECT_EQ(drawn->triangleCount(), 2u);
    EXPECT_EQ(drawn->bounds().center, glm::vec3(0.5f, 0.5f, 0.0f));

    const std::uint64_t id = drawn->id();
    // Throws away ids left by meshes destroyed earlier, so the list read below starts empty.
    engine::Mesh::TakeDestroyedUploads();
    drawn.reset();
    kept.reset();
    // Both meshes are gone by now, but just the one whose Uploaded call freed its arrays is
    // listed. Its id was read beforehand, while the mesh still existed.
    EXPECT_EQ(engine::Mesh::TakeDestroyedUploads(), std::vector<std::uint64_t>{id}) << "the backend learns which copies to drop";
    engine::Mesh::SetArraysFreedOnUpload(false);
}

TEST(Overlay, AddsMergeByTextureAndScissorAndBadIndicesAddNothing) {
    engine::LogCapture log;
    engine::OverlayDrawList list;
    engine::OverlayVertex v[3] = {{{0, 0}}, {{10, 0}}, {{0, 10}}};
    std::uint32_t tri[3] = {0, 1, 2};
    std::uint32_t bad[3] = {0, 1, 3};
    list.AddTriangles({}, v, tri);
    list.AddTriangles({}, v, tri);
    list.AddTriangles({}, v, bad);
    list.AddTriangles({}, v, tri, engine::ScissorRect{1, 2, 3, 4});
    // The first two adds share texture and scissor and become one command of 3 + 3 indices; the
    // scissored add needs its own.
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].indexCount, 6u);
    EXPECT_EQ(list.indices()[3], 3u);  // the second add's indices count from its own vertices
    // Three good adds of 3 vertices each: the refused one leaves no vertices behind either.
    EXPECT_EQ(list.vertices().size(), 9u);
    EXPECT_TRUE(log.ContainsPart("index 3 past 3 vertices"));
}

}  // namespace
