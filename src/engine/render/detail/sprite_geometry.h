// Camera-facing quads for particles, and flat quads for decals and blob shadows, built on the
// CPU as plain triangles (six vertices a quad) for the backend to stream.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/frustum.h"
#include "engine/render/frame.h"

namespace engine::detail {

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Billboards facing the camera (`right` and `up` are its world axes); with stretch > 0,
// streaks along each particle's velocity. Only particles whose quad may reach into `view` (the
// pass's frustum) are sent: weather fills a box around the camera, most of it out of view, and a
// software renderer would shade and clip every one of those vertices.
void AppendParticles(const FrameDesc& frame, const ParticleDraw& draw, const Planes& view, glm::vec3 eye, glm::vec3 right,
                     glm::vec3 up, std::vector<SpriteVertex>& out);
// The unit square of local XZ under `model`.
void AppendFlatQuad(const glm::mat4& model, glm::vec4 color, std::vector<SpriteVertex>& out);
void AppendBlob(const BlobShadow& blob, std::vector<SpriteVertex>& out);

// A square RGBA picture of blood splashes crowding the edges, clear in the middle.
std::vector<unsigned char> MakeBloodSplatter(int size, unsigned seed);

}  // namespace engine::detail
