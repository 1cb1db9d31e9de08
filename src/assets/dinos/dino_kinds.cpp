/*
 * Holds the measurements, looks and speeds of the dinosaur species and hands them out by table or
 * by name. MakeTable lists the raw rows; the first call to DinoSpeciesTable completes them with
 * tag prefixes from the roster and stores the result in a static vector that stays constant from
 * then on. FindDinoSpecies searches that same vector, so the pointers it returns refer to the
 * shared rows and not to copies. Code that builds a rig, hit parts or an attack reach reads its
 * species from rows of this type.
 */
#include "assets/dinos/dino_kinds.h"

#include "assets/dinos/dino_roster.h"

namespace content {

namespace {
using P = DinoBodyPlan;
using S = DinoSoundSize;
using K = SkinPattern;
using H = SkinHide;

// Field order follows the struct: designated initializers must keep it.
std::vector<DinoSpecies> MakeTable() {
    // Body parts are given relative to the whole animal: TRex has a torso of 0.26 and a length of
    // 12, so the organs are placed along a torso of 3.12 units. Changing .length therefore
    // rescales such parts too. A field left out takes the struct's default, and so does the hide
    // when .colors stops after the pattern and its number, as for TRex. No row sets .tagPrefix,
    // which DinoSpeciesTable fills in. The values in .colors go by position, so swapping two
    // colours compiles without complaint.
    return {
        {.name = "Ankylosaurus", .plan = P::Quadruped, .length = 7.0f, .hipHeight = 1.55f,
         .torso = 0.3f, .torsoPitch = -3.0f, .torsoWidth = 0.12f, .torsoHeight = 0.085f,
         .neck = 0.06f, .neckPitch = 6.0f, .neckBones = 2, .neckGirth = 0.8f,
         .head = 0.09f, .headHeight = 0.5f, .headWidth = 0.55f, .headPitch = -8.0f, .snout = 0.6f,
         .tail = 0.42f, .tailGirth = 0.6f, .tailDroop = 2.0f, .legGirth = 0.19f, .carnivore = false,
         .armour = true, .beak = BeakKind::Hooked,
         .colors = {{0.45f, 0.39f, 0.27f}, {0.68f, 0.6f, 0.45f}, {0.3f, 0.26f, 0.18f}, {0.62f, 0.56f, 0.42f}, K::Spots, 2.5f, H::Pebbled},
         .walkSpeed = 1.6f, .runSpeed = 5.0f, .sound = S::Large},
        {.name = "Brachiosaurus", .plan = P::Quadruped, .length = 22.0f, .hipHeight = 4.8f,
         .torso = 0.24f, .torsoPitch = 18.0f, .torsoWidth = 0.068f, .torsoHeight = 0.09f,
         .neck = 0.36f, .neckPitch = 58.0f, .neckBones = 5, .neckGirth = 0.5f,
         .head = 0.04f, .headHeight = 0.5f, .headWidth = 0.42f, .headPitch = -20.0f, .snout = 0.5f,
         .tail = 0.3f, .tailGirth = 0.5f, .tailDroop = 14.0f, .legGirth = 0.2f, .carnivore = false, .eatsHigh = true,
         .crest = CrestKind::Helmet, .crestSize = 0.35f,
         .colors = {{0.47f, 0.5f, 0.43f}, {0.72f, 0.71f, 0.62f}, {0.36f, 0.39f, 0.33f}, {0.5f, 0.46f, 0.4f}, K::Spots, 0.5f, H::Wrinkled},
         .walkSpeed = 2.0f, .runSpeed = 4.5f, .sound = S::Large},
        {.name = "Compsognathus", .plan = P::Biped, .length = 1.1f, .hipHeight = 0.27f,
         .torso = 0.22f, .torsoWidth = 0.05f, .torsoHeight = 0.065f,
         .neck = 0.16f, .neckPitch = 35.0f, .neckGirth = 0.5f,
         .head = 0.1f, .headHeight = 0.38f, .headWidth = 0.3f, .headPitch = -10.0f, .snout = 0.35f,
         .tail = 0.46f, .tailGirth = 0.45f, .tailDroop = 4.0f, .legGirth = 0.15f, .arm = 0.12f,
         .colors = {{0.38f, 0.55f, 0.25f}, {0.82f, 0.8f, 0.55f}, {0.17f, 0.28f, 0.11f}, {0.3f, 0.25f, 0.2f}, K::Stripes, 9.0f},
         .walkSpeed = 1.6f, .runSpeed = 7.0f, .health = 50.0f, .sound = S::Small},
        {.name = "Dilophosaurus", .plan = P::Biped, .length = 6.0f, .hipHeight = 1.55f,
         .torso = 0.24f, .torsoWidth = 0.05f, .torsoHeight = 0.07f,
         .neck = 0.14f, .neckPitch = 30.0f, .neckGirth = 0.5f,
         .head = 0.1f, .headHeight = 0.36f, .headWidth = 0.26f, .headPitch = -8.0f, .snout = 0.4f,
         .tail = 0.44f, .tailGirth = 0.5f, .tailDroop = 5.0f, .legGirth = 0.14f, .arm = 0.11f,
         .crest = CrestKind::TwinBlades, .crestSize = 0.5f,
         .colors = {{0.55f, 0.55f, 0.3f}, {0.85f, 0.8f, 0.6f}, {0.24f, 0.27f, 0.14f}, {0.82f, 0.32f, 0.15f}, K::Spots, 2.0f},
         .walkSpeed = 2.4f, .runSpeed = 9.5f, .sound = S::Medium},
        {.name = "TRex", .plan = P::Biped, .length = 12.0f, .hipHeight = 3.3f,
         .torso = 0.26f, .torsoPitch = -4.0f, .torsoWidth = 0.075f, .torsoHeight = 0.092f,
         .neck = 0.08f, .neckPitch = 18.0f, .neckGirth = 0.62f,
         .head = 0.165f, .headHeight = 0.6f, .headWidth = 0.48f, .headPitch = -5.0f, .snout = 0.55f,
         .tail = 0.43f, .tailGirth = 0.55f, .tailDroop = 6.0f, .legGirth = 0.2f, .arm = 0.065f,
         .colors = {{0.5f, 0.4f, 0.28f}, {0.77f, 0.69f, 0.53f}, {0.27f, 0.2f, 0.14f}, {0.3f, 0.24f, 0.18f}, K::Stripes, 0.7f},
         .walkSpeed = 2.6f, .runSpeed = 9.0f, .sound = S::Large},
        {.name = "Raptor", .plan = P::Biped, .length = 4.0f, .hipHeight = 1.05f,
         .torso = 0.24f, .torsoWidth = 0.05f, .torsoHeight = 0.065f,
         .neck = 0.13f, .neckPitch = 35.0f, .neckGirth = 0.4f,
         .head = 0.11f, .headHeight = 0.36f, .headWidth = 0.28f, .headPitch = -10.0f, .snout = 0.4f,
         .tail = 0.46f, .tailGirth = 0.5f, .tailDroop = 2.0f, .legGirth = 0.15f, .arm = 0.15f,
         .sickleClaw = true,
         .colors = {{0.68f, 0.55f, 0.36f}, {0.86f, 0.79f, 0.63f}, {0.33f, 0.2f, 0.12f}, {0.25f, 0.2f, 0.16f}, K::Stripes, 2.2f},
         .walkSpeed = 3.0f, .runSpeed = 12.0f, .sound = S::Medium},
        {.name = "Parasaurolophus", .plan = P::Quadruped, .length = 9.0f, .hipHeight = 2.6f,
         .torso = 0.28f, .torsoPitch = -14.0f, .torsoWidth = 0.065f, .torsoHeight = 0.085f,
         .neck = 0.13f, .neckPitch = 40.0f, .neckGirth = 0.5f,
         .head = 0.09f, .headHeight = 0.4f, .headWidth = 0.3f, .headPitch = -12.0f, .snout = 0.45f,
         .tail = 0.4f, .tailGirth = 0.5f, .tailDroop = 4.0f, .legGirth = 0.15f, .carnivore = false,
         .crest = CrestKind::Tube, .crestSize = 1.5f, .beak = BeakKind::Duck,
         .colors = {{0.62f, 0.45f, 0.28f}, {0.86f, 0.76f, 0.6f}, {0.38f, 0.24f, 0.14f}, {0.78f, 0.3f, 0.18f}, K::Bands, 0.8f, H::Pebbled},
         .walkSpeed = 2.2f, .runSpeed = 8.0f, .sound = S::Medium},
        {.name = "Triceratops", .plan = P::Quadruped, .length = 8.5f, .hipHeight = 2.0f,
         .torso = 0.3f, .torsoPitch = -8.0f, .torsoWidth = 0.1f, .torsoHeight = 0.11f,
         .neck = 0.05f, .neckPitch = 5.0f, .neckBones = 2, .neckGirth = 0.7f,
         .head = 0.2f, .headHeight = 0.48f, .headWidth = 0.38f, .headPitch = -12.0f, .snout = 0.45f,
         .tail = 0.32f, .tailGirth = 0.5f, .tailDroop = 10.0f, .legGirth = 0.2f, .carnivore = false,
         .noseHorn = 0.18f, .browHorns = 0.55f, .frill = 0.44f, .beak = BeakKind::Hooked,
         .colors = {{0.46f, 0.45f, 0.35f}, {0.7f, 0.65f, 0.52f}, {0.34f, 0.32f, 0.24f}, {0.78f, 0.42f, 0.2f}, K::Bands, 1.2f, H::Pebbled},
         .walkSpeed = 1.8f, .runSpeed = 7.0f, .sound = S::Large},
        {.name = "Dimetrodon", .plan = P::Quadruped, .length = 3.2f, .hipHeight = 0.42f,
         .torso = 0.3f, .torsoWidth = 0.08f, .torsoHeight = 0.07f,
         .neck = 0.05f, .neckPitch = 8.0f, .neckBones = 2, .neckGirth = 0.75f,
         .head = 0.13f, .headHeight = 0.45f, .headWidth = 0.32f, .headPitch = -4.0f, .snout = 0.5f,
         .tail = 0.45f, .tailGirth = 0.5f, .tailDroop = 6.0f, .legGirth = 0.3f, .sprawl = true,
         .sail = 3.6f,
         .colors = {{0.52f, 0.33f, 0.22f}, {0.74f, 0.6f, 0.43f}, {0.3f, 0.19f, 0.14f}, {0.88f, 0.56f, 0.2f}, K::Spots, 4.0f},
         .walkSpeed = 1.5f, .runSpeed = 5.0f, .sound = S::Medium},
        {.name = "Oviraptor", .plan = P::Biped, .length = 2.0f, .hipHeight = 0.8f,
         .torso = 0.22f, .torsoWidth = 0.06f, .torsoHeight = 0.08f,
         .neck = 0.22f, .neckPitch = 40.0f, .neckGirth = 0.42f,
         .head = 0.1f, .headHeight = 0.75f, .headWidth = 0.42f, .headPitch = -10.0f, .snout = 0.35f,
         .tail = 0.4f, .tailGirth = 0.5f, .tailDroop = 2.0f, .legGirth = 0.15f, .arm = 0.16f, .carnivore = false,
         .crest = CrestKind::Helmet, .crestSize = 0.95f, .beak = BeakKind::Hooked,
         .colors = {{0.36f, 0.4f, 0.46f}, {0.78f, 0.76f, 0.7f}, {0.2f, 0.22f, 0.28f}, {0.92f, 0.46f, 0.15f}, K::Bands, 3.0f, H::Pebbled},
         .walkSpeed = 2.2f, .runSpeed = 10.0f, .sound = S::Small},
        {.name = "Spinosaurus", .plan = P::Biped, .length = 14.0f, .hipHeight = 3.1f,
         .torso = 0.26f, .torsoWidth = 0.055f, .torsoHeight = 0.075f,
         .neck = 0.1f, .neckPitch = 25.0f, .neckGirth = 0.55f,
         .head = 0.13f, .headHeight = 0.3f, .headWidth = 0.22f, .headPitch = -5.0f, .snout = 0.35f,
         .tail = 0.43f, .tailGirth = 0.5f, .tailDroop = 4.0f, .legGirth = 0.14f, .arm = 0.12f,
         .sail = 2.2f,
         .colors = {{0.36f, 0.43f, 0.41f}, {0.73f, 0.71f, 0.61f}, {0.22f, 0.27f, 0.26f}, {0.76f, 0.3f, 0.2f}, K::Stripes, 0.8f},
         .walkSpeed = 2.4f, .runSpeed = 8.5f, .sound = S::Large},
        {.name = "Stegosaurus", .plan = P::Quadruped, .length = 8.5f, .hipHeight = 2.4f,
         .torso = 0.3f, .torsoPitch = -18.0f, .torsoWidth = 0.075f, .torsoHeight = 0.1f,
         .neck = 0.09f, .neckPitch = 0.0f, .neckBones = 2, .neckGirth = 0.5f,
         .head = 0.07f, .headHeight = 0.4f, .headWidth = 0.3f, .headPitch = -15.0f, .snout = 0.45f,
         .tail = 0.4f, .tailGirth = 0.55f, .tailDroop = -6.0f, .legGirth = 0.17f, .carnivore = false,
         .plates = 13, .plateHeight = 1.35f, .tailSpikes = true, .beak = BeakKind::Hooked,
         .colors = {{0.42f, 0.46f, 0.36f}, {0.72f, 0.7f, 0.58f}, {0.29f, 0.33f, 0.24f}, {0.78f, 0.38f, 0.2f}, K::Bands, 1.0f, H::Pebbled},
         .walkSpeed = 1.8f, .runSpeed = 5.5f, .sound = S::Large},
        {.name = "Pteranodon", .plan = P::Flier, .length = 2.4f, .hipHeight = 0.0f,
         .torso = 0.2f, .torsoWidth = 0.07f, .torsoHeight = 0.08f,
         .neck = 0.14f, .neckPitch = 12.0f, .neckBones = 2, .neckGirth = 0.5f,
         .head = 0.3f, .headHeight = 0.2f, .headWidth = 0.14f, .headPitch = -4.0f, .snout = 0.08f,
         .tail = 0.08f, .tailGirth = 0.4f, .tailDroop = 0.0f, .legGirth = 0.08f, .arm = 6.5f, .carnivore = false,
         .crest = CrestKind::Sweep, .crestSize = 0.65f,
         .colors = {{0.78f, 0.76f, 0.7f}, {0.92f, 0.9f, 0.86f}, {0.5f, 0.36f, 0.27f}, {0.8f, 0.26f, 0.16f}, K::Plain, 1.0f, H::Leathery},
         .walkSpeed = 8.0f, .runSpeed = 13.0f, .health = 60.0f, .sound = S::Medium},
        {.name = "Allosaurus", .plan = P::Biped, .length = 9.5f, .hipHeight = 2.6f,
         .torso = 0.26f, .torsoWidth = 0.06f, .torsoHeight = 0.085f,
         .neck = 0.1f, .neckPitch = 28.0f, .neckGirth = 0.55f,
         .head = 0.11f, .headHeight = 0.42f, .headWidth = 0.3f, .headPitch = -6.0f, .snout = 0.5f,
         .tail = 0.45f, .tailGirth = 0.55f, .tailDroop = 5.0f, .legGirth = 0.14f, .arm = 0.1f,
         .browHorns = 0.1f,
         .colors = {{0.58f, 0.42f, 0.28f}, {0.82f, 0.72f, 0.56f}, {0.42f, 0.18f, 0.12f}, {0.72f, 0.26f, 0.15f}, K::Stripes, 1.0f},
         .walkSpeed = 2.6f, .runSpeed = 10.0f, .sound = S::Large},
    };
}
}  // namespace

// Built on the first call and kept until the program ends; the language makes concurrent first
// calls wait for the one that builds it. The vector is const and never grows, so references and
// pointers to its rows stay valid for as long as it lives. Callers share these rows and must not
// free them.
const std::vector<DinoSpecies>& DinoSpeciesTable() {
    // The lambda lets the rows be edited in a local vector before they become the const table.
    // Nothing called inside it may call DinoSpeciesTable or FindDinoSpecies, because entering a
    // static's initializer again while it runs is undefined behaviour.
    static const std::vector<DinoSpecies> table = [] {
        std::vector<DinoSpecies> kinds = MakeTable();
        // Taken by reference: with a copy, the prefix would be set on a temporary and lost.
        for (DinoSpecies& kind : kinds) {
            // The roster is searched by the row's .name, so a name spelled differently there is
            // not matched and the row falls back to its own name.
            const SpeciesName* named = FindSpeciesName(kind.name);
            // The prefix becomes the start of the hit parts' tags. Falling back to the name keeps
            // it from being empty: a TRex row without a roster entry would get "TRex", and from it
            // "TRex_Head", "TRex_Brain" and "TRex_Body". Fliers use a fixed tag for the body, but
            // their head and organs still take this prefix.
            kind.tagPrefix = named ? named->tagPrefix : kind.name;
        }
        return kinds;
    }();
    return table;
}

// Compares whole names, case included, so "TRex" is found and "trex" is not. The first match wins,
// which means a second row with the same name could never be reached. A plain scan is enough for a
// table of 14 rows, and it makes the lookup independent of their order. The first call may also
// build the table.
const DinoSpecies* FindDinoSpecies(std::string_view name) {
    // The loop variable must stay a reference, since its address is returned; the address of a
    // copy would dangle once the function ends.
    for (const DinoSpecies& s : DinoSpeciesTable())
        if (s.name == name) return &s;
    // An unknown or empty name ends here, so callers have to check for null before using the
    // result.
    return nullptr;
}

}  // namespace content
