// How a surface is drawn. Renderers hold a shared_ptr to a material; swapping it (the X-ray
// view swaps a dinosaur's skin) takes effect in the next frame drawn.
//
//   Lit           diffuse light from the sun, ambient, shadows and fog; colour x vertex colour x texture;
//                 optionally a normal map and a sun highlight (the vertex colour's alpha is its gloss)
//   Unlit         colour x vertex colour x texture, fogged, no light
//   XRay          see-through: a faint body with a bright rim; whatever is inside shows
//   AlphaBlended  unlit and blended (smoke, decals); without a texture a soft round spot
//   Additive      unlit and added to what is behind (muzzle flash, sparks)
//   Sky           the procedural gradient sky with a sun, used as RenderSettings::skybox
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, XRay, AlphaBlended, Additive, Sky };

// Colours of the procedural sky, from the zenith through the horizon to below it.
struct SkyParams {
    glm::vec3 zenithColor{0.22f, 0.42f, 0.78f};
    glm::vec3 horizonColor{0.72f, 0.82f, 0.92f};
    glm::vec3 groundColor{0.36f, 0.38f, 0.36f};
    glm::vec3 sunColor{1.0f, 0.93f, 0.78f};
    float sunSize = 1.6f;     // angular radius of the disc, degrees
    float sunGlow = 0.35f;    // strength of the halo around it
    float horizonBlend = 4.0f;  // sharpness of the zenith-horizon gradient ( > 0 )
};

class Material {
public:
    Material(std::string name, ShaderKind shader, glm::vec4 color = glm::vec4(1.0f));
    static std::shared_ptr<Material> Create(std::string name, ShaderKind shader, glm::vec4 color = glm::vec4(1.0f));

    std::string name;
    ShaderKind shader;
    glm::vec4 color;               // alpha matters for XRay, AlphaBlended and Additive
    TextureHandle mainTexture;     // empty: white
    glm::vec2 textureScale{1.0f};  // UV multiplier (tiling)
    glm::vec3 emission{0.0f};      // added after lighting (Lit)
    // Lit: tangent-space normals (RGB, z out of the surface, rows down +v) at the main texture's
    // UVs, tangents taken from the UVs themselves; its alpha scales the highlight. Empty: none.
    TextureHandle normalMap;
    float normalStrength = 1.0f;   // tilt of the map's normals: 0 flat, 1 as stored
    // Lit: the sun's highlight (Blinn-Phong) of strength `specular` x the vertex colour's alpha, so
    // one mesh can hold wet eyes and dull hide; 0 draws none.
    float specular = 0.0f;
    float shininess = 32.0f;       // the highlight's exponent: higher is smaller and sharper
    glm::vec4 rimColor{0.5f, 0.9f, 1.0f, 1.0f};  // XRay
    float rimPower = 2.5f;                       // XRay: higher is a thinner rim
    bool doubleSided = false;
    SkyParams sky;                 // Sky

    bool transparent() const { return shader == ShaderKind::XRay || shader == ShaderKind::AlphaBlended || shader == ShaderKind::Additive; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
