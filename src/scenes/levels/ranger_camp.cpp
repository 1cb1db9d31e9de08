/*
 * Builds low-detail people from jointed mesh parts and sets three of them around a tent and a
 * campfire beside a ranger. BuildCamper assembles the body and gives it an animator whose
 * controller picks a looping or one-shot pose from boolean flags. DressRangerCamp places the props
 * and campers in the ranger's local space and chooses each pose through the returned
 * CharacterAnimSelector. Meshes and the controller are made on first use and shared by later
 * camps. The clips find body parts by name, so the names in the clips and in BuildCamper must stay
 * the same.
 */
#include "scenes/levels/ranger_camp.h"

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/guns/part_builder.h"
#include "assets/levels/figure_parts.h"
#include "assets/levels/protected_models.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "game/dinos/character_anim_selector.h"

namespace content {
namespace {

using engine::MeshBuilder;

// Rotates about the origin first and then moves, so the turn does not swing the offset. Angles are
// in degrees.
glm::mat4 Pose(glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
    return glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(engine::EulerToQuat(euler));
}

// Height of the hips above the camper's origin when standing. The Hips offsets in the clips are
// taken from here, so changing it shifts the seated and fallen poses too.
constexpr float kHipHeight = 0.9f;
const glm::vec4 kSkin(0.78f, 0.58f, 0.44f, 1), kJeans(0.20f, 0.24f, 0.34f, 1), kBoot(0.18f, 0.13f, 0.09f, 1);
const glm::vec4 kShirts[] = {{0.62f, 0.16f, 0.14f, 1}, {0.16f, 0.34f, 0.52f, 1}, {0.80f, 0.62f, 0.20f, 1}};

// Only torso and arm come in three shirt colours, with the same index in both; the other parts are
// shared by all campers.
struct CamperMeshes {
    engine::MeshPtr hips, torso[3], arm[3], head, leg;
};

// The lambda runs on the first call only, and later campers reuse the same meshes.
const CamperMeshes& Meshes() {
    static const CamperMeshes meshes = [] {
        CamperMeshes m;
        content::PartBuilder hips("CamperHips");
        hips.Box({0, 0, 0}, {0.36f, 0.16f, 0.22f}, 0.05f, kJeans);
        m.hips = hips.Build();
        for (int i = 0; i < 3; ++i) {
            content::PartBuilder t("CamperTorso");
            content::FigureTorso(t, {0, 0.0f, 0}, 0.58f, kShirts[i]);
            m.torso[i] = t.Build();
            content::PartBuilder a("CamperArm");
            // The arm hangs down from its own origin, the shoulder, so turning the part swings it
            // at the joint. The one mesh serves both sides, and so does the leg.
            content::FigureArm(a, {0, 0, 0}, {0, -0.28f, 0.01f}, {0, -0.53f, 0.03f}, kShirts[i], kSkin, false);
            m.arm[i] = a.Build();
        }
        content::PartBuilder h("CamperHead");
        content::FigureHead(h, {0, -0.04f, 0}, kSkin, {0.22f, 0.15f, 0.09f, 1});
        m.head = h.Build();
        content::PartBuilder l("CamperLeg");
        content::FigureLeg(l, {0, 0, 0}, 0.84f, kJeans, kBoot);
        m.leg = l.Build();
        return m;
    }();
    return meshes;
}

// The states and the flag that selects each, first come first served; none set: Idle.
struct PoseState {
    const char* state;
    const char* flag;
};
// Row order is priority: with both Sitting and TalkingOnPhone set, the camper sits. Sitting has
// two rows because either of two flags selects it. Each flag used here must also be in kFlags, or
// its condition would name a parameter the controller lacks.
const PoseState kPoseStates[] = {{"Dead", "Dead"},         {"Sitting", "Sitting"}, {"Sitting", "SittingOnRoad"},
                                 {"Crouch", "Crouch"},     {"Phone", "TalkingOnPhone"}, {"Yelling", "Yelling"},
                                 {"Dancing", "Dancing"}};
// The parameters the controller declares. A flag with no row in kPoseStates, such as Walk or Idle,
// selects nothing by itself, so the camper stays in Idle.
const char* const kFlags[] = {"WithGun", "ClimbingRope", "Dancing", "Sitting", "PsycoRun", "TalkingOnPhone",
                              "GirlTalking", "TellingSecret", "SittingOnRoad", "Yelling", "Hanging", "Run",
                              "Walk", "Dead", "Idle", "Crouch", "Shoot", "SlowRun"};

// Built once and shared; each camper's own Animator is given this same controller.
engine::ControllerPtr CamperController() {
    static const engine::ControllerPtr controller = [] {
        using engine::ClipBuilder;
        auto idle = ClipBuilder("Camper_Idle", 5.0f, true).Swing("Torso", {0, 10, 0}).Swing("Head", {4, 18, 0}, 0.3f).Bob("Hips", {0, 0.008f, 0}, 0, 2).Build();
        // Lowering the hips by 0.46 from 0.9 leaves them at 0.44, just over the top of the seat
        // log at 0.4, while the legs turn forward by 84 degrees.
        auto sitting = ClipBuilder("Camper_Sitting", 6.0f, true)
                           .Hold("Hips", engine::Channel::Position, {0, -0.46f, 0})
                           .Hold("LegL", engine::Channel::Rotation, {-84, -6, 0})
                           .Hold("LegR", engine::Channel::Rotation, {-84, 6, 0})
                           .Swing("Torso", {3, 6, 0}, 0, 1, {14, 0, 0})
                           .Swing("ArmL", {4, 0, 0}, 0.2f, 1, {-48, 0, 8})
                           .Swing("ArmR", {6, 0, 0}, 0.6f, 1, {-58, 0, -10})  // warming the hands
                           .Swing("Head", {5, 12, 0}, 0.4f)
                           .Build();
        auto crouch = ClipBuilder("Camper_Crouch", 3.0f, true)
                          .Hold("Hips", engine::Channel::Position, {0, -0.38f, 0})
                          .Hold("LegL", engine::Channel::Rotation, {-70, 0, 0})
                          .Hold("LegR", engine::Channel::Rotation, {-40, 0, 0})
                          .Hold("Torso", engine::Channel::Rotation, {32, 0, 0})
                          .Swing("ArmR", {18, 0, 0}, 0, 2, {-50, 0, 0})  // poking the fire
                          .Hold("ArmL", engine::Channel::Rotation, {-30, 0, 10})
                          .Build();
        auto phone = ClipBuilder("Camper_Phone", 4.0f, true)
                         .Hold("ArmR", engine::Channel::Rotation, {-125, 0, -22})  // the phone before the face, on speaker
                         .Swing("ArmL", {14, 0, 0}, 0, 2, {-25, 0, 6})  // talking with the other hand
                         .Swing("Head", {4, 10, 0}, 0.2f, 1, {12, 0, 0})
                         .Swing("Torso", {0, 12, 0})
                         .Build();
        auto yelling = ClipBuilder("Camper_Yelling", 0.8f, true)
                           .Swing("ArmL", {0, 0, 25}, 0, 1, {0, 0, -150})
                           .Swing("ArmR", {0, 0, 25}, 0.5f, 1, {0, 0, 150})
                           .Swing("Head", {-8, 0, 0}, 0, 2, {-12, 0, 0})
                           .Build();
        auto dancing = ClipBuilder("Camper_Dancing", 1.0f, true)
                           .Swing("Hips", {0, 20, 8})
                           .Bob("Hips", {0, 0.05f, 0}, 0, 2)
                           .Swing("ArmL", {0, 0, 40}, 0, 1, {0, 0, -110})
                           .Swing("ArmR", {0, 0, 40}, 0.5f, 1, {0, 0, 110})
                           .Build();
        // The one clip that does not loop, so the fall plays once. Turning the hips carries the
        // whole body, as every other part hangs below them, and the drop of 0.72 brings them to
        // 0.18 above the ground.
        auto dead = ClipBuilder("Camper_Dead", 1.0f, false)
                        .Rotate("Hips", {{0, {0, 0, 0}}, {1, {-88, 0, 0}, engine::Ease::OutBounce}})
                        .Move("Hips", {{0, {0, 0, 0}}, {1, {0, -0.72f, -0.1f}}})
                        .Build();
        engine::AnimatorControllerDef def{"Camper"};
        for (const char* flag : kFlags) def.parameters.push_back({flag, engine::ParameterType::Bool});
        engine::LayerDef& base = def.layers.emplace_back();
        base.states = {{.name = "Idle", .clip = idle},     {.name = "Sitting", .clip = sitting}, {.name = "Crouch", .clip = crouch},
                       {.name = "Phone", .clip = phone},   {.name = "Yelling", .clip = yelling}, {.name = "Dancing", .clip = dancing},
                       {.name = "Dead", .clip = dead}};
        // Each pose when its flag is set and no earlier one is; Idle when none is.
        std::vector<engine::ConditionDef> noneEarlier;
        // Each transition requires its own flag and the absence of all flags before it. The second
        // row becomes "Dead false, Sitting true", the third "Dead false, Sitting false,
        // SittingOnRoad true". At most one pose therefore matches, whatever mix of flags is set.
        for (const PoseState& p : kPoseStates) {
            std::vector<engine::ConditionDef> conditions = noneEarlier;
            conditions.push_back({p.flag, engine::ConditionOp::IsTrue});
            base.transitions.push_back({.to = p.state, .conditions = conditions, .fade = 0.3f});
            // Added after the transition is stored; adding it earlier would make the row demand
            // its own flag both true and false.
            noneEarlier.push_back({p.flag, engine::ConditionOp::IsFalse});
        }
        // By now the list holds all seven flags as false, so Idle matches exactly when no pose
        // does.
        base.transitions.push_back({.to = "Idle", .conditions = noneEarlier, .fade = 0.3f});
        return engine::AnimatorController::Create(std::move(def));
    }();
    return controller;
}

engine::GameObject* Part(const char* name, engine::Transform* parent, const engine::MeshPtr& mesh, glm::vec3 at) {
    engine::GameObject* part = AddDrawnPart(name, parent, mesh);
    part->transform()->SetLocalPosition(at);
    return part;
}

// Two leaning panels, a ridge pole and a dark door panel, with the floor at y 0 and the door
// facing local +z.
engine::MeshPtr TentMesh() {
    const glm::vec4 canvas(0.30f, 0.46f, 0.32f, 1), pole(0.35f, 0.26f, 0.16f, 1), dark(0.10f, 0.12f, 0.10f, 1);
    MeshBuilder b("Tent");
    for (float side : {-1.0f, 1.0f}) {
        // Each panel leans inward by 40 degrees. Half its 1.9 height reaches 0.61 sideways and
        // 0.73 up, so from x 0.62, y 0.72 the top edge lands near x 0, y 1.45, at the ridge pole,
        // and the lower edge near the ground at x 1.23. Changing the angle or height alone opens a
        // gap at the ridge.
        b.SetTransform(Pose({side * 0.62f, 0.72f, 0}, {0, 0, side * 40.0f}));
        b.Box({0, 0, 0}, {0.04f, 1.9f, 2.4f}, canvas);
    }
    // The builder keeps its transform until it is replaced; without this reset the door and pole
    // would lean with the last panel.
    b.SetTransform(glm::mat4(1.0f));
    b.Box({0, 0.55f, 1.18f}, {0.5f, 1.0f, 0.02f}, dark);  // the open door
    b.Box({0, 1.44f, 0}, {0.08f, 0.08f, 2.5f}, pole);
    return b.Build();
}

engine::MeshPtr CampfireMesh() {
    const glm::vec4 stone(0.46f, 0.45f, 0.43f, 1), wood(0.36f, 0.24f, 0.14f, 1), ember(0.95f, 0.42f, 0.10f, 1), flame(1.0f, 0.78f, 0.25f, 1);
    MeshBuilder b("Campfire");
    // Nine stones at 40-degree steps close the circle exactly, so the count and the step must
    // change together.
    for (int i = 0; i < 9; ++i) {
        const float a = glm::radians(40.0f * static_cast<float>(i));
        b.Sphere({std::sin(a) * 0.55f, 0.06f, std::cos(a) * 0.55f}, 0.12f, stone, 6, 4);
    }
    for (float yaw : {0.0f, 60.0f, 120.0f}) {
        // Read from the right: the log is first laid on its side, then turned by yaw and raised to
        // 0.12. It is centred on its axis, running from -0.4 to 0.4, so three turns of 60 degrees
        // make a full six-armed star.
        b.SetTransform(Pose({0, 0.12f, 0}, {0, yaw, 0}) * Pose({0, 0, 0}, {0, 0, 90}));
        b.Cylinder({0, -0.4f, 0}, 0.06f, 0.8f, wood, 6);
    }
    b.SetTransform(glm::mat4(1.0f));
    b.Sphere({0, 0.14f, 0}, 0.22f, ember, 8, 5);
    b.Cone({0, 0.16f, 0}, 0.2f, 0.55f, flame, 8);
    return b.Build();
}

// Lies along x, 1.6 long and centred. It is raised by its radius of 0.2, so it rests on the ground
// with its top at 0.4.
engine::MeshPtr SeatLogMesh() {
    MeshBuilder b("SeatLog");
    b.SetTransform(Pose({0, 0.2f, 0}, {0, 0, 90}));
    b.Cylinder({0, -0.8f, 0}, 0.2f, 1.6f, {0.40f, 0.30f, 0.20f, 1}, 10);
    return b.Build();
}

struct CamperPlace {
    glm::vec3 at;
    float yaw;
    int shirt;
    // A pointer to one of the selector's bool members, which lets a table row name the pose flag
    // to set.
    bool CharacterAnimSelector::*pose;
};

}  // namespace

// Torso and legs hang from the hips, head and arms from the torso, so a bend of the torso leaves
// the legs still. The shirt number wraps at 3 (4 gives 1) and must not be negative, since the
// remainder indexes the mesh arrays. No pose is chosen here; that is left to the caller through
// the returned selector.
CharacterAnimSelector* BuildCamper(engine::GameObject* owner, int shirt) {
    const CamperMeshes& m = Meshes();
    const int s = shirt % 3;
    engine::Transform* hips = Part("Hips", owner->transform(), m.hips, {0, kHipHeight, 0})->transform();
    engine::Transform* torso = Part("Torso", hips, m.torso[s], {0, 0.04f, 0})->transform();
    Part("Head", torso, m.head, {0, 0.6f, 0});
    Part("ArmL", torso, m.arm[s], {-0.27f, 0.5f, 0});
    Part("ArmR", torso, m.arm[s], {0.27f, 0.5f, 0});
    Part("LegL", hips, m.leg, {-0.11f, -0.02f, 0});
    Part("LegR", hips, m.leg, {0.11f, -0.02f, 0});
    owner->AddComponent<engine::Animator>()->SetController(CamperController());
    return owner->AddComponent<CharacterAnimSelector>();
}

// Everything hangs under one Camp object below the ranger, so the layout turns and moves with him
// and all positions here are offsets from his feet.
void DressRangerCamp(engine::GameObject* ranger) {
    static const engine::MeshPtr tent = TentMesh(), fire = CampfireMesh(), seat = SeatLogMesh();
    engine::GameObject* camp = engine::GameObject::Create("Camp", ranger->transform());
    auto place = [&](const char* name, const engine::MeshPtr& mesh, glm::vec3 at, float yaw) {
        engine::GameObject* go = AddDrawnPart(name, camp->transform(), mesh);
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalEulerAngles({0, yaw, 0});
    };
    place("Tent", tent, {-6.5f, 0, 2.5f}, 70.0f);
    place("Campfire", fire, {4.0f, 0, 4.5f}, 0.0f);
    place("SeatLog", seat, {4.0f, 0, 3.2f}, 0.0f);
    // Yaw 0 looks along +z: the sitter at z 3.15 faces the fire at z 4.5. From (5.4, 5.4), yaw 235
    // points to about (-0.82, -0.57), back towards the fire at (4, 4.5). Moving the fire means
    // turning these two again and shifting the log with its sitter.
    const CamperPlace campers[] = {
        {{4.0f, 0, 3.15f}, 0.0f, 0, &CharacterAnimSelector::sitting},        // on the log, facing the fire
        {{5.4f, 0, 5.4f}, 235.0f, 2, &CharacterAnimSelector::idle},          // warming himself at it
        {{-5.2f, 0, 4.6f}, 160.0f, 1, &CharacterAnimSelector::talkingOnPhone},  // by the tent
    };
    for (const CamperPlace& c : campers) {
        engine::GameObject* person = engine::GameObject::Create("Camper", camp->transform());
        person->transform()->SetLocalPosition(c.at);
        person->transform()->SetLocalEulerAngles({0, c.yaw, 0});
        CharacterAnimSelector* selector = BuildCamper(person, c.shirt);
        // Sets just the flag named by the row, then marks the state as changed once the flag is in
        // place.
        selector->*c.pose = true;
        selector->_changeState = true;
    }
}

}  // namespace content
