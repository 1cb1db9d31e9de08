/*
 * Turns particles, decals and blob shadows into coloured, textured triangles, and paints the blood
 * picture in memory. The three Append functions work out four world-space corners and pass them to
 * Quad, which adds to the end of the caller's list, so several draws can share one list. The blood
 * picture is built apart from these: blots pile up in a float coverage map, which is turned into
 * RGBA bytes at the end.
 */
#include "engine/render/detail/sprite_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {
// The corners must come in order around the quad, because it is split along the a-c diagonal into
// a-b-c and a-c-d.
void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color, std::vector<SpriteVertex>& out) {
    // a-b-c-d around the quad; UVs (0,0) (1,0) (1,1) (0,1)
    out.push_back({a, {0, 0}, color});
    out.push_back({b, {1, 0}, color});
    out.push_back({c, {1, 1}, color});
    out.push_back({a, {0, 0}, color});
    out.push_back({c, {1, 1}, color});
    out.push_back({d, {0, 1}, color});
}

}  // namespace

void AppendParticles(const FrameDesc& frame, const ParticleDraw& draw, const Planes& view, glm::vec3 eye, glm::vec3 right,
                     glm::vec3 up, std::vector<SpriteVertex>& out) {
    // The second bound keeps a range that runs past the particle list from reading beyond its end.
    for (std::uint32_t i = draw.first; i < draw.first + draw.count && i < frame.particles.size(); ++i) {
        const ParticleInstance& p = frame.particles[i];
        float h = p.size * 0.5f;
        // A particle almost at rest has no direction to normalize, so it stays a plain billboard.
        const bool streak = draw.stretch > 0.0f && glm::length(p.velocity) > 1e-4f;
        // The quad's corners lie within its half-diagonal (and a streak's half length) of its centre.
        const float reach = h * 1.4143f + (streak ? glm::length(p.velocity) * draw.stretch * 0.5f : 0.0f);
        if (!SphereInFrustum(view, p.position, reach)) continue;
        glm::vec3 r = right * h, u = up * h;
        if (streak) {
            glm::vec3 along = p.velocity * draw.stretch * 0.5f;
            glm::vec3 toEye = glm::normalize(eye - p.position);
            glm::vec3 side = glm::cross(glm::normalize(along), toEye);
            // Seen end on, the streak is parallel to the line to the eye and the cross product
            // vanishes; the camera's right axis stands in.
            if (glm::length(side) < 1e-4f) side = right;
            r = glm::normalize(side) * h;
            // The half-size is added past both ends: speed 10, stretch 0.1 and size 0.2 give a
            // half length of 0.5 + 0.1 = 0.6 and a half width of 0.1.
            u = along + glm::normalize(along) * h;
        }
        Quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, p.color, out);
    }
}

void AppendFlatQuad(const glm::mat4& model, glm::vec4 color, std::vector<SpriteVertex>& out) {
    auto at = [&](float x, float z) { return glm::vec3(model * glm::vec4(x, 0.0f, z, 1.0f)); };
    // The normal is the model's Y axis, normalized so that the decal's scale does not change the
    // lift. Without the lift the quad would share its surface's depth and flicker against it.
    glm::vec3 lift = glm::normalize(glm::vec3(model[1])) * 0.01f;  // off the surface along the normal
    Quad(at(-0.5f, -0.5f) + lift, at(0.5f, -0.5f) + lift, at(0.5f, 0.5f) + lift, at(-0.5f, 0.5f) + lift, color, out);
}

void AppendBlob(const BlobShadow& blob, std::vector<SpriteVertex>& out) {
    glm::vec3 c = blob.center;
    float r = blob.radius;
    Quad(c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r), c + glm::vec3(r, 0, r), c + glm::vec3(-r, 0, r), {0, 0, 0, 0.55f}, out);
}

// Returns size * size * 4 bytes, row by row. The seed is a local copy that each random draw
// advances, so adding or reordering draws changes the whole picture after that point.
std::vector<unsigned char> MakeBloodSplatter(int size, unsigned seed) {
    std::vector<float> alpha(static_cast<size_t>(size) * size, 0.0f);
    auto next = [&]() {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits over 2^24: a float holds each such value exactly, so the result stays
        // below 1.
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    // A blot with a ragged rim: its radius wobbles with the angle around its centre.
    auto blot = [&](glm::vec2 c, float radius, float strength, float ragged) {
        // A whole number of lobes makes the rim meet itself where atan2 jumps from pi to -pi.
        float lobes = std::floor(4.0f + next() * 5.0f), phase = next() * 6.2832f, rag = ragged * (0.5f + 0.5f * next());
        // The box of 1.4 radii covers the widest rim, 1.35 radii at a raggedness of 0.35, and is
        // cut to the picture.
        int x0 = std::max(0, static_cast<int>(c.x - radius * 1.4f)), x1 = std::min(size - 1, static_cast<int>(c.x + radius * 1.4f));
        int y0 = std::max(0, static_cast<int>(c.y - radius * 1.4f)), y1 = std::min(size - 1, static_cast<int>(c.y + radius * 1.4f));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float dx = x - c.x, dy = y - c.y;
                float edge = radius * (1.0f + rag * std::sin(lobes * std::atan2(dy, dx) + phase));
                float d = std::sqrt(dx * dx + dy * dy) / edge;
                if (d < 1.0f) {
                    float& a = alpha[static_cast<size_t>(y) * size + x];
                    // Coverage falls to 0 over the outer sixth of the radius: d = 0.9 adds 0.6 of
                    // the strength. Overlapping blots add up, capped at 1.
                    a = std::min(1.0f, a + strength * std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f));
                }
            }
    };
    float s = static_cast<float>(size);
    for (int splash = 0; splash < 9; ++splash) {
        // Centred just outside an edge or a corner, so only part of it shows.
        float side = std::floor(next() * 4.0f), t = 0.1f + 0.8f * next();
        glm::vec2 c = side == 0 ? glm::vec2(t, -0.04f) : side == 1 ? glm::vec2(1.04f, t) : side == 2 ? glm::vec2(t, 1.04f) : glm::vec2(-0.04f, t);
        c *= s;
        float radius = s * (0.07f + 0.08f * next());
        blot(c, radius, 1.0f, 0.35f);
        glm::vec2 inward = glm::normalize(glm::vec2(s * 0.5f) - c);
        for (int drop = 0; drop < 7; ++drop) {
            // Up to 0.8 of jitter on each axis fans the drops out around the way to the middle.
            glm::vec2 dir = glm::normalize(inward + glm::vec2(next() - 0.5f, next() - 0.5f) * 1.6f);
            blot(c + dir * radius * (1.1f + 0.9f * next()), radius * (0.05f + 0.12f * next()), 0.95f, 0.06f);
        }
    }
    std::vector<unsigned char> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        float a = std::clamp(alpha[i], 0.0f, 1.0f);
        // Full coverage gives 255, 30, 30. Empty texels keep a dark red under zero alpha, so
        // filtering at a rim does not blend in black.
        float shade = 0.6f + 0.4f * a;  // darker at thin edges, fuller where it pools
        rgba[i * 4 + 0] = static_cast<unsigned char>(255 * shade);
        rgba[i * 4 + 1] = static_cast<unsigned char>(30 * shade);
        rgba[i * 4 + 2] = static_cast<unsigned char>(30 * shade);
        rgba[i * 4 + 3] = static_cast<unsigned char>(255 * a);
    }
    return rgba;
}

}  // namespace engine::detail
