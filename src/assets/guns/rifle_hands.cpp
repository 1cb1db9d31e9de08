/*
 * Models a pair of gloved, sleeved arms around a rifle's grip and forend and sets them up as a
 * skinned object in a rig. ShapeHands draws the right side, then the left, into one PartBuilder,
 * while Skin notes which bone owns the vertices from each point on. The wrists worked out on the
 * way are stored in the design and used twice, as bind poses and as bone positions, so ShapeHands
 * must have run on a design before InstantiateHands uses it.
 */
#include "assets/guns/rifle_hands.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/guns/part_builder.h"
#include "assets/guns/rifle_designer.h"
#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace content {

namespace {

constexpr float kFinger = 0.0084f;  // finger radius, metres

// Vertex ranges and the bone each belongs to.
struct Skin {
    // Starts rise in drawing order and a range runs up to the next start, so Begin has to come
    // before the geometry it covers. One bone may own several ranges.
    std::vector<std::pair<size_t, std::uint32_t>> starts;  // (first vertex, bone)
    void Begin(const PartBuilder& b, std::uint32_t bone) { starts.emplace_back(b.vertexCount(), bone); }
};

void Sleeve(PartBuilder& b, Skin& skin, std::uint32_t armBone, glm::vec3 wrist, glm::vec3 dir, glm::vec4 glove, glm::vec4 cloth) {
    // The glove's cuff with a rolled hem and a strap over it.
    const glm::vec2 cuff[] = {{-0.012f, 0}, {-0.012f, 0.021f}, {0.0f, 0.025f}, {0.036f, 0.028f}, {0.044f, 0.031f}, {0.052f, 0.03f}, {0.058f, 0.0f}};
    LatheAlong(b, wrist, dir, cuff, 12, glove);
    const glm::vec2 strap[] = {{0.012f, 0}, {0.012f, 0.0295f}, {0.026f, 0.0295f}, {0.026f, 0}};
    LatheAlong(b, wrist, dir, strap, 12, glove * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    skin.Begin(b, armBone);
    // The sleeve's hem, then cloth bunched in soft folds up the forearm.
    const glm::vec2 sleeve[] = {{0.045f, 0},     {0.045f, 0.034f}, {0.05f, 0.043f}, {0.08f, 0.044f}, {0.09f, 0.038f},
                                {0.115f, 0.046f}, {0.14f, 0.04f},   {0.175f, 0.049f}, {0.21f, 0.042f}, {0.255f, 0.052f},
                                {0.3f, 0.045f},   {0.36f, 0.053f},  {0.45f, 0.051f},  {0.45f, 0}};
    // The sleeve starts 0.045 along the arm with a radius of 0.034, outside the cuff, which ends
    // at 0.058; the 13 mm overlap leaves no gap at the hem.
    LatheAlong(b, wrist, dir, sleeve, 14, cloth);
}

void RightHand(const RifleDesign& d, PartBuilder& b, Skin& skin, glm::vec4 glove, glm::vec4 cloth, glm::vec3& wrist) {
    const float lean = glm::radians(d.gripLean);
    // axis and front are unit vectors at right angles, turned by the grip's lean. At 0 degrees
    // they are (0, -1, 0) and (0, 0, 1); at 20 degrees axis is about (0, -0.94, -0.34), so the
    // grip's foot goes backward.
    const glm::vec3 axis(0.0f, -std::cos(lean), -std::sin(lean));  // down the grip
    const glm::vec3 front(0.0f, -std::sin(lean), std::cos(lean));  // toward the grip's front
    const glm::vec3 top = d.rightHand + glm::vec3(0.0f, 0.015f, 0.005f);
    auto grip = [&](float t) { return top + axis * t; };
    // This writes through to design.wrists. The forearm rod, the sleeve and later the bind poses
    // all hang on it, so it is set before them.
    wrist = grip(0.055f) + glm::vec3(0.02f, 0.0f, 0.0f) - front * 0.05f;
    skin.Begin(b, 1);
    // Palm on the right of the grip, the back of the hand toward the wrist.
    b.SetTransform(glm::translate(glm::mat4(1.0f), grip(0.042f) + glm::vec3(0.021f, 0, 0) - front * 0.008f) * Rotate({d.gripLean, 0, 0}));
    b.Box({0, 0, 0}, {0.024f, 0.082f, 0.064f}, 0.01f, glove);
    // The rods below are given in gun space, so the palm's tilt has to be cleared first.
    b.SetTransform(glm::mat4(1.0f));
    Rod(b, grip(0.045f) + glm::vec3(0.02f, 0, 0) - front * 0.02f, wrist, 0.021f, glove, 10);
    // Three fingers round the front of the grip, the index finger along the guard, the thumb
    // over the wrist of the stock.
    for (float t : {0.036f, 0.057f, 0.077f}) {
        glm::vec3 a = grip(t) + glm::vec3(0.02f, 0, 0) + front * 0.012f;
        glm::vec3 m = grip(t) + glm::vec3(0.004f, 0, 0) + front * 0.028f;
        glm::vec3 c = grip(t) + glm::vec3(-0.016f, 0, 0) + front * 0.017f;
        Rod(b, a, m, kFinger, glove, 7);
        Rod(b, m, c, kFinger * 0.95f, glove, 7);
    }
    glm::vec3 index0 = grip(0.014f) + glm::vec3(0.019f, 0, 0) + front * 0.012f;
    Rod(b, index0, index0 + glm::vec3(-0.002f, -0.006f, 0.05f), kFinger * 0.95f, glove, 7);
    glm::vec3 thumb0 = grip(0.01f) + glm::vec3(0.016f, 0.008f, -0.022f);
    Rod(b, thumb0, thumb0 + glm::vec3(-0.03f, 0.006f, 0.026f), kFinger * 1.1f, glove, 7);
    skin.Begin(b, 0);
    Sleeve(b, skin, 0, wrist, glm::normalize(glm::vec3(0.32f, -0.42f, -1.0f)), glove, cloth);
}

void LeftHand(const RifleDesign& d, PartBuilder& b, Skin& skin, glm::vec4 glove, glm::vec4 cloth, glm::vec3& wrist) {
    const float w = d.forendHalfWidth, y = d.forendBottom, z = d.leftHand.z;
    wrist = {0.004f, y - 0.03f, z - 0.055f};
    skin.Begin(b, 3);
    b.SetTransform(glm::translate(glm::mat4(1.0f), {0.002f, y - 0.011f, z}) * Rotate({0, 0, -12}));
    b.Box({0, 0, 0}, {w * 2.0f + 0.012f, 0.022f, 0.072f}, 0.009f, glove);
    b.SetTransform(glm::mat4(1.0f));
    Rod(b, {0.0f, y - 0.014f, z - 0.02f}, wrist, 0.021f, glove, 10);
    // Fingers up the left side of the forend, the thumb along its right.
    const float rise = std::min(0.028f, -0.012f - y);
    for (float dz : {-0.027f, -0.009f, 0.009f, 0.027f}) {
        glm::vec3 a(-w - 0.004f, y - 0.006f, z + dz);
        // rise is 0.028 at most and keeps this knuckle no higher than y = -0.012. A forend bottom
        // at -0.03 gives a rise of 0.018 and a knuckle at -0.012; one at -0.05 gives the full
        // 0.028 and a knuckle at -0.022.
        glm::vec3 m(-w - 0.006f, y + rise, z + dz + 0.004f);
        Rod(b, a, m, kFinger, glove, 7);
        Rod(b, m, m + glm::vec3(0.009f, 0.01f, 0.002f), kFinger * 0.9f, glove, 7);
    }
    glm::vec3 t0(w + 0.003f, y - 0.006f, z - 0.028f);
    Rod(b, t0, t0 + glm::vec3(0.004f, rise * 0.6f, 0.046f), kFinger * 1.05f, glove, 7);
    skin.Begin(b, 2);
    Sleeve(b, skin, 2, wrist, glm::normalize(glm::vec3(-0.4f, -0.55f, -1.0f)), glove, cloth);
}

}  // namespace

void ShapeHands(RifleDesign& design) {
    // These are the looks of a default model, so gloves and sleeves keep the same colours whatever
    // the gun's finish.
    const auto looks = RoleLooks(GunModelDef{});
    // Alpha is the highlight's gloss: leather shines, cloth hardly.
    const glm::vec4 glove = looks[static_cast<size_t>(PartRole::Glove)].color;
    const glm::vec4 cloth(glm::vec3(looks[static_cast<size_t>(PartRole::Sleeve)].color), 0.12f);
    PartBuilder b("Hands");
    Skin skin;
    RightHand(design, b, skin, glove, cloth, design.wrists[0]);
    LeftHand(design, b, skin, glove, cloth, design.wrists[1]);
    b.Sheen(0.3f);
    engine::MeshPtr mesh = b.Build();
    const size_t n = mesh->vertices.size();
    mesh->boneIndices.assign(n, glm::uvec4(0));
    mesh->boneWeights.assign(n, glm::vec4(1, 0, 0, 0));
    for (size_t k = 0; k < skin.starts.size(); ++k) {
        // The last range runs to the end of the mesh. With starts (0, 1) and (500, 0), vertices 0
        // to 499 follow bone 1 and the rest bone 0. This needs Build to keep the builder's vertex
        // order and count.
        size_t end = k + 1 < skin.starts.size() ? skin.starts[k + 1].first : n;
        for (size_t v = skin.starts[k].first; v < end; ++v) mesh->boneIndices[v] = glm::uvec4(skin.starts[k].second, 0, 0, 0);
    }
    // Arm and hand share a bind pose, as InstantiateHands leaves the hand bone at the arm bone's
    // origin. Taking the wrist offset away leaves the mesh where it was drawn while the bones are
    // at rest.
    const glm::vec3 at[4] = {design.wrists[0], design.wrists[0], design.wrists[1], design.wrists[1]};
    for (const glm::vec3& p : at) mesh->bindPoses.push_back(glm::translate(glm::mat4(1.0f), -p));
    mesh->MarkModified();
    design.hands = mesh;
}

RifleHands InstantiateHands(const RifleDesign& design, engine::Transform* model, int layer, engine::MaterialPtr material) {
    RifleHands out;
    for (int side = 0; side < 2; ++side) {
        engine::GameObject* arm = engine::GameObject::Create(RifleDesign::kHandBones[2 * side], model);
        arm->transform()->SetLocalPosition(design.wrists[side]);
        engine::GameObject* hand = engine::GameObject::Create(RifleDesign::kHandBones[2 * side + 1], arm->transform());
        arm->layer = hand->layer = layer;
        out.bones[2 * side] = arm->transform();
        out.bones[2 * side + 1] = hand->transform();
    }
    out.hands = engine::GameObject::Create("Hands", model);
    out.hands->layer = layer;
    auto* r = out.hands->AddComponent<engine::SkinnedMeshRenderer>();
    r->sharedMesh = design.hands;
    // The order is arm then hand, right side first. It must match the bone numbers given to Skin
    // and the order of bindPoses.
    r->bones.assign(out.bones.begin(), out.bones.end());
    r->material = std::move(material);
    r->castShadows = false;
    r->boundsMargin = 2.0f;
    return out;
}

}  // namespace content
