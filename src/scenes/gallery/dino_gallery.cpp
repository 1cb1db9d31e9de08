// Gallery shots of the dinosaurs: every species in every state ("dino_<Species>_<state>"), a
// line-up of all fourteen at their sizes, an X-ray view with the organs shown and a weak-point
// view, each on a meadow of its own.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "assets/dinos/dino_motion.h"
#include "assets/dinos/dino_templates.h"
#include "scenes/gallery/gallery.h"
#include "scenes/gallery/outdoor_light.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/dinos/dino_behaviour_handler.h"

namespace {

using namespace engine;
using content::DinoAnimState;
using content::DinoSpecies;

// Resets the render settings before lighting the scene, so nothing set by the shot before it
// carries over. The ground is flat at height 0, which is the level Place and Plan take for
// standing dinosaurs.
void Meadow() {
    RenderSettings::Reset();
    OutdoorLight look;
    look.ambient = {0.5f, 0.53f, 0.6f};
    look.fogColor = {0.75f, 0.8f, 0.84f, 1.0f};
    look.sky.zenithColor = {0.24f, 0.44f, 0.76f};
    look.sky.horizonColor = {0.78f, 0.84f, 0.88f};
    look.sunEuler = {42.0f, 215.0f, 0.0f};  // from behind the camera's right shoulder
    look.sunColor = {1.0f, 0.95f, 0.86f};
    SetUpOutdoorLight(look);

    // Colours the grass from two products of sines, each brought into 0 to 1. The slow one repeats
    // about every 30 units along x and blends two greens; the quick one only varies the brightness
    // between 0.9 and 1.02.
    auto grass = [](glm::vec3 p, glm::vec3) {
        float patch = 0.5f + 0.5f * std::sin(p.x * 0.21f) * std::sin(p.z * 0.17f + 0.6f);
        float fine = 0.5f + 0.5f * std::sin(p.x * 1.7f + p.z * 0.9f) * std::sin(p.z * 1.3f - p.x * 0.4f);
        glm::vec3 c = glm::mix(glm::vec3(0.34f, 0.52f, 0.22f), glm::vec3(0.5f, 0.6f, 0.28f), patch);
        return glm::vec4(c * (0.9f + 0.12f * fine), 1.0f);
    };
    // The mesh is built on the first call and shared by every later meadow. The object and its
    // material are made anew each time.
    static const MeshPtr ground = MeshBuilder("GalleryGround").HeightGrid({600, 600}, {150, 150}, [](float, float) { return 0.0f; }, grass).Build();
    auto* r = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    r->mesh = ground;
    r->material = Material::Create("GalleryGround", ShaderKind::Lit);
    r->castShadows = false;
}

void LookFrom(glm::vec3 eye, glm::vec3 target, float fov = 40.0f) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(eye);
    go->transform()->LookAt(target);
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = fov;
    cam->nearClipPlane = 0.05f;
}

// Looks for one species and takes the answer for the whole set, so the first shot to run registers
// the templates and the rest reuse them. Templates that were registered elsewhere are kept, and
// those may carry the game's behaviour that Place allows for.
void EnsureTemplates() {
    if (!HasTemplate("TRex")) content::RegisterDinoTemplates({}, false);
}


// Zero for species that stand on the ground. A flier with an arm of 5 is raised by 3 units. Place
// lifts the dinosaur by this much, so whatever aims a camera at it has to add the same lift.
float FlightHeight(const DinoSpecies& s) { return s.plan == content::DinoBodyPlan::Flier ? 0.6f * s.arm : 0.0f; }

struct ShotPlan {
    int frames;
    glm::vec3 center;  // of the pose, world space, the dinosaur placed at the origin
    float size;        // the pose's extent
};

// Frames into a state that show its telling moment (feet apart, the jaws at the bite, lying
// dead), and the box round the pose at that moment.
ShotPlan Plan(const DinoSpecies& s, DinoAnimState state) {
    // The rig and motion are built only to be measured and no object is created, so shots can be
    // planned while the list is still being put together.
    auto rig = std::make_shared<const content::DinoRig>(content::BuildDinoRig(s));
    content::DinoMotion motion(rig, state);
    // Counted in lengths of the motion, not in seconds. A value above 1 runs past the first cycle:
    // 1.08 is 8% into the second one.
    float u = 0.25f;
    switch (state) {
    case DinoAnimState::Idle: u = 0.3f; break;
    case DinoAnimState::Walk: u = 1.08f; break;
    case DinoAnimState::Run: u = 1.12f; break;
    case DinoAnimState::Eat: u = 0.5f; break;
    case DinoAnimState::Attack: u = 0.55f; break;
    case DinoAnimState::Hurt: u = 0.14f; break;
    case DinoAnimState::Death: u = 1.1f; break;
    }
    content::DinoPose pose;
    // A looping motion wraps, so 1.12 is posed as 0.12. One that plays once stops at its end, so
    // 1.1 is posed as 1.0 while the frame count below still runs the extra tenth.
    motion.Compute(motion.loops() ? u - std::floor(u) : std::min(u, 1.0f), pose);
    std::vector<glm::vec3> points = content::PoseJoints(*rig, pose);
    points.push_back(content::PoseSnout(*rig, pose));
    // The origin stands for the ground under a standing dinosaur, so the box reaches down to it
    // even when no joint does. A flier has no ground to show.
    if (s.plan != content::DinoBodyPlan::Flier) points.push_back({0.0f, 0.0f, 0.0f});
    // These tips are read from the rig and not from the pose, so the box takes in the same points
    // whatever the state.
    for (const content::RigLimb& l : rig->limbs) points.push_back(l.tip);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (glm::vec3 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec3 lift(0.0f, FlightHeight(s), 0.0f);
    // Turns the moment into frames at 60 a second: 1.12 of a motion lasting 1.5 seconds gives
    // 100.8, rounded to 101. The size is the box's diagonal, which the flight lift does not
    // change.
    return {std::max(2, static_cast<int>(std::lround(u * motion.length() * 60.0f))), 0.5f * (lo + hi) + lift, glm::length(hi - lo)};
}

// Returns null when no object could be made from the template. The state number goes to the
// animator as it is and is also cast to e_DinoState, so both numberings must agree with
// DinoAnimState.
GameObject* Place(const DinoSpecies& s, glm::vec3 at, float yaw, int state) {
    GameObject* dino = Instantiate(s.name, at + glm::vec3(0, FlightHeight(s), 0), EulerToQuat({0, yaw, 0}));
    if (!dino) return nullptr;
    dino->GetComponent<Animator>()->SetInteger("AnimCount", state);
    // The game's behaviour, when the templates carry it, writes its own state to the controller
    // every frame.
    if (auto* behaviour = dino->GetComponent<DinoBehaviourHandler>()) behaviour->m_DinoState = static_cast<e_DinoState>(state);
    return dino;
}

// A three-quarter view from the front right (from above for the flier), framing the pose.
void Frame(const DinoSpecies& s, const ShotPlan& plan) {
    bool flier = s.plan == content::DinoBodyPlan::Flier;
    glm::vec3 dir = glm::normalize(flier ? glm::vec3(0.75f, 0.6f, 0.75f) : glm::vec3(0.8f, 0.26f, 0.62f));
    // The direction has length 1, so the factor is the distance itself: a pose of size 10 is seen
    // from 11 units away.
    LookFrom(plan.center + dir * (1.1f * plan.size), plan.center);
}

// A close view of the head at rest from the front right and a little above: eyes, teeth, hide.
void FrameHead(const DinoSpecies& s) {
    auto rig = std::make_shared<const content::DinoRig>(content::BuildDinoRig(s));
    content::DinoMotion motion(rig, DinoAnimState::Idle);
    content::DinoPose pose;
    motion.Compute(0.0f, pose);
    const glm::vec3 snout = content::PoseSnout(*rig, pose), back = content::PosePoint(*rig, pose, rig->head, rig->Rest(rig->head));
    const glm::vec3 center = glm::mix(back, snout, 0.4f) + glm::vec3(0, FlightHeight(s), 0);
    // The distance follows the head's length but never counts it as less than 0.075 of the body's.
    // For a body of 12 units that floor is 0.9, which puts the eye 2.16 units away.
    const float size = std::max(glm::length(snout - back), 0.25f * s.length * 0.3f);
    LookFrom(center + glm::normalize(glm::vec3(0.9f, 0.35f, 0.55f)) * (2.4f * size), center, 40.0f);
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void AddDinoGalleryShots(std::vector<GalleryShot>& out) {
    for (const DinoSpecies& s : content::DinoSpeciesTable()) {
        for (int i = 0; i < content::kDinoAnimStateCount; ++i) {
            auto state = static_cast<DinoAnimState>(i);
            ShotPlan plan = Plan(s, state);
            // The builder keeps a reference to the species and runs after this loop has ended, so
            // the species table must outlive the list of shots. The plan is copied.
            out.push_back({"dino_" + s.name + "_" + Lower(content::DinoAnimStateName(state)),
                           [&s, plan, i] {
                               Meadow();
                               EnsureTemplates();
                               Place(s, {0, 0, 0}, 0.0f, i);
                               Frame(s, plan);
                           },
                           plan.frames});
        }
    }
    for (const DinoSpecies& s : content::DinoSpeciesTable())
        out.push_back({"dino_" + s.name + "_head", [&s] {
                           Meadow();
                           EnsureTemplates();
                           Place(s, {0, 0, 0}, 0.0f, 0);
                           FrameHead(s);
                       },
                       2});
    out.push_back({"dino_lineup", [] {
                       Meadow();
                       EnsureTemplates();
                       float x = 0.0f;
                       for (const DinoSpecies& s : content::DinoSpeciesTable()) {
                           float half = 0.5f * s.length;  // facing along -X, each takes its length
                           // Half a length before and half after, plus a gap of 1: lengths of 10
                           // and 4 put the centres at 5 and 13.
                           x += half;
                           Place(s, {x, 0, 0}, -90.0f, 0);
                           x += half + 1.0f;
                       }
                       // By now x is the length of the whole row, so the camera stands opposite
                       // its middle and moves back as the row grows.
                       LookFrom({0.5f * x, 0.1f * x, -0.78f * x}, {0.5f * x, 4.0f, 0.0f}, 40.0f);
                   },
                   20});
    // An idle dinosaur with something of the game's shown on it.
    auto shown = [&out](std::string name, const char* species, void (*show)(const content::DinoParts&)) {
        // The name must be in the species table, since the result is dereferenced here, when the
        // list is made.
        const DinoSpecies& s = *content::FindDinoSpecies(species);
        out.push_back({std::move(name), [&s, show] {
                           Meadow();
                           EnsureTemplates();
                           Place(s, {0, 0, 0}, 0.0f, 0);
                           // Has to follow Place directly, because the parts are those of
                           // whichever dinosaur was built last.
                           show(content::LastBuiltDinoParts());
                           Frame(s, Plan(s, DinoAnimState::Idle));
                       },
                       30});
    };
    // Captures nothing, which lets it convert to the plain function pointer that `shown` takes.
    auto xray = [](const content::DinoParts& p) {
        p.skin->material = p.xrayMaterial;
        for (GameObject* organ : {p.brain, p.heart, p.lungs}) organ->SetActive(true);
    };
    auto weakPoints = [](const content::DinoParts& p) {
        for (GameObject* wk : p.weakPoints) wk->SetActive(true);
    };
    shown("dino_xray_TRex", "TRex", xray);
    shown("dino_xray_Triceratops", "Triceratops", xray);
    shown("dino_weakpoints_Stegosaurus", "Stegosaurus", weakPoints);
    shown("dino_weakpoints_Raptor", "Raptor", weakPoints);
}
