/*
 * Draws a rifle from a gun definition and collects the points a rig needs. The Designer
 * constructor fixes the stations along the bore, such as receiver ends, grip, magazine and barrel
 * end, and the Shape functions read them while drawing into builders looked up by part name. Some
 * also write points such as the muzzle and the bolt pivot back into the design. Build turns the
 * builders into meshes relative to their pivots and hands the design over, and the hands are added
 * last. RifleDesignFor keeps each result for the life of the program.
 */
#include "assets/guns/rifle_design.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "assets/guns/rifle_designer.h"
#include "assets/guns/rifle_hands.h"
#include "engine/core/transform.h"

namespace content {

using Model = GunModelDef;

// [SECTION] helpers

glm::mat4 Rotate(glm::vec3 degrees) { return glm::mat4_cast(engine::EulerToQuat(degrees)); }

// Rings are {distance along the axis, radius}, with distance 0 at `a`; the quaternion turns the
// lathe's +Z onto `dir`. `dir` may have any length except zero, which cannot be normalised. The
// builder ends with the identity transform, not the one it had before, so a caller's own transform
// is lost.
void LatheAlong(PartBuilder& b, glm::vec3 a, glm::vec3 dir, std::span<const glm::vec2> rings, int segments, glm::vec4 color) {
    glm::quat q(glm::vec3(0, 0, 1), glm::normalize(dir));
    b.SetTransform(Translate(a) * glm::mat4_cast(q));
    b.Lathe(rings, segments, color);
    b.SetTransform(glm::mat4(1.0f));
}

void Rod(PartBuilder& b, glm::vec3 a, glm::vec3 c, float r, glm::vec4 color, int segments) {
    float len = glm::length(c - a);
    float cap = std::min(r * 0.7f, len * 0.3f);
    const glm::vec2 rings[] = {{0, 0}, {0, r * 0.7f}, {cap, r}, {len - cap, r}, {len, r * 0.7f}, {len, 0}};
    LatheAlong(b, a, c - a, rings, segments, color);
}

// A solid cylinder, not a hollow pipe: the profile starts and ends at radius 0, which closes both
// ends. The axis is parallel to the bore at height `y`, and the builder's transform is reset
// afterwards.
void Tube(PartBuilder& b, float z0, float z1, float r, glm::vec4 color, int segments, float y) {
    const glm::vec2 rings[] = {{z0, 0}, {z0, r}, {z1, r}, {z1, 0}};
    b.SetTransform(Translate({0, y, 0}));
    b.Lathe(rings, segments, color);
    b.SetTransform(glm::mat4(1.0f));
}

// Gives nullptr for a part this rifle doesn't have, for example "Rails" on a gun without them. The
// pointer refers into `parts`, so it lasts no longer than the design and breaks if the vector is
// changed.
const RifleDesign::Part* RifleDesign::Find(const std::string& name) const {
    for (const Part& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

// [SECTION] the designer

Designer::Designer(const GunDef& g, GunType type)
    : gun(g), model(g.model), sniper(type == GunType::Sniper), bullpup(g.model.stock == Model::Stock::Bullpup),
      looks_(RoleLooks(g.model)) {
    // A scale on lengths, not metres. At 1.0 a conventional sniper gets a forend ending at 0.17 +
    // 0.30 = 0.47 and a barrel ending at 0.17 + 0.50 = 0.67.
    const float barrel = model.barrel;
    const bool heavy = model.handguard == Model::Handguard::Heavy;
    if (sniper) {
        barrelRadius = heavy ? 0.015f : 0.013f;
        muzzleRadius = heavy ? 0.0125f : 0.0095f;
        receiverTop = model.action == Model::Action::Bolt ? 0.017f : 0.024f;
        if (bullpup) {
            receiverRear = -0.40f, receiverFront = 0.12f, gripZ = 0.075f, magZ = -0.13f;
            forendEnd = receiverFront + 0.22f * barrel;
        } else {
            receiverRear = -0.13f, receiverFront = 0.17f, gripZ = -0.035f, magZ = 0.05f;
            forendEnd = receiverFront + 0.30f * barrel;
        }
        barrelEnd = receiverFront + 0.50f * barrel;
        magTopY = -0.018f;
        design.rear = bullpup ? receiverRear - 0.012f : -0.50f;
    } else {
        barrelRadius = 0.0095f, muzzleRadius = 0.0085f;
        receiverTop = 0.03f;
        if (bullpup) {
            receiverRear = -0.36f, receiverFront = 0.10f, gripZ = 0.07f, magZ = -0.12f;
            forendEnd = receiverFront + 0.20f * barrel;
        } else {
            receiverRear = -0.12f, receiverFront = 0.15f, gripZ = -0.045f, magZ = 0.065f;
            forendEnd = receiverFront + 0.26f * barrel;
        }
        // Measured from the forend, unlike the sniper's barrel, which is measured from the
        // receiver. The fixed 0.03 leaves some barrel showing ahead of the forend even at a small
        // scale; at 1.0 a conventional rifle ends at 0.41 + 0.12 + 0.03 = 0.56.
        barrelEnd = forendEnd + 0.12f * barrel + 0.03f;
        magTopY = -0.03f;
        design.rear = bullpup ? receiverRear - 0.012f : (model.stock == Model::Stock::Skeleton ? -0.41f : -0.44f);
        handguardRadius = heavy ? 0.027f : 0.022f;
    }
    design.magazineWell = {0.0f, magTopY, magZ};
    design.boltAction = model.action == Model::Action::Bolt;
    const float hold = sniper && !bullpup ? 0.62f : 0.55f;
    // The hand sits at a fraction of the forend, so it follows the barrel scale: a conventional
    // sniper at scale 1.0 is held at 0.17 + 0.62 * 0.30 = 0.356.
    design.leftHand = {0.0f, 0.0f, receiverFront + hold * (forendEnd - receiverFront)};
    design.rightHand = {0.0f, -0.045f, gripZ - 0.02f};
    design.ejectionPort = {0.02f, 0.006f, bullpup ? magZ + 0.01f : (sniper ? 0.02f : 0.04f)};
}

PartRole Designer::PolymerRole() const {
    return model.finish == Model::Finish::Camo || model.finish == Model::Finish::Tan ? PartRole::Furniture : PartRole::Metal;
}

// Finds the named part or creates it. Role and pivot count only on the first call for a name;
// later calls get the existing builder whatever they pass. The builder lives on the heap behind
// its entry, so a reference stays good while further parts are added, which lets the Shape
// functions hold several at once.
PartBuilder& Designer::Part(const std::string& name, PartRole role, glm::vec3 pivot) {
    auto it = parts_.find(name);
    if (it == parts_.end()) {
        Entry e{role, pivot, std::make_unique<PartBuilder>(gun.name + "_" + name), static_cast<int>(parts_.size())};
        it = parts_.emplace(name, std::move(e)).first;
    }
    return *it->second.builder;
}

// Sorting by creation index makes the part list follow the order in which the parts were first
// asked for, not the order of the container that holds them.
RifleDesign Designer::Build() {
    std::vector<std::pair<int, std::string>> order;
    for (auto& [name, e] : parts_) order.emplace_back(e.order, name);
    std::sort(order.begin(), order.end());
    for (auto& [index, name] : order) {
        Entry& e = parts_.at(name);
        // Sheen belongs to the whole part and comes from its role, while colour is passed with
        // each shape. The accent-coloured knob on the Bolt part therefore still has the sheen of
        // metal.
        e.builder->Sheen(looks_[static_cast<size_t>(e.role)].sheen);
        engine::MeshPtr mesh = e.builder->Build();
        // Shapes are drawn in gun space, so the pivot is taken off here and comes back as the part
        // object's position. On a conventional bolt sniper the pivot is at z = -0.08, and a shroud
        // vertex at -0.165 is stored as -0.085.
        for (glm::vec3& v : mesh->vertices) v -= e.pivot;
        mesh->MarkModified();
        design.parts.push_back({name, e.role, mesh, e.pivot});
    }
    // A member is not moved by a plain return, so without std::move the design would be copied.
    // The Designer's own design is left moved-from: call Build once, as the last step.
    return std::move(design);
}

// [SECTION] receiver

void ShapeReceiver(Designer& d) {
    const glm::vec4 metal = d.Color(PartRole::Metal), dark = d.Color(PartRole::Rubber);
    PartBuilder& r = d.Part("Receiver", PartRole::Metal);
    // A bullpup's receiver starts just behind the magazine, at -0.21 on a sniper, and not at
    // receiverRear, which is -0.40 there.
    const float z0 = d.bullpup ? d.magZ - 0.08f : d.receiverRear, z1 = d.receiverFront;
    if (d.sniper && d.design.boltAction) {
        // A round bolt action on a flat bedding block.
        const glm::vec2 rings[] = {{z0, 0}, {z0, 0.014f}, {z0 + 0.006f, 0.017f}, {z1 - 0.004f, 0.017f}, {z1, 0.015f}, {z1, 0}};
        r.Lathe(rings, 14, metal);
        r.Box({0, -0.011f, (z0 + z1) * 0.5f}, {0.03f, 0.014f, z1 - z0 - 0.01f}, 0.003f, metal);
        // The base spans y 0.0155 to 0.0195. Its underside is sunk into the round action, whose
        // surface has already dropped to about 0.016 at the base's edges, so no gap shows.
        r.Box({0, 0.0175f, (z0 + z1) * 0.5f + 0.02f}, {0.012f, 0.004f, (z1 - z0) * 0.55f}, 0.001f, metal);  // scope base
    } else if (d.sniper) {
        // A flat-topped semi-automatic action.
        r.Box({0, 0.002f, (z0 + z1) * 0.5f}, {0.044f, 0.044f, z1 - z0}, 0.005f, metal);
    } else {
        // Upper and lower receiver of an assault rifle.
        r.Box({0, 0.013f, (z0 + z1) * 0.5f}, {0.04f, 0.034f, z1 - z0}, 0.004f, metal);
        const glm::vec2 lower[] = {{z0, -0.003f}, {z1, -0.003f}, {z1, -0.016f}, {d.magZ + 0.05f, -0.03f},
                                   {d.magZ - 0.05f, -0.033f}, {d.gripZ - 0.01f, -0.036f}, {z0, -0.024f}};
        if (!d.bullpup) r.Extrude(lower, 0.019f, 0.004f, metal);
        r.Box({0, d.magTopY - 0.01f, d.magZ}, {0.036f, 0.026f, 0.078f}, 0.003f, metal);  // magazine well
    }
    // Ejection port and trigger guard.
    PartBuilder& port = d.Part("Port", PartRole::Rubber);
    // The box spans x 0.017 to 0.023, so one size suits the three receivers: it starts at the
    // surface of the round action and stands 1 mm proud of the semi-automatic sniper's side and 3
    // mm proud of the assault rifle's.
    port.Box(d.design.ejectionPort, {0.006f, 0.012f, 0.055f}, 0.0f, dark);
    // A U-shaped guard round the trigger blade, just ahead of the grip.
    PartBuilder& trigger = d.Part("Trigger", PartRole::Metal);
    const float g = d.gripZ + 0.004f, yb = d.sniper ? -0.032f : -0.03f, deep = d.sniper ? 0.034f : 0.03f;
    // Points are {z, y}. The first six follow the outer edge from rear to front and the last six
    // come back along the inner edge, so the outline encloses a thin band open at the top.
    const glm::vec2 guard[] = {{g, yb},
                               {g + 0.004f, yb - deep + 0.008f},
                               {g + 0.016f, yb - deep},
                               {g + 0.058f, yb - deep},
                               {g + 0.07f, yb - deep + 0.014f},
                               {g + 0.074f, yb},
                               {g + 0.068f, yb},
                               {g + 0.064f, yb - deep + 0.016f},
                               {g + 0.056f, yb - deep + 0.005f},
                               {g + 0.019f, yb - deep + 0.005f},
                               {g + 0.01f, yb - deep + 0.01f},
                               {g + 0.006f, yb}};
    trigger.Extrude(guard, 0.0045f, 0.0012f, metal);
    std::vector<glm::vec2> blade;
    // Two arcs about one centre, the second swept backwards, so that the joined outline closes
    // into a crescent 5 mm thick without crossing itself.
    AppendArc(blade, {g + 0.05f, yb - 0.006f}, 0.022f, 180.0f, 235.0f, 4);
    AppendArc(blade, {g + 0.05f, yb - 0.006f}, 0.017f, 235.0f, 180.0f, 4);
    trigger.Extrude(blade, 0.003f, 0.0008f, metal);
}

// [SECTION] barrel and muzzle

void ShapeBarrel(Designer& d) {
    const glm::vec4 metal = d.Color(PartRole::Metal);
    PartBuilder& b = d.Part("Barrel", PartRole::Metal);
    // The barrel starts 1 cm inside the receiver so that no seam opens between them.
    const float z0 = d.receiverFront - 0.01f, z1 = d.barrelEnd, r0 = d.barrelRadius, r1 = d.muzzleRadius;
    // The radius is 60% of the way to the muzzle's at 0.12 along: a heavy sniper barrel goes from
    // 0.015 through 0.0135 to 0.0125. The rings run forward in order as long as the barrel is
    // longer than 0.124, so keep that in mind when changing scales.
    const glm::vec2 rings[] = {{z0, 0}, {z0, r0}, {z0 + 0.05f, r0}, {z0 + 0.12f, glm::mix(r0, r1, 0.6f)}, {z1 - 0.004f, r1}, {z1, r1 * 0.8f}, {z1, 0}};
    b.Lathe(rings, 12, metal);
    if (!d.sniper) {
        // Gas block with its tube back to the receiver.
        const float gz = d.forendEnd + 0.02f;
        b.Box({0, 0.004f, gz}, {0.024f, 0.03f, 0.026f}, 0.003f, metal);
        Tube(b, d.receiverFront, gz, 0.0055f, metal, 8, 0.018f);
    }
}

void ShapeMuzzle(Designer& d) {
    const glm::vec4 metal = d.Color(PartRole::Metal), accent = d.Color(PartRole::Accent), dark = d.Color(PartRole::Rubber);
    const float z = d.barrelEnd, r = d.muzzleRadius;
    PartBuilder& m = d.Part("MuzzleDevice", PartRole::Metal);
    float tip = z;
    // A suppressor takes the place of the model's muzzle device, whose setting is not looked at in
    // that case.
    if (d.model.suppressor) {
        const float len = d.sniper ? 0.17f : 0.14f, R = d.sniper ? 0.023f : 0.019f;
        const glm::vec2 can[] = {{z - 0.03f, 0}, {z - 0.03f, r + 0.002f}, {z - 0.012f, R}, {z + len, R}, {z + len + 0.006f, R * 0.7f}, {z + len + 0.006f, 0}};
        m.Lathe(can, 14, metal);
        PartBuilder& bands = d.Part("MuzzleBands", PartRole::Accent);
        // The bands are 1.5 mm larger in radius than the can, or they would be hidden in it. The
        // front one ends before the can starts to narrow: 0.153 + 0.012 = 0.165 of 0.17 on a
        // sniper.
        for (float t : {0.08f, 0.9f}) Tube(bands, z + len * t, z + len * t + 0.012f, R + 0.0015f, accent, 14);
        tip = z + len + 0.006f;
    } else {
        switch (d.model.muzzle) {
        case Model::Muzzle::Plain: {
            const glm::vec2 crown[] = {{z - 0.02f, 0}, {z - 0.02f, r + 0.0015f}, {z + 0.004f, r + 0.0015f}, {z + 0.006f, r}, {z + 0.006f, 0}};
            m.Lathe(crown, 12, metal);
            tip = z + 0.006f;
            break;
        }
        case Model::Muzzle::Brake: {
            const float len = d.sniper ? 0.075f : 0.055f, w = r * 3.6f, h = r * 2.6f;
            m.Box({0, 0, z + len * 0.5f}, {w, h, len}, 0.004f, metal);
            PartBuilder& ports = d.Part("MuzzlePorts", PartRole::Rubber);
            for (int i = 0; i < 3; ++i) {
                float pz = z + len * (0.22f + 0.28f * i);
                // Wider than the brake but lower, so the dark box shows as a slot 1 mm proud on
                // either side and stays hidden above and below.
                ports.Box({0, 0, pz}, {w + 0.002f, h * 0.62f, len * 0.14f}, 0.0f, dark);
            }
            tip = z + len;
            break;
        }
        case Model::Muzzle::FlashHider: {
            const float len = 0.055f;
            const glm::vec2 cone[] = {{z - 0.01f, 0}, {z - 0.01f, r + 0.002f}, {z + len, r + 0.0045f}, {z + len, r + 0.001f}, {z + len - 0.004f, 0}};
            m.Lathe(cone, 12, metal);
            PartBuilder& slots = d.Part("MuzzlePorts", PartRole::Rubber);
            for (int i = 0; i < 4; ++i) {
                // Each slot is drawn at the top of the cone and turned about the bore, to 45, 135,
                // 225 and 315 degrees.
                slots.SetTransform(Rotate({0, 0, 45.0f + 90.0f * i}));
                slots.Box({0, r + 0.0035f, z + len * 0.62f}, {0.003f, 0.003f, len * 0.7f}, 0.0f, dark);
            }
            slots.SetTransform(glm::mat4(1.0f));
            tip = z + len;
            break;
        }
        case Model::Muzzle::Compensator: {
            const float len = 0.05f;
            const glm::vec2 comp[] = {{z - 0.012f, 0}, {z - 0.012f, r + 0.004f}, {z + len * 0.7f, r + 0.005f}, {z + len, r + 0.002f}, {z + len, 0}};
            m.Lathe(comp, 12, accent);
            PartBuilder& ports = d.Part("MuzzlePorts", PartRole::Rubber);
            for (int i = 0; i < 3; ++i) ports.Box({0, r + 0.004f, z + 0.008f + i * 0.012f}, {0.008f, 0.003f, 0.005f}, 0.0f, dark);
            tip = z + len;
            break;
        }
        }
    }
    // Each device moved `tip` to its own front end, so the muzzle point, and the length() measured
    // from it, include the device.
    d.design.muzzle = {0.0f, 0.0f, tip};
}

// [SECTION] magazine

void ShapeMagazine(Designer& d) {
    const PartRole role = d.PolymerRole();
    const glm::vec4 c = d.Color(role), accent = d.Color(PartRole::Accent);
    // Magazine and plate share this pivot, so giving both objects the same movement keeps them
    // together.
    const glm::vec3 pivot = d.design.magazineWell;
    PartBuilder& m = d.Part("Magazine", role, pivot);
    PartBuilder& plate = d.Part("MagazinePlate", PartRole::Accent, pivot);
    const float top = pivot.y + 0.01f, z = pivot.z;
    switch (d.model.magazine) {
    case Model::Magazine::Box: {
        // A sniper's magazine deepens with its clip size up to 12 rounds: 5 rounds give 0.0525 and
        // 12 or more give 0.084. An assault box magazine has one depth.
        const float h = d.sniper ? 0.03f + 0.0045f * static_cast<float>(std::min(d.gun.figures.clip, 12)) : 0.125f;
        const float w = d.sniper ? 0.058f : 0.062f, lean = d.sniper ? 0.006f : 0.014f;
        const glm::vec2 outline[] = {{z - w * 0.5f, top}, {z + w * 0.5f, top}, {z + w * 0.5f + lean, top - h}, {z - w * 0.5f + lean, top - h}};
        m.Extrude(outline, d.sniper ? 0.016f : 0.012f, 0.003f, c);
        plate.Box({0, top - h - 0.004f, z + lean}, {d.sniper ? 0.034f : 0.028f, 0.008f, w + 0.008f}, 0.002f, accent);
        break;
    }
    case Model::Magazine::Curved: {
        // A banana magazine: a band bent forward about a centre ahead of it.
        const float R = 0.27f, half = 0.031f, sweep = 36.0f;
        // Angle 180 on the arc is the middle of the magazine's top. Sweeping on to 216 degrees
        // goes down and forward, ending about 0.159 below `top` and 0.052 ahead of `z`.
        const glm::vec2 centre(z + R, top);
        std::vector<glm::vec2> outline;
        AppendArc(outline, centre, R + half, 180.0f, 180.0f + sweep, 8);
        std::vector<glm::vec2> front;
        AppendArc(front, centre, R - half, 180.0f + sweep, 180.0f, 8);
        outline.insert(outline.end(), front.begin(), front.end());
        m.Extrude(outline, 0.013f, 0.003f, c);
        glm::vec2 bottom = centre + R * glm::vec2(std::cos(glm::radians(180.0f + sweep)), std::sin(glm::radians(180.0f + sweep)));
        // `bottom` is {z, y}, hence the swapped members. The plate is tilted about its own centre
        // first and moved after, which lays it square across the end of the band.
        plate.SetTransform(Translate({0, bottom.y, bottom.x}) * Rotate({-sweep, 0, 0}));
        plate.Box({0, -0.003f, 0}, {0.03f, 0.008f, 2 * half + 0.006f}, 0.002f, accent);
        plate.SetTransform(glm::mat4(1.0f));
        break;
    }
    case Model::Magazine::Drum: {
        m.Box({0, top - 0.03f, z}, {0.026f, 0.06f, 0.055f}, 0.003f, c);
        const float R = 0.06f, half = 0.034f;
        const glm::vec2 drum[] = {{-half, 0}, {-half, R * 0.9f}, {-half + 0.006f, R}, {half - 0.006f, R}, {half, R * 0.9f}, {half, 0}};
        // The drum is lathed along X, so its rings measure sideways from the middle. Its upper
        // edge is at top - 0.05 while the neck reaches top - 0.06, and that overlap joins them.
        LatheAlong(m, {0, top - 0.05f - R, z + 0.01f}, {1, 0, 0}, drum, 18, c);
        const glm::vec2 cap[] = {{half, 0}, {half, R * 0.32f}, {half + 0.005f, R * 0.28f}, {half + 0.005f, 0}};
        LatheAlong(plate, {0, top - 0.05f - R, z + 0.01f}, {1, 0, 0}, cap, 14, accent);
        break;
    }
    }
}

// [SECTION] bolt or charging handle

void ShapeAction(Designer& d) {
    const glm::vec4 metal = d.Color(PartRole::Metal), accent = d.Color(PartRole::Accent);
    if (d.design.boltAction) {
        const float z = d.bullpup ? d.magZ - 0.06f : d.receiverRear + 0.05f;
        // Set before the Part call, which takes the pivot only on creation. It lies on the bore
        // axis, so turning the part about Z swings the knob round the bore at a radius of about
        // 0.058.
        d.design.boltPivot = {0.0f, 0.0f, z};
        PartBuilder& b = d.Part("Bolt", PartRole::Metal, d.design.boltPivot);
        const float back = d.bullpup ? d.magZ - 0.085f : d.receiverRear - 0.035f;
        const glm::vec2 shroud[] = {{back, 0}, {back, 0.009f}, {back + 0.01f, 0.0115f}, {z + 0.01f, 0.0115f}, {z + 0.01f, 0}};
        b.Lathe(shroud, 10, metal);
        // The handle: a stem out to the right and down, with a round knob.
        glm::vec3 root(0.01f, 0.0f, z), knob(0.052f, -0.026f, z - 0.012f);
        Rod(b, root, knob, 0.0045f, metal, 8);
        b.SetTransform(Translate(knob));
        const glm::vec2 ball[] = {{-0.011f, 0}, {-0.009f, 0.007f}, {-0.003f, 0.0105f}, {0.003f, 0.0105f}, {0.009f, 0.007f}, {0.011f, 0}};
        b.Lathe(ball, 10, accent);
        b.SetTransform(glm::mat4(1.0f));
    } else if (!d.sniper && d.model.finish == Model::Finish::Wood) {
        // A side charging lever on the right, in the manner of wooden assault rifles.
        d.design.boltPivot = {0.0f, 0.0f, d.receiverFront - 0.06f};
        PartBuilder& b = d.Part("Bolt", PartRole::Metal, d.design.boltPivot);
        b.Box({0.021f, 0.016f, d.receiverFront - 0.07f}, {0.005f, 0.008f, 0.07f}, 0.0f, metal);
        Rod(b, {0.021f, 0.016f, d.receiverFront - 0.04f}, {0.036f, 0.02f, d.receiverFront - 0.04f}, 0.005f, accent, 8);
    } else {
        // A T-shaped charging handle at the back of the receiver top.
        const float z = (d.bullpup ? d.magZ - 0.08f : d.receiverRear) + 0.006f, y = d.receiverTop - 0.004f;
        d.design.boltPivot = {0.0f, 0.0f, z};
        PartBuilder& b = d.Part("Bolt", PartRole::Metal, d.design.boltPivot);
        b.Box({0, y, z + 0.02f}, {0.012f, 0.006f, 0.05f}, 0.001f, metal);
        b.Box({0, y, z - 0.004f}, {0.05f, 0.008f, 0.012f}, 0.002f, accent);
    }
}

// [SECTION] the whole rifle

RifleDesign DesignRifle(const GunDef& gun, GunType type) {
    // ShapeRails asks whether a "Handguard" part exists and reads the forend's measures, so it has
    // to follow the step that draws the forend. The call order also sets the order of the parts.
    Designer d(gun, type);
    ShapeReceiver(d);
    ShapeStock(d);
    ShapeForend(d);
    ShapeBarrel(d);
    ShapeMuzzle(d);
    ShapeMagazine(d);
    ShapeAction(d);
    ShapeOptic(d);
    ShapeRails(d);
    ShapeBipod(d);
    RifleDesign design = d.Build();
    // The hands work on the finished design, after Build has moved it out of the Designer.
    ShapeHands(design);
    return design;
}

const RifleDesign& RifleDesignFor(GunType type, int id) {
    static std::mutex lock;
    // A map keeps its elements in place as others are added, and nothing is erased here, so the
    // returned references stay valid.
    static std::map<std::pair<int, int>, RifleDesign> made;
    const GunDef& gun = Guns().Get(type, id);
    // Held while the design is made, so two threads asking for the same gun don't both build it.
    // The mutex is not recursive: nothing called from DesignRifle may call RifleDesignFor.
    std::lock_guard<std::mutex> hold(lock);
    // Keyed by the id of the gun that was found, not the id asked for, so requests that resolve to
    // the same gun share one design.
    auto key = std::make_pair(static_cast<int>(type), gun.id);
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, DesignRifle(gun, type)).first;
    return it->second;
}

}  // namespace content
