/*
 * Builds plants, stones, ice and bones as meshes coloured per vertex. Many builders seed a
 * SceneRandom of their own, draw sizes and angles from it, and assemble MeshBuilder primitives or
 * roughened spheres, joined with Append where parts are built separately. Where a builder takes
 * both a seed and a detail level, its draws run in the same order at each level, so the versions
 * of one seed agree in size and layout; a draw made at one level only would shift those after it.
 * Meshes whose arrays are written directly are marked modified before they are returned.
 */
#include "assets/world/scenery_meshes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "assets/world/scene_noise.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_simplify.h"

namespace content {
namespace {

using engine::MeshBuilder;
using engine::MeshPtr;

// Scale acts first, then the rotation, then the move: `scale` runs along the part's own axes, and
// `at` is neither turned nor scaled. Callers give the angles in degrees.
glm::mat4 Pose(glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(engine::EulerToQuat(euler)) * glm::scale(glm::mat4(1.0f), scale);
}

// Appends `part` to `out` (both built meshes with normals and colours).
void Append(engine::Mesh& out, const engine::Mesh& part) {
    // Must be read before the vertices go in. The part's indices count from its own first vertex,
    // so with 40 vertices already in `out`, its index 2 becomes 42.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), part.vertices.begin(), part.vertices.end());
    out.normals.insert(out.normals.end(), part.normals.begin(), part.normals.end());
    out.colors.insert(out.colors.end(), part.colors.begin(), part.colors.end());
    out.uv.insert(out.uv.end(), part.uv.begin(), part.uv.end());
    for (std::uint32_t i : part.indices) out.indices.push_back(base + i);
}

// Append and the colour loops change the arrays without marking the mesh, so a builder that uses
// them ends here.
MeshPtr Finish(MeshPtr mesh) {
    mesh->MarkModified();
    return mesh;
}

// Alpha is kept. Factors above 1 lighten and nothing is clamped: a channel of 0.95 at 1.1 becomes
// 1.045.
glm::vec4 Shade(glm::vec4 c, float f) { return glm::vec4(glm::vec3(c) * f, c.a); }

// A lump of a crown, a boulder or a drift: a sphere of few faces, roughened.
MeshPtr Lump(const char* name, glm::mat4 pose, glm::vec4 color, float rough, std::uint32_t seed, int segments = 8, int rings = 6) {
    // The pose is in the vertices before they are roughened. So `rough` is a distance in the
    // prop's units, not scaled by the pose, and lumps at different places get different bumps even
    // from one seed.
    MeshPtr m = MeshBuilder(name).SetTransform(pose).Sphere({0, 0, 0}, 1.0f, color, segments, rings).Build();
    Roughen(*m, rough, 1.3f, seed);
    return m;
}

}  // namespace

// Pushes each vertex along its normal by up to `amount`, in or out, so the mesh needs a normal for
// every vertex beforehand. The noise is read at the vertex's old position: vertices sharing a
// position and a normal move together and open no crack between them.
void Roughen(engine::Mesh& mesh, float amount, float frequency, std::uint32_t seed) {
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3 p = mesh.vertices[i];
        // ValueNoise has only two coordinates, so the height is mixed into both; without it, all
        // points on a vertical line would get the same push.
        const float n = ValueNoise(p.x * frequency + p.y * 0.7f * frequency, p.z * frequency - p.y * 0.4f * frequency, seed);
        mesh.vertices[i] += mesh.normals[i] * (amount * n);
    }
    // The old normals belong to the smooth shape, so they are computed again once every vertex has
    // moved.
    mesh.RecalculateNormals();
    mesh.MarkModified();
}

// [SECTION] forest

namespace {
// One open three-sided tier without its underside or the trunk: three faces with the pine's
// outline and height, for pines a few pixels tall (two of them face the eye). `top` is the
// colour at the crown.
MeshPtr DistantPine(const char* name, glm::vec4 needles, glm::vec4 top) {
    // Starts at 0.9 and ends at 0.9 + 6.2 = 7.1, the same tip as the top tier of PineMesh (4.5 +
    // 2.6), with the radius of the lowest tier.
    MeshPtr pine = MeshBuilder(name).Cone({0, 0.9f, 0}, 2.0f, 6.2f, needles, 3, false).Build();
    for (size_t v = 0; v < pine->vertices.size(); ++v)
        if (pine->vertices[v].y > 4.0f) pine->colors[v] = top;
    return Finish(pine);
}
}  // namespace

MeshPtr PineMesh(SceneryDetail detail) {
    if (detail == SceneryDetail::Distant) return DistantPine("Pine", {0.16f, 0.36f, 0.20f, 1.0f}, {0.20f, 0.42f, 0.23f, 1.0f});
    const int sides = detail == SceneryDetail::Near ? 9 : 5;
    const glm::vec4 bark(0.36f, 0.25f, 0.16f, 1.0f), needles(0.16f, 0.36f, 0.20f, 1.0f), tips(0.22f, 0.44f, 0.24f, 1.0f);
    // The parts overlap so that no gap shows: the trunk ends at 2.2 inside the first tier, which
    // spans 1.4 to 4.6, the second spans 3.0 to 5.8 and the third 4.5 to 7.1.
    return MeshBuilder("Pine")
        .Cylinder({0, 0, 0}, 0.22f, 2.2f, bark, sides - 1)
        .Cone({0, 1.4f, 0}, 2.0f, 3.2f, needles, sides)
        .Cone({0, 3.0f, 0}, 1.55f, 2.8f, glm::mix(needles, tips, 0.5f), sides)
        .Cone({0, 4.5f, 0}, 1.05f, 2.6f, tips, sides)
        .Build();
}

MeshPtr SnowyPineMesh(SceneryDetail detail) {
    if (detail == SceneryDetail::Distant) {
        // Both colours are the plain needles, because the loop below whitens the tip itself: its
        // red becomes 0.4 * 0.12 + 0.6 * 0.92 = 0.6.
        MeshPtr pine = DistantPine("SnowyPine", {0.12f, 0.27f, 0.20f, 1.0f}, {0.12f, 0.27f, 0.20f, 1.0f});
        for (size_t v = 0; v < pine->vertices.size(); ++v)  // white toward each tier's top, as the far version
            pine->colors[v] = glm::mix(pine->colors[v], glm::vec4(0.92f, 0.95f, 1.0f, 1.0f), pine->vertices[v].y > 4.0f ? 0.6f : 0.0f);
        return Finish(pine);
    }
    const bool near = detail == SceneryDetail::Near;
    const int sides = near ? 9 : 5;
    const glm::vec4 bark(0.30f, 0.22f, 0.16f, 1.0f), needles(0.12f, 0.27f, 0.20f, 1.0f), snow(0.92f, 0.95f, 1.0f, 1.0f);
    MeshPtr pine = MeshBuilder("SnowyPine").Cylinder({0, 0, 0}, 0.22f, 2.2f, bark, sides - 1).Build();
    // The same tiers as in PineMesh, and the outline DistantPine stands in for: a change to one
    // set needs the others changed too, or the tree jumps when its version switches.
    const float base[3] = {1.4f, 3.0f, 4.5f}, radius[3] = {2.0f, 1.55f, 1.05f}, height[3] = {3.2f, 2.8f, 2.6f};
    for (int i = 0; i < 3; ++i) {
        MeshPtr tier = MeshBuilder("Tier").Cone({0, base[i], 0}, radius[i], height[i], needles, sides).Build();
        // For the lowest tier the near cap starts at 1.4 + 3.2 * 0.42 = 2.74, where the tier has
        // narrowed to a radius of 1.16; the cap's 1.24 leaves it 0.08 outside. The far blend is
        // clamped to 0 at the tier's foot (-0.2) and to 1 at its tip (1.4), and the faces fade
        // between.
        if (near) {
            // The cap sits on the upper part of the tier, a little proud of its faces.
            Append(*tier, *MeshBuilder("Cap").Cone({0, base[i] + height[i] * 0.42f, 0}, radius[i] * 0.62f, height[i] * 0.6f, snow, sides).Build());
        } else {
            // Far away the cap is a blend of each face toward white at its top: half the vertices.
            for (size_t v = 0; v < tier->vertices.size(); ++v)
                tier->colors[v] = glm::mix(needles, snow, std::clamp((tier->vertices[v].y - base[i]) / height[i] * 1.6f - 0.2f, 0.0f, 1.0f));
        }
        Append(*pine, *tier);
    }
    return Finish(pine);
}

MeshPtr BroadleafTreeMesh(std::uint32_t seed, SceneryDetail detail) {
    const bool near = detail == SceneryDetail::Near;
    SceneRandom r{seed * 7919u + 17u};
    const glm::vec4 bark(0.33f, 0.24f, 0.17f, 1.0f);
    const glm::vec4 leaves = glm::mix(glm::vec4(0.20f, 0.40f, 0.15f, 1), glm::vec4(0.36f, 0.50f, 0.18f, 1), r.Next());
    const float trunk = r.Range(2.6f, 3.6f);
    // The distant version: the trunk as a three-sided spike into one ball standing in for the crown.
    const bool distant = detail == SceneryDetail::Distant;
    // The plain trunk ends at trunk + 0.8, below the crown's centre; the distant spike runs on to
    // trunk + 2, up into the ball. Both branches start on the trunk, at 0.7 and 0.8 of its drawn
    // height.
    MeshPtr tree = distant ? MeshBuilder("Broadleaf").Cone({0, 0, 0}, 0.3f, trunk + 2.0f, bark, 3, false).Build()
                           : MeshBuilder("Broadleaf")
                                 .Cylinder({0, 0, 0}, 0.32f, trunk + 0.8f, bark, near ? 8 : 5)
                                 .SetTransform(Pose({0, trunk * 0.7f, 0}, {0, 0, -35}))
                                 .Cylinder({0, 0, 0}, 0.14f, 1.8f, bark, near ? 6 : 3)
                                 .SetTransform(Pose({0, trunk * 0.8f, 0}, {30, 40, 30}))
                                 .Cylinder({0, 0, 0}, 0.12f, 1.6f, bark, near ? 6 : 3)
                                 .Build();
    auto crown = std::make_shared<engine::Mesh>("Crown");
    const int lumps = 5;
    for (int i = 0; i < lumps; ++i) {
        // Each lump has a sector of 72 degrees and is shifted by at most 36 within it, so the
        // crown stays filled all round.
        const float a = glm::two_pi<float>() * (i + r.Next() * 0.5f) / lumps;
        // The first lump sits on the axis and one unit higher, forming the top. It makes no draw
        // for its distance, at any detail level.
        const float d = i == 0 ? 0.0f : r.Range(1.0f, 1.6f);
        const glm::vec3 at(std::cos(a) * d, trunk + 1.4f + r.Range(-0.3f, 0.9f) + (i == 0 ? 1.0f : 0.0f), std::sin(a) * d);
        const float s = r.Range(1.5f, 2.1f);
        Append(*crown, *Lump("Crown", Pose(at, {0, r.Range(0, 360), 0}, {s, s * 0.85f, s}), Shade(leaves, r.Range(0.85f, 1.12f)), 0.35f,
                             seed + i, near ? 8 : 5, near ? 6 : 4));
    }
    Append(*tree, distant ? *engine::HullStandIn(*Finish(crown), 4, 2) : *crown);
    return Finish(tree);
}

MeshPtr BushMesh(std::uint32_t seed, glm::vec4 leaves, SceneryDetail detail) {
    const bool near = detail == SceneryDetail::Near;
    SceneRandom r{seed * 104729u + 3u};
    auto bush = std::make_shared<engine::Mesh>("Bush");
    for (int i = 0; i < 3; ++i) {
        // Centres lie at 0.45 while the lumps reach 0.525 to 0.75 down before roughening, so their
        // undersides sink into the ground.
        const glm::vec3 at(r.Range(-0.6f, 0.6f), 0.45f, r.Range(-0.6f, 0.6f));
        const float s = r.Range(0.7f, 1.0f);
        Append(*bush, *Lump("Bush", Pose(at, {0, r.Range(0, 360), 0}, {s, s * 0.75f, s}), Shade(leaves, r.Range(0.85f, 1.1f)), 0.22f,
                            seed + i, near ? 7 : 5, near ? 5 : 3));
    }
    return Finish(bush);
}

MeshPtr GrassTuftMesh(glm::vec4 blades) {
    // Seven blades, each one flat triangle leaning out from the middle; draw with a two-sided
    // material.
    auto tuft = std::make_shared<engine::Mesh>("GrassTuft");
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 51.4 degrees make 359.8, a full turn. Lean repeats every three blades and
        // height every four, so no two blades of the seven are alike in both.
        const float a = glm::radians(i * 51.4f), lean = 0.12f + 0.06f * static_cast<float>(i % 3);
        const float h = 0.42f + 0.08f * static_cast<float>(i % 4), w = 0.06f;
        // `side` is `out` turned a quarter turn on the ground, so each blade is broad across the
        // direction it leans in.
        const glm::vec3 out(std::cos(a), 0.0f, std::sin(a)), side(-out.z, 0.0f, out.x);
        const glm::vec3 root = out * 0.1f;
        const auto base = static_cast<std::uint32_t>(tuft->vertices.size());
        tuft->vertices.insert(tuft->vertices.end(), {root - side * w, root + out * lean + glm::vec3(0, h, 0), root + side * w});
        // Points mostly upward instead of square to the blade, and all three corners share it, so
        // a blade is lit evenly and much like the ground around it.
        const glm::vec3 n = glm::normalize(out * 0.4f + glm::vec3(0, 1, 0));
        tuft->normals.insert(tuft->normals.end(), {n, n, n});
        const glm::vec4 c = Shade(blades, 0.85f + 0.05f * static_cast<float>(i % 4));
        // Roots darker, tip lighter: the blend along the blade gives it depth without a texture.
        tuft->colors.insert(tuft->colors.end(), {Shade(c, 0.8f), Shade(c, 1.15f), Shade(c, 0.8f)});
        tuft->indices.insert(tuft->indices.end(), {base, base + 1, base + 2});
    }
    return Finish(tuft);
}

MeshPtr FlowerPatchMesh(std::uint32_t seed) {
    SceneRandom r{seed * 31u + 5u};
    const glm::vec4 stem(0.25f, 0.45f, 0.18f, 1.0f);
    const glm::vec4 petals[4] = {{0.95f, 0.85f, 0.25f, 1}, {0.92f, 0.92f, 0.95f, 1}, {0.75f, 0.42f, 0.85f, 1}, {0.95f, 0.45f, 0.30f, 1}};
    // Next stays below 1, so the truncated product is 0 to 3 and never leaves the array. One
    // colour serves the whole patch.
    const glm::vec4 petal = petals[static_cast<int>(r.Next() * 3.99f)];
    // Each stem is one flat blade (the detail material is two-sided) under a head of eight faces.
    MeshBuilder heads("Flowers");
    // Kept aside because the stems are written straight into the mesh, which exists only after the
    // heads are built.
    std::vector<glm::vec4> stems;  // x, z, height
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 at(r.Range(-0.6f, 0.6f), 0.0f, r.Range(-0.6f, 0.6f));
        const float h = r.Range(0.3f, 0.5f);
        heads.Sphere(at + glm::vec3(0, h, 0), 0.07f, petal, 4, 2);
        stems.emplace_back(at.x, at.z, h, 0.0f);
    }
    MeshPtr patch = heads.Build();
    // s.y holds the z position and s.z the height, so the tip {s.x, s.z, s.y} ends at the centre
    // of its flower head.
    for (const glm::vec4& s : stems) {
        const auto base = static_cast<std::uint32_t>(patch->vertices.size());
        patch->vertices.insert(patch->vertices.end(), {{s.x - 0.025f, 0.0f, s.y}, {s.x, s.z, s.y}, {s.x + 0.025f, 0.0f, s.y}});
        patch->normals.insert(patch->normals.end(), 3, glm::vec3(0.0f, 1.0f, 0.0f));  // lit as the ground under it
        patch->colors.insert(patch->colors.end(), 3, stem);
        // Zeros, added so that the uv array grows by three along with the others.
        patch->uv.insert(patch->uv.end(), 3, glm::vec2(0.0f));
        patch->indices.insert(patch->indices.end(), {base, base + 1, base + 2});
    }
    return Finish(patch);
}

MeshPtr FernMesh(glm::vec4 fronds) {
    MeshBuilder b("Fern");
    for (int i = 0; i < 6; ++i) {
        // Read from the right: the cone is flattened to a thin blade, leaned by 58 degrees, then
        // turned to its place in the ring and raised. Scaling after the lean would skew the frond
        // instead of thinning it.
        b.SetTransform(Pose({0, 0.05f, 0}, {0, i * 60.0f + 15.0f, 0}) * Pose({0, 0, 0}, {58, 0, 0}, {0.35f, 1.0f, 0.08f}));
        b.Cone({0, 0, 0}, 1.0f, 1.1f, Shade(fronds, 0.9f + 0.04f * static_cast<float>(i % 3)), 4);
    }
    return b.Build();
}

MeshPtr LogMesh() {
    const glm::vec4 bark(0.35f, 0.26f, 0.18f, 1.0f), wood(0.68f, 0.55f, 0.38f, 1.0f), moss(0.30f, 0.42f, 0.18f, 1.0f);
    // Cylinders grow along +Y, and -90 about z lays them along +X, here from -2 to 2; a centre
    // height equal to the radius rests the log on the ground. The wood core is thinner but 0.02
    // longer at both ends, so it shows as the cut faces. The moss tops out at 0.74, just above the
    // bark's 0.68, and the branch stub starts inside the log.
    return MeshBuilder("Log")
        .SetTransform(Pose({-2.0f, 0.34f, 0}, {0, 0, -90}))
        .Cylinder({0, 0, 0}, 0.34f, 4.0f, bark, 9)
        .SetTransform(Pose({-2.02f, 0.34f, 0}, {0, 0, -90}))
        .Cylinder({0, 0, 0}, 0.27f, 4.04f, wood, 9)
        .SetTransform(Pose({0.4f, 0.58f, 0}, {0, 0, 0}, {1.1f, 0.16f, 0.28f}))
        .Sphere({0, 0, 0}, 1.0f, moss, 7, 4)
        .SetTransform(Pose({1.2f, 0.34f, 0}, {0, 0, -20}))
        .Cylinder({0, 0.2f, 0}, 0.08f, 0.7f, bark, 5)
        .Build();
}

MeshPtr StumpMesh() {
    const glm::vec4 bark(0.34f, 0.25f, 0.17f, 1.0f), wood(0.70f, 0.57f, 0.40f, 1.0f);
    // The bark reaches 0.2 below the ground and up to 0.65; the wood disc ends at 0.66, so the cut
    // face lies just above the bark and the two do not flicker. The root starts inside the bark,
    // at 0.3 of its 0.45 radius.
    return MeshBuilder("Stump")
        .Cylinder({0, -0.2f, 0}, 0.45f, 0.85f, bark, 9)
        .Cylinder({0, 0.6f, 0}, 0.38f, 0.06f, wood, 9)
        .SetTransform(Pose({0.3f, 0.0f, 0}, {0, 0, -70}))
        .Cylinder({0, 0, 0}, 0.12f, 0.7f, bark, 5)
        .Build();
}

// [SECTION] stone

MeshPtr RockMesh(std::uint32_t seed, glm::vec4 color, float snow, SceneryDetail detail) {
    SceneRandom r{seed * 2654435761u + 1u};
    const bool near = detail == SceneryDetail::Near;
    // Centred at 0.35 with a half height of 0.85, so roughly the lowest 0.5 is buried. The colour
    // given here is replaced below by shades from 0.78 at the ground to 1.08 at height 1 and
    // above.
    MeshPtr rock = Lump("Rock", Pose({0, 0.35f, 0}, {r.Range(-8, 8), r.Range(0, 360), 0}, {1.0f, 0.85f, 0.9f}), color, 0.3f, seed,
                        near ? 9 : 6, near ? 6 : 4);
    // Darker underside, lighter weathered top.
    for (size_t i = 0; i < rock->vertices.size(); ++i)
        rock->colors[i] = Shade(color, 0.78f + 0.3f * glm::clamp(rock->vertices[i].y, 0.0f, 1.0f));
    // Comes after the shading, which would otherwise paint over the white. Both tests must hold:
    // the normal within about 57 degrees of straight up, and a height above 0.5, so low ledges
    // stay bare.
    if (snow > 0.0f) {
        const glm::vec4 white(0.93f, 0.95f, 1.0f, 1.0f);
        for (size_t i = 0; i < rock->vertices.size(); ++i)
            if (rock->normals[i].y > 0.55f && rock->vertices[i].y > 0.5f) {
                rock->vertices[i] += rock->normals[i] * snow;
                rock->colors[i] = white;
            }
        // Only after the loop, since the loop picks its vertices by the normals of the bare rock.
        rock->RecalculateNormals();
    }
    return Finish(rock);
}

// [SECTION] desert

MeshPtr SaguaroMesh(std::uint32_t seed, SceneryDetail detail) {
    SceneRandom r{seed * 977u + 11u};
    const glm::vec4 green(0.33f, 0.47f, 0.25f, 1.0f), dark(0.26f, 0.38f, 0.21f, 1.0f);
    const float h = r.Range(4.0f, 6.0f);
    // Distant: trunk and arms as open three-sided spikes, a line of a pixel or two.
    const bool distant = detail == SceneryDetail::Distant;
    const int sides = detail == SceneryDetail::Near ? 10 : 5, armSides = detail == SceneryDetail::Near ? 8 : 4;
    MeshBuilder b("Saguaro");
    // The spike is longer by the radius to make up for the rounded end it lacks: a trunk of 5 with
    // its ball reaches 5.38, and so does the spike.
    auto limb = [&](glm::vec3 base, float radius, float length, glm::vec4 color, int segments) {
        if (distant) b.Cone(base, radius * 1.2f, length + radius, color, 3, false);
        else b.Cylinder(base, radius, length, color, segments);
    };
    limb({0, 0, 0}, 0.38f, h, green, sides);
    if (!distant) b.Sphere({0, h, 0}, 0.38f, green, sides, sides / 2);
    // Next is below 1, so this gives one arm or two.
    const int arms = 1 + static_cast<int>(r.Next() * 2.0f);
    for (int i = 0; i < arms; ++i) {
        // The first arm goes toward +X, the second toward -X. As h is at least 4, the upper bound
        // h - 1.8 is at least 2.2 and the range is never reversed.
        const float side = i == 0 ? 1.0f : -1.0f, at = r.Range(1.6f, h - 1.8f), up = r.Range(1.2f, 2.0f);
        const float yaw = r.Range(-30, 30);
        // Lays the limb out sideways from the trunk; the yaw is applied last, so it swings the
        // finished arm round the trunk.
        b.SetTransform(Pose({0, at, 0}, {0, yaw, 0}) * Pose({0, 0, 0}, {0, 0, -90 * side}));
        limb({0, 0, 0}, 0.26f, 1.0f, dark, armSides);
        b.SetTransform(Pose({0, at, 0}, {0, yaw, 0}));
        // Rises from the far end of the sideways limb, which is 1 long, under the same yaw so that
        // the two stay joined.
        limb({side * 1.0f, -0.05f, 0}, 0.26f, up, dark, armSides);
        // The balls below use no random draws, so skipping them leaves the next arm unchanged.
        if (distant) continue;
        b.Sphere({side * 1.0f, up - 0.05f, 0}, 0.26f, dark, armSides, armSides / 2);
        // Slightly thicker than the limbs' 0.26, so it covers the corner where they meet.
        b.Sphere({side * 1.0f, 0.0f, 0}, 0.27f, dark, armSides, armSides / 2);
    }
    return b.Build();
}

MeshPtr BarrelCactusMesh(SceneryDetail detail) {
    // A squat barrel of vertical ribs (lighter crests, dark grooves) with pale spines along the
    // crests and a ring of flowers on its crown; far away half the ribs and neither.
    const bool near = detail == SceneryDetail::Near;
    const glm::vec4 green(0.34f, 0.50f, 0.27f, 1.0f), groove(0.18f, 0.30f, 0.16f, 1.0f), spine(0.93f, 0.86f, 0.62f, 1.0f),
        bloom(0.95f, 0.72f, 0.2f, 1.0f);
    // Two columns to a rib, the even ones its crest and the odd ones its groove, which is why
    // kAround must stay even.
    const int kRibs = near ? 10 : 6, kAround = kRibs * 2, kRows = near ? 6 : 3;
    auto m = std::make_shared<engine::Mesh>("BarrelCactus");
    // The angle runs from 0.08 to 0.92 of pi, so the barrel keeps a radius of about 0.27 at both
    // ends and swells to 0.52 halfway up. The max keeps the square root from a negative argument.
    auto radiusAt = [](float t) { return 0.5f * std::sqrt(std::max(0.0f, std::sin(glm::pi<float>() * (0.08f + 0.84f * t)))) + 0.02f; };
    for (int row = 0; row <= kRows; ++row) {
        const float t = static_cast<float>(row) / kRows, y = 0.92f * t, r = radiusAt(t);
        for (int k = 0; k < kAround; ++k) {
            const float a = glm::two_pi<float>() * static_cast<float>(k) / kAround;
            const bool crest = k % 2 == 0;
            const float rr = r * (crest ? 1.0f : 0.86f);
            glm::vec3 p(rr * std::cos(a), y, rr * std::sin(a));
            m->vertices.push_back(p);
            m->colors.push_back(crest ? green : groove);
        }
    }
    // The index of the single middle vertex that closes the crown, right after the (kRows + 1) *
    // kAround ring vertices: 140 in the near version.
    const auto top = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.push_back({0.0f, 0.95f, 0.0f});
    m->colors.push_back(groove);
    // Callers may pass corners in either order: a triangle facing inward is turned by swapping two
    // of them. Outward is measured from the axis with 0.2 added upward, which settles it for the
    // nearly level crown faces.
    auto face = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 &pa = m->vertices[a], &pb = m->vertices[b], &pc = m->vertices[c];
        const glm::vec3 mid = (pa + pb + pc) / 3.0f;
        if (glm::dot(glm::cross(pb - pa, pc - pa), mid - glm::vec3(0, mid.y - 0.2f, 0)) < 0.0f) std::swap(b, c);
        m->indices.insert(m->indices.end(), {a, b, c});
    };
    // The column wraps, so the last one joins the first without doubled vertices: with 20 columns,
    // k = 20 is column 0.
    auto at = [kAround](int row, int k) { return static_cast<std::uint32_t>(row * kAround + (k % kAround)); };
    for (int row = 0; row < kRows; ++row)
        for (int k = 0; k < kAround; ++k) {
            face(at(row, k), at(row + 1, k), at(row, k + 1));
            face(at(row, k + 1), at(row + 1, k), at(row + 1, k + 1));
        }
    // A fan closes the crown; the bottom ring gets no faces, so the underside stays open.
    for (int k = 0; k < kAround; ++k) face(at(kRows, k), at(kRows, k + 1), top);
    // Fills the normals, which were not written with the vertices. It must come before the spines
    // are added, because they bring normals of their own that have to land at matching indices.
    m->RecalculateNormals();
    if (!near) {
        m->MarkModified();
        return m;
    }
    // Spines along each crest and flowers round the crown, appended as solids.
    MeshBuilder extra("BarrelCactusSpines");
    for (int rib = 0; rib < kRibs; ++rib) {
        const float a = glm::two_pi<float>() * static_cast<float>(rib) / kRibs;
        const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        for (float t : {0.55f}) {
            const glm::vec3 base = out * radiusAt(t) + glm::vec3(0, 0.92f * t, 0);
            // Turns the cone's +Y axis to point outward and half as much upward, then moves its
            // foot onto the crest.
            extra.SetTransform(glm::translate(glm::mat4(1.0f), base) * glm::mat4_cast(glm::quat(glm::vec3(0, 1, 0), glm::normalize(out + glm::vec3(0, 0.5f, 0)))));
            extra.Cone({0, 0, 0}, 0.018f, 0.09f, spine, 3);
        }
    }
    // A transform stays in force for later parts, so without this reset the flowers would follow
    // the last spine.
    extra.SetTransform(glm::mat4(1.0f));
    for (int i = 0; i < 3; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 3.0f + 0.4f;
        extra.Sphere({0.14f * std::cos(a), 0.93f, 0.14f * std::sin(a)}, 0.06f, bloom, 4, 2);
    }
    MeshPtr parts = extra.Build();
    // Read before the insert, as in Append. No uv is copied: the barrel's own vertices have none,
    // so the entries would not line up.
    const auto offset = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.insert(m->vertices.end(), parts->vertices.begin(), parts->vertices.end());
    m->normals.insert(m->normals.end(), parts->normals.begin(), parts->normals.end());
    m->colors.insert(m->colors.end(), parts->colors.begin(), parts->colors.end());
    for (std::uint32_t i : parts->indices) m->indices.push_back(offset + i);
    m->MarkModified();
    return m;
}

MeshPtr DeadShrubMesh(std::uint32_t seed) {
    SceneRandom r{seed * 613u + 7u};
    const glm::vec4 twig(0.52f, 0.42f, 0.30f, 1.0f);
    MeshBuilder b("DeadShrub");
    for (int i = 0; i < 9; ++i) {
        // All twigs start from the same point and differ in lean, heading, length and shade.
        b.SetTransform(Pose({0, 0, 0}, {r.Range(20, 65), r.Range(0, 360), 0}));
        b.Cylinder({0, 0, 0}, 0.035f, r.Range(0.6f, 1.1f), Shade(twig, r.Range(0.8f, 1.1f)), 3);
    }
    return b.Build();
}

MeshPtr RockArchMesh(std::uint32_t seed) {
    SceneRandom r{seed * 409u + 13u};
    auto arch = std::make_shared<engine::Mesh>("RockArch");
    const glm::vec4 bands[3] = {{0.72f, 0.42f, 0.26f, 1}, {0.80f, 0.55f, 0.36f, 1}, {0.64f, 0.36f, 0.22f, 1}};
    // Lumps along a half ellipse from foot to foot: legs 9 apart, 12 up at the crown.
    constexpr int kLumps = 14;
    for (int i = 0; i < kLumps; ++i) {
        // Dividing by kLumps - 1 makes the last lump land on pi, so the feet stand at x = -9 and x
        // = 9 and the middle lumps near 12 up. Centres are about 2.2 to 2.8 apart, well under a
        // lump's width, so the stones join.
        const float t = glm::pi<float>() * static_cast<float>(i) / (kLumps - 1);
        const glm::vec3 at(-9.0f * std::cos(t), 11.5f * std::sin(t) + 0.6f, r.Range(-0.3f, 0.3f));
        // The two feet have a fixed, larger size and use no draw for it.
        const float s = (i == 0 || i == kLumps - 1) ? 3.0f : r.Range(2.3f, 2.7f);
        MeshPtr lump = Lump("ArchStone", Pose(at, {0, 0, glm::degrees(t)}, {s * 1.1f, s * 0.9f, s}), bands[0], 0.45f, seed + i, 9, 6);
        for (size_t v = 0; v < lump->vertices.size(); ++v) {
            // Heights are those of the whole arch, so the bands run level from stone to stone. The
            // feet reach below zero, where % gives a negative result: y = -2 gives -2 % 3 = -2,
            // and adding 3 turns that into band 1.
            const int band = static_cast<int>(std::floor(lump->vertices[v].y / 1.7f)) % 3;
            lump->colors[v] = bands[(band + 3) % 3];
        }
        Append(*arch, *lump);
    }
    return Finish(arch);
}

MeshPtr SkeletonMesh() {
    const glm::vec4 bone(0.88f, 0.85f, 0.76f, 1.0f);
    MeshBuilder b("Skeleton");
    // Turned by 90 degrees about x, the cylinder runs from z = -2.5 to 2.5 and ends inside the
    // skull, which starts near 2.1.
    b.SetTransform(Pose({0, 0.35f, -2.5f}, {90, 0, 0}));
    b.Cylinder({0, 0, 0}, 0.12f, 5.0f, bone, 6);  // spine, along +Z
    for (int i = 0; i < 6; ++i) {
        // The third pair is the largest; the sizes fall to 0.82 at the first and 0.73 at the last.
        const float z = -1.5f + 0.55f * i, size = 1.0f - 0.09f * std::abs(i - 2.0f);
        for (float side : {-1.0f, 1.0f}) {
            // A positive turn about z tips the cylinder toward -X, so one pass lays the upper
            // piece on one flank and the lower piece on the other. It takes both passes to make
            // whole ribs.
            b.SetTransform(Pose({0, 0.35f, z}, {0, 0, side * 115.0f}));
            b.Cylinder({0, 0, 0}, 0.06f, 1.3f * size, bone, 4);
            b.SetTransform(Pose({side * 1.15f * size, -0.2f, z}, {0, 0, side * 170.0f}));
            b.Cylinder({0, 0, 0}, 0.05f, 0.6f * size, bone, 4);
        }
    }
    b.SetTransform(Pose({0, 0.45f, 3.0f}, {10, 0, 0}, {0.45f, 0.4f, 0.9f}));
    b.Sphere({0, 0, 0}, 1.0f, bone, 8, 5);  // skull
    return b.Build();
}

// [SECTION] snow

MeshPtr SnowBankMesh(std::uint32_t seed, SceneryDetail detail) {
    const bool near = detail == SceneryDetail::Near;
    SceneRandom r{seed * 3571u + 19u};
    auto bank = std::make_shared<engine::Mesh>("SnowBank");
    const glm::vec4 snow(0.90f, 0.93f, 0.98f, 1.0f);
    for (int i = 0; i < 3; ++i) {
        // Drift centres are at most 3 apart along x, while each reaches at least 2 to either side
        // before roughening, so they merge into one bank. Lying 0.25 below the ground, they show
        // only their flatter upper part.
        const glm::vec3 at(-2.2f + 2.2f * i + r.Range(-0.4f, 0.4f), -0.25f, r.Range(-0.5f, 0.5f));
        const float s = r.Range(1.6f, 2.4f);
        Append(*bank, *Lump("Drift", Pose(at, {0, r.Range(-20, 20), 0}, {s * 1.3f, s * 0.55f, s}), snow, 0.18f, seed + i, near ? 8 : 6,
                            near ? 5 : 4));
    }
    return Finish(bank);
}

MeshPtr IceShardsMesh(std::uint32_t seed) {
    SceneRandom r{seed * 7907u + 23u};
    const glm::vec4 ice(0.62f, 0.82f, 0.95f, 1.0f);
    MeshBuilder b("IceShards");
    for (int i = 0; i < 6; ++i) {
        // The shards start close together and lean up to 25 degrees about both x and z, so they
        // spread apart and cross as a cluster.
        b.SetTransform(Pose({r.Range(-0.8f, 0.8f), -0.1f, r.Range(-0.8f, 0.8f)}, {r.Range(-25, 25), r.Range(0, 360), r.Range(-25, 25)}));
        b.Cone({0, 0, 0}, r.Range(0.2f, 0.4f), r.Range(1.2f, 3.0f), Shade(ice, r.Range(0.9f, 1.1f)), 5);
    }
    return b.Build();
}

}  // namespace content
