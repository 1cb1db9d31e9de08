/*
 * Models a human figure from lathed outlines, rods and boxes, written into the caller's
 * PartBuilder. The rounded masses go through FigureUpright, which replaces the builder's transform
 * and leaves it at identity, so a transform set by the caller does not survive that call. Outlines
 * start and end at radius 0 to close the solid, and neighbouring pieces overlap to hide their
 * joints.
 */
#include "assets/levels/figure_parts.h"

#include <array>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "assets/guns/rifle_designer.h"

namespace content {

void FigureUpright(PartBuilder& b, glm::vec3 base, std::span<const glm::vec2> rings, float depth, glm::vec4 color, int sides) {
    const glm::mat4 up = glm::mat4_cast(glm::quat(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));  // the lathe's axis to +y
    // Applied right to left: stand the outline up, flatten it along z, then move it to the base.
    // Ring {0.3, 0.18} at depth 0.62 lies 0.3 up and reaches 0.18 sideways but about 0.112 front
    // and back.
    b.SetTransform(glm::translate(glm::mat4(1.0f), base) * glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, depth}) * up);
    b.Lathe(rings, sides, color);
    b.SetTransform(glm::mat4(1.0f));
}

void FigureTorso(PartBuilder& b, glm::vec3 waist, float height, glm::vec4 shirt) {
    // The outline is drawn for a height of 0.79; only heights scale with h, while the radii stay
    // as they are.
    const float h = height / 0.79f;
    const glm::vec2 torso[] = {{0, 0},          {0, 0.17f},         {0.12f * h, 0.19f}, {0.3f * h, 0.18f},  {0.5f * h, 0.205f},
                               {0.62f * h, 0.225f}, {0.7f * h, 0.215f}, {0.75f * h, 0.15f}, {0.79f * h, 0.07f}, {0.79f * h, 0}};
    FigureUpright(b, waist, torso, 0.62f, shirt);
}

void FigureHead(PartBuilder& b, glm::vec3 neckBase, glm::vec4 skin, glm::vec4 hair) {
    Rod(b, neckBase, neckBase + glm::vec3(0, 0.1f, 0.01f), 0.052f, skin);
    const glm::vec3 base = neckBase + glm::vec3(0, 0.04f, 0.01f);
    const glm::vec2 head[] = {{0, 0}, {0, 0.06f}, {0.05f, 0.092f}, {0.13f, 0.102f}, {0.2f, 0.085f}, {0.24f, 0.04f}, {0.25f, 0}};
    FigureUpright(b, base, head, 1.12f, skin);
    Rod(b, base + glm::vec3(0, 0.13f, 0.09f), base + glm::vec3(0, 0.095f, 0.125f), 0.018f, skin, 6);  // nose
    const glm::vec4 eye(0.08f, 0.06f, 0.05f, 1);
    for (float side : {-1.0f, 1.0f}) b.Box(base + glm::vec3(side * 0.04f, 0.145f, 0.094f), {0.022f, 0.012f, 0.01f}, 0.002f, eye);
    if (hair.a <= 0.0f) return;
    const glm::vec2 cap[] = {{0, 0}, {0, 0.108f}, {0.06f, 0.1f}, {0.11f, 0.06f}, {0.145f, 0}};
    // Alpha served only as the switch above, so the cap is drawn opaque. Its top, 0.115 + 0.145 =
    // 0.26 over the base, clears the skull's 0.25.
    FigureUpright(b, base + glm::vec3(0, 0.115f, -0.012f), cap, 1.12f, glm::vec4(glm::vec3(hair), 1.0f), 12);
}

void FigureArm(PartBuilder& b, glm::vec3 shoulder, glm::vec3 elbow, glm::vec3 wrist, glm::vec4 sleeve, glm::vec4 skin, bool rolled) {
    Rod(b, shoulder, elbow, 0.058f, sleeve, 10);
    Rod(b, elbow + 0.1f * (shoulder - elbow), wrist, 0.047f, rolled ? skin : sleeve, 10);
    if (rolled) Rod(b, elbow + 0.2f * (shoulder - elbow), elbow - 0.1f * (shoulder - elbow), 0.061f, sleeve, 10);  // the roll
    // Elbow and wrist must differ, since a zero vector cannot be normalized.
    const glm::vec3 along = glm::normalize(wrist - elbow);
    Rod(b, wrist, wrist + along * 0.09f + glm::vec3(0, 0, 0.01f), 0.041f, skin, 8);  // hand
}

void FigureLeg(PartBuilder& b, glm::vec3 hip, float length, glm::vec4 trousers, glm::vec4 boot) {
    const glm::vec3 ankle = hip - glm::vec3(0, length, 0);
    const float l = length / 0.84f;
    const glm::vec2 leg[] = {{0, 0}, {0, 0.058f}, {0.06f * l, 0.064f}, {0.3f * l, 0.068f}, {0.45f * l, 0.074f}, {0.64f * l, 0.088f}, {0.8f * l, 0.1f}, {0.84f * l, 0.09f}, {0.84f * l, 0}};
    FigureUpright(b, ankle, leg, 1.0f, trousers, 10);
    b.Box(ankle + glm::vec3(0, -0.02f, 0.05f), {0.13f, 0.12f, 0.29f}, 0.035f, boot);
}

}  // namespace content
