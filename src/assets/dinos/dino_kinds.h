// The fourteen dinosaur species as data: body plan, size and proportions, the features that make
// each recognisable (horns, frill, plates, sail, crest, armour), skin colours and pattern, and
// the figures the game plays them with. One table; the body generator, the clips and the
// templates all read it.
//
// Sizes are scene units (about metres); proportions are fractions of `length` unless said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content {

enum class DinoBodyPlan { Biped, Quadruped, Flier };
enum class DinoSoundSize { Small, Medium, Large };
enum class SkinPattern { Plain, Stripes, Spots, Bands };
enum class CrestKind { None, Tube, TwinBlades, Helmet, Sweep };
enum class BeakKind { None, Duck, Hooked };  // a horny tip to the snout and jaw: flat and broad, or turned down
// The hide's relief (dino_hide.h paints it).
enum class SkinHide {
    Scales,    // round scales with clear grooves: the predators
    Pebbled,   // rounded tubercles of two sizes: hadrosaurs, horned and armoured plant eaters
    Wrinkled,  // folded elephant-like hide with fine pebbles: sauropods
    Leathery,  // fine, soft grain: fliers
};

struct DinoColors {
    glm::vec3 back;     // upper body
    glm::vec3 belly;    // underside
    glm::vec3 pattern;  // stripes, spots or bands over the back
    glm::vec3 accent;   // horns, plates, sail, crest, claws' base
    SkinPattern kind = SkinPattern::Plain;
    float patternScale = 1.0f;  // stripes or spots per scene unit along the body
    SkinHide hide = SkinHide::Scales;
};

struct DinoSpecies {
    std::string name;       // template name, as level data writes it
    std::string tagPrefix = {};  // of the collider tags, from the species table (dino_roster.h)
    DinoBodyPlan plan = DinoBodyPlan::Biped;

    // [SECTION] size and proportions
    float length = 10.0f;     // snout tip to tail tip
    float hipHeight = 3.0f;   // ground to the hip joint (fliers: 0, the hips are the root)
    float torso = 0.25f;      // hip joint to shoulder, along the back
    float torsoPitch = 0.0f;  // degrees; positive: shoulders higher than hips (quadrupeds' front legs follow)
    float torsoWidth = 0.06f, torsoHeight = 0.08f;  // half sizes at the belly's widest
    float neck = 0.12f;       // neck length
    float neckPitch = 20.0f;  // degrees above level
    int neckBones = 3;
    float neckGirth = 0.45f;  // neck radius at the shoulders, of torsoHeight; thins to 60 % at the head
    float head = 0.12f;       // head length, back of the skull to the snout tip
    float headHeight = 0.4f, headWidth = 0.32f;  // of the head length
    float headPitch = -8.0f;  // degrees, relative to level
    float snout = 0.45f;      // snout height at the tip, of the head's height
    float tail = 0.45f;       // tail length, base to tip
    float tailGirth = 0.55f;  // tail radius at its base, of torsoHeight
    float tailDroop = 8.0f;   // degrees below level at the base; the tail straightens out
    float legGirth = 0.16f;   // thigh radius, of hipHeight
    float arm = 0.1f;         // bipeds: arm length; fliers: wing span (tip to tip)
    bool sprawl = false;      // legs splayed to the sides (a low, lizard-like stance)
    bool carnivore = true;    // teeth along the jaws
    bool eatsHigh = false;    // browses raised up instead of lowering its head to the ground

    // [SECTION] features (0: none; sizes are of the head length unless said)
    float noseHorn = 0.0f;
    float browHorns = 0.0f;
    float frill = 0.0f;       // radius
    int plates = 0;           // count along the back
    float plateHeight = 0.0f; // of torsoHeight
    float sail = 0.0f;        // height over the back, of torsoHeight
    CrestKind crest = CrestKind::None;
    float crestSize = 0.0f;
    bool armour = false;      // studded back, side spikes and a tail club
    bool tailSpikes = false;  // four spikes at the tail end
    BeakKind beak = BeakKind::None;
    bool sickleClaw = false;  // a raised inner toe with a curved killing claw
    DinoColors colors;

    // [SECTION] gameplay
    float walkSpeed = 2.0f;   // units per second; gaits are timed to it (no foot sliding)
    float runSpeed = 8.0f;
    // Path distance at which an attack begins; 0 derives it from the body (the jaws' reach at
    // rest plus 60 % of the lunge), which is what the walkers use.
    float attackReach = 0.0f;
    float health = 100.0f;    // at most 100, so a vital shot (100) always kills
    DinoSoundSize sound = DinoSoundSize::Medium;
};

const std::vector<DinoSpecies>& DinoSpeciesTable();
// Null for a name that is not a species.
const DinoSpecies* FindDinoSpecies(std::string_view name);

}  // namespace content
