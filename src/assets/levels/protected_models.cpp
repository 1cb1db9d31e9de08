/*
 * Builds the meshes of the things a level protects and assembles the ranger as a scene object. The
 * truck, generator and fan functions return geometry only and build it anew on each call;
 * AddDrawnPart puts a mesh into the scene as a named child with the shared material. BuildRanger
 * keeps its mesh and animation controller in statics, so further rangers add just their own
 * objects. The builders' transform is sticky, so it goes back to identity before parts placed in
 * the model's own axes.
 */
#include "assets/levels/protected_models.h"

#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/guns/part_builder.h"
#include "assets/guns/rifle_designer.h"
#include "assets/levels/figure_parts.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"

namespace content {
namespace {

using engine::MeshBuilder;

// Turns first, then moves, so `at` is not affected by the angles, which are in degrees.
glm::mat4 Pose(glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
    return glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(engine::EulerToQuat(euler));
}

}  // namespace

// One material serves every part drawn through AddDrawnPart, so changing it changes them all.
const engine::MaterialPtr& ProtectedPropMaterial() {
    static const engine::MaterialPtr material = engine::Material::Create("ProtectedProps", engine::ShaderKind::Lit);
    return material;
}

// The name matters beyond display: animation tracks address a part by it, as the ranger's clips do
// with "Body".
engine::GameObject* AddDrawnPart(const char* name, engine::Transform* parent, const engine::MeshPtr& mesh) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = ProtectedPropMaterial();
    return go;
}

engine::MeshPtr SupplyTruckMesh() {
    const glm::vec4 olive(0.30f, 0.34f, 0.20f, 1), canvas(0.42f, 0.44f, 0.30f, 1), dark(0.10f, 0.10f, 0.10f, 1),
        glass(0.30f, 0.40f, 0.48f, 1), steel(0.45f, 0.45f, 0.44f, 1), lamp(0.95f, 0.90f, 0.70f, 1);
    PartBuilder b("SupplyTruck");
    b.Box({0, 0.75f, 0}, {2.1f, 0.35f, 6.2f}, 0.05f, dark);  // chassis
    // Cab and bonnet in one side outline: the bonnet falls to the grille, the windscreen leans back.
    const glm::vec2 cab[] = {{1.2f, 0.9f}, {3.25f, 0.9f}, {3.25f, 1.6f}, {2.78f, 1.68f}, {2.58f, 2.4f}, {1.2f, 2.4f}};
    // Outline points are (z, height), and the extrusion runs 1.15 to each side along x. The door
    // windows at x = 1.16 therefore sit just outside the cab's walls.
    b.Extrude(cab, 1.15f, 0.1f, olive);
    const glm::vec2 screen[] = {{2.8f, 1.7f}, {2.83f, 1.71f}, {2.63f, 2.36f}, {2.6f, 2.35f}};
    // The glass lies slightly ahead of the cab's sloping edge so the two surfaces do not coincide:
    // at height 2.35 the edge is at z = 2.594 and the glass starts at 2.6. Its half width of 1.0
    // leaves 0.15 of cab on either side.
    b.Extrude(screen, 1.0f, 0.004f, glass);
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 1.16f, 1.98f, 1.95f}, {0.02f, 0.5f, 0.95f}, 0.005f, glass);  // door windows
        b.Box({side * 1.3f, 2.05f, 2.78f}, {0.04f, 0.24f, 0.14f}, 0.01f, dark);    // mirrors on their arms
        Rod(b, {side * 1.12f, 1.95f, 2.7f}, {side * 1.3f, 2.0f, 2.78f}, 0.016f, dark, 6);
        // Each lamp starts 0.01 behind the cab's front at z = 3.25 and stands out to 3.28.
        LatheAlong(b, {side * 0.82f, 1.32f, 3.24f}, {0, 0, 1}, std::array<glm::vec2, 4>{{{0, 0}, {0, 0.13f}, {0.04f, 0.11f}, {0.04f, 0}}}, 12, lamp);
    }
    b.Box({0, 1.22f, 3.26f}, {1.3f, 0.5f, 0.05f}, 0.01f, steel);   // grille
    b.Box({0, 0.98f, 3.3f}, {2.3f, 0.16f, 0.14f}, 0.03f, steel);   // bumper
    Rod(b, {-0.95f, 1.0f, 1.25f}, {-0.95f, 2.75f, 1.25f}, 0.06f, dark);  // exhaust stack
    // The cargo bed under an arched canvas cover on its hoops.
    b.Box({0, 1.05f, -1.0f}, {2.5f, 0.2f, 4.2f}, 0.04f, olive);
    std::vector<glm::vec2> arch = {{1.25f, 1.15f}};
    // The half circle joins the two straight sides at height 2.45 and peaks at 2.45 + 1.25 = 3.7.
    AppendArc(arch, {0.0f, 2.45f}, 1.25f, 0.0f, 180.0f, 10);
    arch.push_back({-1.25f, 1.15f});
    // The quarter turn lays the outline across the truck and the extrusion along it. Centred on z
    // = -1 with a half length of 2.1, the cover spans -3.1 to 1.1, the same as the 4.2 long bed.
    b.SetTransform(Pose({0, 0, -1.0f}, {0, 90, 0}));
    b.Extrude(arch, 2.1f, 0.08f, canvas);
    for (float z : {-2.0f, 0.0f, 2.0f}) {
        b.SetTransform(Pose({0, 0, -1.0f + z}, {0, 90, 0}));
        std::vector<glm::vec2> hoop;
        // The hoops must be larger than the canvas or they would vanish into it: the sides move
        // from 1.25 to about 1.269 and the top from 3.7 to 3.71.
        for (const glm::vec2& p : arch) hoop.push_back(p * glm::vec2(1.015f, 1.0f) + glm::vec2(0, 0.01f));
        b.Extrude(hoop, 0.05f, 0.01f, olive);
    }
    b.SetTransform(glm::mat4(1.0f));
    for (float z : {2.1f, -1.6f, -2.7f})
        for (float side : {-1.0f, 1.0f}) {
            // The hub height equals the tyre's largest radius, 0.52, so the wheels touch the
            // ground at y = 0; change both together.
            const glm::vec3 hub(side * 1.0f, 0.52f, z);
            const glm::vec2 tyre[] = {{-0.18f, 0}, {-0.18f, 0.3f}, {-0.17f, 0.46f}, {-0.12f, 0.52f}, {0.12f, 0.52f}, {0.17f, 0.46f}, {0.18f, 0.3f}, {0.18f, 0}};
            // The axis points away from the truck on either side, so the rim's offsets of 0.18 to
            // 0.21 fall on the outer face of left and right wheels alike.
            LatheAlong(b, hub, {side, 0, 0}, tyre, 16, dark);
            const glm::vec2 rim[] = {{0.18f, 0}, {0.18f, 0.27f}, {0.2f, 0.24f}, {0.21f, 0.1f}, {0.21f, 0}};
            LatheAlong(b, hub, {side, 0, 0}, rim, 12, steel);
        }
    for (float side : {-1.0f, 1.0f}) b.Box({side * 1.02f, 1.14f, 2.1f}, {0.46f, 0.08f, 1.25f}, 0.03f, olive);  // front wings
    return b.Build();
}

engine::MeshPtr GeneratorMesh() {
    const glm::vec4 yellow(0.86f, 0.62f, 0.12f, 1), dark(0.14f, 0.14f, 0.15f, 1), steel(0.50f, 0.50f, 0.50f, 1), red(0.70f, 0.12f, 0.10f, 1);
    MeshBuilder b("Generator");
    b.Box({0, 0.08f, 0}, {1.3f, 0.16f, 2.3f}, steel);   // the skid
    b.Box({0, 0.7f, 0.1f}, {1.1f, 1.08f, 1.7f}, yellow);  // the housing
    b.Box({0, 0.75f, 0.97f}, {0.8f, 0.6f, 0.05f}, dark);  // the control panel
    b.Box({0.2f, 0.9f, 1.0f}, {0.12f, 0.12f, 0.04f}, red);
    b.Box({0, 1.3f, -0.85f}, {0.9f, 0.16f, 0.5f}, dark);  // the fuel cap plate
    b.Cylinder({0.35f, 1.24f, -0.3f}, 0.08f, 0.42f, dark, 8);  // the exhaust
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.56f, 0.75f, 0.1f}, {0.02f, 0.7f, 1.3f}, dark);  // vents
    // Only x and z follow kGeneratorFanAt; the height is fixed here, a little below the housing's
    // roof at 0.7 + 0.54 = 1.24. Moving the fan up or down means changing this number as well.
    b.Cylinder({kGeneratorFanAt.x, 1.22f, kGeneratorFanAt.z}, 0.4f, 0.06f, dark, 16);  // the fan's well on the roof
    return b.Build();
}

engine::MeshPtr GeneratorFanMesh() {
    const glm::vec4 blade(0.72f, 0.72f, 0.70f, 1), hub(0.20f, 0.20f, 0.21f, 1);
    MeshBuilder b("GeneratorFan");
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // Read right to left: the blade is tilted 18 degrees about its long axis and moved 0.17
        // out, then swung to its quarter. In the opposite order all four would be centred on the
        // same spot. Each blade reaches from 0.02 to 0.32, its inner end hidden by the hub of
        // radius 0.07 and its tip inside the well of radius 0.4.
        b.SetTransform(Pose({0, 0, 0}, {0, angle, 0}) * Pose({0, 0, 0.17f}, {0, 0, 18}));  // pitched blades
        b.Box({0, 0, 0}, {0.14f, 0.02f, 0.3f}, blade);
    }
    b.SetTransform(glm::mat4(1.0f));
    b.Cylinder({0, -0.02f, 0}, 0.07f, 0.06f, hub, 10);
    return b.Build();
}

// Call this once per owner: each call adds a "Body" child and an Animator without looking for
// existing ones.
void BuildRanger(engine::GameObject* owner) {
    static const engine::MeshPtr figure = [] {
        const glm::vec4 khaki(0.62f, 0.55f, 0.38f, 1), trousers(0.25f, 0.30f, 0.20f, 1), skin(0.80f, 0.60f, 0.46f, 1),
            hat(0.46f, 0.36f, 0.22f, 1), belt(0.15f, 0.11f, 0.08f, 1), pack(0.30f, 0.34f, 0.22f, 1), boot(0.20f, 0.14f, 0.09f, 1);
        PartBuilder b("Ranger");
        // The ankles come out at 0.92 - 0.84 = 0.08, which puts the boot soles at y = 0. The torso
        // starts at 0.86, below the hips, to cover the tops of the legs.
        for (float side : {-1.0f, 1.0f}) FigureLeg(b, {side * 0.12f, 0.92f, 0}, 0.84f, trousers, boot);
        FigureTorso(b, {0, 0.86f, 0}, 0.79f, khaki);
        const glm::vec2 band[] = {{0, 0}, {0, 0.196f}, {0.07f, 0.196f}, {0.07f, 0}};
        // The belt's radius of 0.196 exceeds the shirt's largest radius at this height, 0.19, and
        // its depth is a touch greater too, so the shirt does not poke through.
        FigureUpright(b, {0, 0.95f, 0}, band, 0.63f, belt);
        b.Box({0, 0.985f, 0.125f}, {0.07f, 0.05f, 0.02f}, 0.006f, glm::vec4(0.55f, 0.52f, 0.45f, 1));  // buckle
        for (float side : {-1.0f, 1.0f}) b.Box({side * 0.09f, 1.42f, 0.128f}, {0.1f, 0.1f, 0.02f}, 0.008f, khaki * glm::vec4(0.85f, 0.85f, 0.85f, 1));  // pockets
        b.Box({0, 1.33f, -0.2f}, {0.34f, 0.44f, 0.17f}, 0.05f, pack);    // backpack
        Rod(b, {-0.2f, 1.6f, -0.2f}, {0.2f, 1.6f, -0.2f}, 0.07f, trousers, 10);  // its bedroll
        for (float side : {-1.0f, 1.0f})
            FigureArm(b, {side * 0.23f, 1.55f, 0}, {side * 0.29f, 1.25f, 0.03f}, {side * 0.27f, 1.0f, 0.1f}, khaki, skin, true);
        // The zero alpha leaves out the hair, since the hat covers the head.
        FigureHead(b, {0, 1.6f, 0}, skin, glm::vec4(0.0f));
        const glm::vec2 brim[] = {{0, 0}, {0, 0.27f}, {0.02f, 0.255f}, {0.02f, 0}};
        FigureUpright(b, {0, 1.84f, 0}, brim, 1.05f, hat, 18);
        const glm::vec2 crown[] = {{0, 0}, {0, 0.125f}, {0.1f, 0.118f}, {0.13f, 0.09f}, {0.14f, 0}};
        FigureUpright(b, {0, 1.855f, 0}, crown, 1.1f, hat);
        const glm::vec2 hatBand[] = {{0, 0}, {0, 0.128f}, {0.025f, 0.127f}, {0.025f, 0}};
        FigureUpright(b, {0, 1.86f, 0}, hatBand, 1.1f, belt);
        b.Sheen(0.15f);
        return b.Build();
    }();
    static const engine::ControllerPtr controller = [] {
        auto idle = engine::ClipBuilder("Ranger_Idle", 4.0f, true)
                        .Swing("Body", {0, 14, 0})                       // looks about
                        .Bob("Body", {0, 0.01f, 0}, 0.0f, 4.0f)          // breathes
                        .Build();
        // The figure leans 6 degrees one way, then swings 92 degrees to end nearly flat. It turns
        // about the origin between its feet, so the slight lift makes up for the thickness of the
        // body on the side it lies on.
        auto death = engine::ClipBuilder("Ranger_Death", 1.1f, false)
                         .Rotate("Body", {{0, {0, 0, 0}}, {0.25f, {6, 0, 0}}, {1, {-86, 0, 0}, engine::Ease::OutBounce}})
                         .Move("Body", {{0, {0, 0, 0}}, {1, {0, 0.12f, 0}}})
                         .Build();
        engine::LayerDef base;
        base.states = {{.name = "Idle", .clip = idle}, {.name = "Death", .clip = death}};
        // Nothing leads back to Idle, so setting Animval to another value later does not revive
        // the ranger.
        base.transitions = {{.to = "Death", .conditions = {{"Animval", engine::ConditionOp::Equals, static_cast<float>(kRangerDeathValue)}}, .fade = 0.1f}};
        return engine::AnimatorController::Create({.name = "Ranger", .parameters = {{"Animval", engine::ParameterType::Int, 0.0f}}, .layers = {base}});
    }();

    AddDrawnPart("Body", owner->transform(), figure);
    owner->AddComponent<engine::Animator>()->SetController(controller);
}

}  // namespace content
