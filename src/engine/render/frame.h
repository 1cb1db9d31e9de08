// What one frame draws, as the RenderSystem works it out for its backend: the cameras in
// order with what each sees after culling, the sun and its shadows, fog, sky, particles,
// decals, image effects and the overlay. RenderSystem::lastFrame() keeps the last one, so
// tests can read what was drawn with either backend.
//
// Pointers name components and resources alive while the frame was made; they are for
// comparison after the objects they name may have been destroyed, never for reading.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/render_settings.h"

namespace engine {

class Renderer;
class ParticleSystem;
class Decal;

struct DrawItem {
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};    // identity for skinned meshes (the palette is in world space)
    int paletteOffset = -1;   // skinned: first matrix in FrameDesc::bonePalettes
    int boneCount = 0;
    bool receiveShadows = true;
    float distance = 0.0f;    // from the camera
};

// One particle ready to draw, in world space.
struct ParticleInstance {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // world units per second (streaks)
    glm::vec4 color{1.0f};
    float size = 1.0f;
};

struct ParticleDraw {
    const ParticleSystem* system = nullptr;
    const Material* material = nullptr;  // null: soft spots, alpha blended
    std::uint32_t first = 0;             // into FrameDesc::particles
    std::uint32_t count = 0;
    float stretch = 0.0f;
    float distance = 0.0f;
};

struct DecalDraw {
    const Decal* decal = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};  // the unit square in local XZ scaled to the decal's size
};

struct BlobShadow {
    glm::vec3 center{0.0f};  // on the ground under the object
    float radius = 1.0f;
};

struct EffectDraw {
    const ImageEffect* effect = nullptr;
    ImageEffectKind kind = ImageEffectKind::ColorTint;
    glm::vec4 color{1.0f};
    float strength = 1.0f;
};

struct CameraPass {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::ivec4 viewport{0};  // x, y, width, height in the scene target's pixels
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.0f};
    bool drawSky = false;
    std::vector<DrawItem> opaque;       // front to back
    std::vector<DrawItem> transparent;  // back to front
    std::vector<DecalDraw> decals;
    std::vector<ParticleDraw> particles;  // back to front
    std::vector<BlobShadow> blobs;
    std::vector<EffectDraw> effects;      // in component order
};

struct ShadowPass {
    bool enabled = false;
    int mapSize = 0;
    bool soft = false;
    float strength = 0.0f;
    glm::mat4 lightViewProjection{1.0f};
    // What has stood still is drawn into a kept map only when `redrawStill` (see
    // detail/still_casters.h); `casters`, what moves, are drawn each frame over a copy of it.
    std::vector<DrawItem> stillCasters;
    bool redrawStill = false;
    std::vector<DrawItem> casters;
    glm::ivec4 castersTexels{0};  // the map texels the movers cover: x0, y0, x1, y1 (exclusive)
};

struct FrameDesc {
    int width = 0, height = 0;            // the screen, pixels
    int sceneWidth = 0, sceneHeight = 0;  // the 3D target after the quality's resolution scale
    int qualityLevel = 0;
    bool antiAliasing = false;            // FXAA as the scene target goes to the screen
    std::vector<CameraPass> cameras;      // in drawing order
    bool hasSun = false;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 sunColor{0.0f};                   // colour x intensity
    glm::vec3 ambient{0.0f};
    bool fog = false;
    bool vertexFog = false;  // the quality's: fog worked out per vertex
    FogMode fogMode = FogMode::Linear;
    glm::vec4 fogColor{0.0f};
    float fogStart = 0.0f, fogEnd = 0.0f, fogDensity = 0.0f;
    const Material* sky = nullptr;
    ShadowPass shadow;
    std::vector<glm::mat4> bonePalettes;
    std::vector<ParticleInstance> particles;
    OverlayDrawList overlay;
};

}  // namespace engine
