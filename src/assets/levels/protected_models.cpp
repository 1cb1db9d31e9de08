#include "assets/levels/protected_models.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"

namespace content {
namespace {

using engine::MeshBuilder;

glm::mat4 Pose(glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
    return glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(engine::EulerToQuat(euler));
}

}  // namespace

const engine::MaterialPtr& ProtectedPropMaterial() {
    static const engine::MaterialPtr material = engine::Material::Create("ProtectedProps", engine::ShaderKind::Lit);
    return material;
}

engine::GameObject* AddDrawnPart(const char* name, engine::Transform* parent, const engine::MeshPtr& mesh) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = ProtectedPropMaterial();
    return go;
}

engine::MeshPtr SupplyTruckMesh() {
    const glm::vec4 olive(0.30f, 0.34f, 0.20f, 1), canvas(0.42f, 0.44f, 0.30f, 1), dark(0.10f, 0.10f, 0.10f, 1),
        glass(0.35f, 0.45f, 0.52f, 1), steel(0.45f, 0.45f, 0.44f, 1), lamp(0.95f, 0.90f, 0.70f, 1);
    MeshBuilder b("SupplyTruck");
    b.Box({0, 0.75f, 0}, {2.1f, 0.35f, 6.2f}, dark);                // chassis
    b.Box({0, 1.55f, 2.15f}, {2.3f, 1.5f, 1.9f}, olive);            // cab
    b.Box({0, 1.95f, 3.12f}, {2.0f, 0.6f, 0.06f}, glass);           // windscreen
    b.Box({0, 1.05f, 3.15f}, {2.2f, 0.5f, 0.12f}, steel);           // bumper and grille
    for (float side : {-0.8f, 0.8f}) b.Box({side, 1.2f, 3.2f}, {0.3f, 0.2f, 0.06f}, lamp);
    b.Box({0, 2.05f, -1.0f}, {2.5f, 1.9f, 4.2f}, canvas);           // the covered cargo bed
    for (float z : {-2.95f, -1.0f, 0.95f}) b.Box({0, 3.02f, z}, {2.52f, 0.08f, 0.12f}, olive);  // hoops under the canvas
    b.Box({0, 1.05f, -1.0f}, {2.5f, 0.2f, 4.2f}, olive);            // bed floor
    for (float z : {2.1f, -1.6f, -2.7f})
        for (float side : {-1.0f, 1.0f}) {
            b.SetTransform(Pose({side * 1.0f, 0.52f, z}, {0, 0, 90}));
            b.Cylinder({0, -0.18f, 0}, 0.52f, 0.36f, dark, 10);
            b.Cylinder({0, -0.19f, 0}, 0.25f, 0.38f, steel, 8);
        }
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
    b.Cylinder({kGeneratorFanAt.x, 1.22f, kGeneratorFanAt.z}, 0.4f, 0.06f, dark, 16);  // the fan's well on the roof
    return b.Build();
}

engine::MeshPtr GeneratorFanMesh() {
    const glm::vec4 blade(0.72f, 0.72f, 0.70f, 1), hub(0.20f, 0.20f, 0.21f, 1);
    MeshBuilder b("GeneratorFan");
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        b.SetTransform(Pose({0, 0, 0}, {0, angle, 0}) * Pose({0, 0, 0.17f}, {0, 0, 18}));  // pitched blades
        b.Box({0, 0, 0}, {0.14f, 0.02f, 0.3f}, blade);
    }
    b.SetTransform(glm::mat4(1.0f));
    b.Cylinder({0, -0.02f, 0}, 0.07f, 0.06f, hub, 10);
    return b.Build();
}

void BuildRanger(engine::GameObject* owner) {
    static const engine::MeshPtr figure = [] {
        const glm::vec4 khaki(0.62f, 0.55f, 0.38f, 1), trousers(0.25f, 0.30f, 0.20f, 1), skin(0.80f, 0.60f, 0.46f, 1),
            hat(0.46f, 0.36f, 0.22f, 1), belt(0.15f, 0.11f, 0.08f, 1), pack(0.30f, 0.34f, 0.22f, 1), boot(0.20f, 0.14f, 0.09f, 1);
        MeshBuilder b("Ranger");
        for (float side : {-0.13f, 0.13f}) {
            b.Box({side, 0.06f, 0.04f}, {0.16f, 0.12f, 0.3f}, boot);
            b.Cylinder({side, 0.1f, 0}, 0.085f, 0.85f, trousers, 8);  // legs
        }
        b.Box({0, 1.0f, 0}, {0.42f, 0.14f, 0.24f}, belt);
        b.Box({0, 1.3f, 0}, {0.46f, 0.5f, 0.26f}, khaki);    // shirt
        b.Box({0, 1.3f, -0.2f}, {0.36f, 0.42f, 0.16f}, pack);  // backpack
        for (float side : {-1.0f, 1.0f}) {
            b.SetTransform(Pose({side * 0.3f, 1.52f, 0}, {0, 0, side * 8.0f}));
            b.Cylinder({0, -0.55f, 0}, 0.065f, 0.55f, khaki, 8);  // arms, hanging
            b.Sphere({0, -0.6f, 0}, 0.07f, skin, 6, 4);           // hands
        }
        b.SetTransform(glm::mat4(1.0f));
        b.Cylinder({0, 1.55f, 0}, 0.06f, 0.08f, skin, 6);        // neck
        b.Sphere({0, 1.68f, 0}, 0.12f, skin, 10, 7);             // head
        b.Cylinder({0, 1.76f, 0}, 0.25f, 0.025f, hat, 12);       // the hat's brim
        b.Cylinder({0, 1.78f, 0}, 0.13f, 0.12f, hat, 10);        // and crown
        return b.Build();
    }();
    static const engine::ControllerPtr controller = [] {
        auto idle = engine::ClipBuilder("Ranger_Idle", 4.0f, true)
                        .Swing("Body", {0, 14, 0})                       // looks about
                        .Bob("Body", {0, 0.01f, 0}, 0.0f, 4.0f)          // breathes
                        .Build();
        auto death = engine::ClipBuilder("Ranger_Death", 1.1f, false)
                         .Rotate("Body", {{0, {0, 0, 0}}, {0.25f, {6, 0, 0}}, {1, {-86, 0, 0}, engine::Ease::OutBounce}})
                         .Move("Body", {{0, {0, 0, 0}}, {1, {0, 0.12f, 0}}})
                         .Build();
        engine::LayerDef base;
        base.states = {{.name = "Idle", .clip = idle}, {.name = "Death", .clip = death}};
        base.transitions = {{.to = "Death", .conditions = {{"Animval", engine::ConditionOp::Equals, static_cast<float>(kRangerDeathValue)}}, .fade = 0.1f}};
        return engine::AnimatorController::Create({.name = "Ranger", .parameters = {{"Animval", engine::ParameterType::Int, 0.0f}}, .layers = {base}});
    }();

    AddDrawnPart("Body", owner->transform(), figure);
    owner->AddComponent<engine::Animator>()->SetController(controller);
}

}  // namespace content
