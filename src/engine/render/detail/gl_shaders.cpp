/*
 * Holds the GLSL text for meshes, sprites, the sky, screen effects, anti-aliasing and the 2D
 * overlay. The bodies carry no version line, since GlProgram puts the prelude and any defines in
 * front of them. Mesh shaders select their features with the preprocessor, so each combination is
 * a separate program, whereas sprites and effects branch on uniforms within one program. Values
 * pass from vertex to fragment stage by matching names, and attribute locations must agree with
 * the vertex layouts set up on the C++ side. The bodies that need no defines are paired at the end
 * into fixed programs.
 */
#include "engine/render/detail/gl_shaders.h"

namespace engine::detail::shaders {

// [SECTION] meshes

// Built per variant (see gl_mesh_programs.h): SKINNED, DEPTH_ONLY, SHADING (0 lit, 1 unlit,
// 2 x-ray, 3 additive), SHADOW (0 none, 1 one filtered tap, 2 soft), FOG (0 off, 1 linear,
// 2 exponential, 3 exponential squared), FOG_PER_VERTEX, TEXTURED, NORMAL_MAP and SPECULAR (lit
// only), VERTEX_COLOR (the mesh has colours) and VERTEX_ALPHA (their alpha is read) are always
// defined. Both stages start with kMeshCommon. Each output costs a software renderer a plane
// equation per triangle and an interpolation per pixel, so only what the fragment reads is sent.
const std::string_view kMeshCommon = R"(
uniform vec3 uCameraPos;
uniform vec3 uFogParams;  // start, end, density
float FogAmount(float d) {
#if FOG == 1
    return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
#elif FOG == 2
    return 1.0 - exp(-uFogParams.z * d);
#elif FOG == 3
    float e = uFogParams.z * d;
    return 1.0 - exp(-e * e);
#else
    return 0.0;
#endif
}
)";

// Locations 0 to 5 match the attributes that Send in gl_resources.cpp enables. In a skinned
// variant the blended bone matrix replaces uModel altogether, so uBones must lead all the way to
// world space, and the weights should sum to 1 or the vertex is scaled. Normals may leave here at
// any length, as the fragment stage normalizes them. A DEPTH_ONLY variant writes nothing but the
// position, so its fragment shader must read no inputs. Fog per vertex uses the distance to the
// camera, not the view depth.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;  // world to the shadow map's texture space and depth
uniform mat4 uBones[64];
uniform vec2 uTexScale;
#if FOG_PER_VERTEX
out float vFog;
#endif
out vec3 vWorldPos;
out vec3 vNormal;
#if VERTEX_ALPHA
out vec4 vColor;
#elif VERTEX_COLOR
out vec3 vColor;
#endif
out vec2 vUV;
out vec3 vShadowPos;  // the light's projection is orthographic: no w to divide by
void main() {
#if SKINNED
    mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
                uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
    vec4 world = skin * vec4(aPosition, 1.0);
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
#endif
    gl_Position = uViewProj * world;
#if !DEPTH_ONLY
#if SKINNED
    vNormal = mat3(skin) * aNormal;
#else
    vNormal = uNormalMatrix * aNormal;
#endif
    vWorldPos = world.xyz;
#if VERTEX_ALPHA
    vColor = aColor;
#elif VERTEX_COLOR
    vColor = aColor.rgb;
#endif
    vUV = aUV * uTexScale;
#if SHADOW
    vShadowPos = (uShadowMatrix * world).xyz;
#endif
#if FOG_PER_VERTEX
    vFog = FogAmount(length(world.xyz - uCameraPos));
#endif
#endif
}
)";

const std::string_view kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
#if VERTEX_ALPHA
in vec4 vColor;
#define VERTEX_RGBA vColor
#elif VERTEX_COLOR
in vec3 vColor;
#define VERTEX_RGBA vec4(vColor, 1.0)
#else
#define VERTEX_RGBA vec4(1.0)
#endif
in vec2 vUV;
in vec3 vShadowPos;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform sampler2D uNormalMap;
uniform float uNormalStrength;
uniform vec2 uSpecular;          // strength, exponent
uniform vec4 uRimColor;
uniform float uRimPower;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec4 uFogColor;
#if FOG_PER_VERTEX
in float vFog;
#endif

#if SHADOW
// Each tap is a 2x2 comparison filtered by the sampler (linear filtering on a depth map).
float SunVisibility(float ndl) {
    vec3 p = vShadowPos;
    p.z -= uShadowTexel * (0.6 + 1.5 * (1.0 - ndl));
#if SHADOW == 1
    float seen = texture(uShadowMap, p);
#else
    // Four taps two texels apart: a smooth edge about four texels wide, as a 3x3 kernel gives.
    float o = uShadowTexel;
    float seen = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z)) +
                         texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z)));
#endif
    bool inside = p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0;
    return inside ? seen : 1.0;
}
#endif

#if NORMAL_MAP
// The map's normal in the frame the UVs span on the surface (no stored tangents): the screen
// derivatives of position and UV give the directions in which u and v grow.
vec3 MappedNormal(vec3 n, vec3 m) {
    vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
    vec2 duv1 = dFdx(vUV), duv2 = dFdy(vUV);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float len = max(dot(t, t), dot(b, b));
    if (len < 1e-20) return n;
    float inv = inversesqrt(len);
    return normalize(t * (inv * m.x) + b * (inv * m.y) + n * m.z);
}
#endif

void main() {
#if TEXTURED
    vec4 base = uColor * VERTEX_RGBA * texture(uTexture, vUV);
#else
    vec4 base = uColor * VERTEX_RGBA;
#endif
    vec3 color = base.rgb;
    float alpha = base.a;
#if SHADING == 0 || SHADING == 2
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#endif
#if SHADING == 0
    float gloss = VERTEX_RGBA.a;  // a lit mesh's vertex alpha is its gloss (read only for a highlight)
#if NORMAL_MAP
    vec4 detail = texture(uNormalMap, vUV);
    vec3 m = detail.xyz * 2.0 - 1.0;
    n = MappedNormal(n, vec3(m.xy * uNormalStrength, m.z));
    gloss *= detail.a;
#endif
    float ndl = max(dot(n, uToSun), 0.0);
    float sun = 1.0;
#if SHADOW
    sun = mix(1.0, SunVisibility(ndl), uShadowStrength);
#endif
    vec3 ambient = mix(uAmbient * 0.55, uAmbient, n.y * 0.5 + 0.5);
    color = base.rgb * (ambient + uSunColor * (ndl * sun)) + uEmission;
#if SPECULAR
    vec3 h = normalize(uToSun + normalize(uCameraPos - vWorldPos));
    float facing = ndl > 0.0 ? 1.0 : 0.0;
    color += uSunColor * (uSpecular.x * gloss * sun * facing * pow(max(dot(n, h), 0.0), uSpecular.y));
#endif
#elif SHADING == 2
    vec3 v = normalize(uCameraPos - vWorldPos);
    float rim = pow(1.0 - abs(dot(n, v)), uRimPower);
    color = mix(base.rgb, uRimColor.rgb, rim);
    alpha = clamp(uColor.a * 0.3 + rim * uRimColor.a, 0.0, 1.0);
#endif
#if FOG
#if FOG_PER_VERTEX
    float fog = vFog;
#else
    float fog = FogAmount(length(vWorldPos - uCameraPos));
#endif
#if SHADING == 3
    color *= (1.0 - fog) * alpha;
#else
    color = mix(color, uFogColor.rgb, fog);
#endif
#elif SHADING == 3
    color *= alpha;
#endif
    fragColor = vec4(color, alpha);
}
)";

// Depth comes from the vertex position without any help from this stage, so a constant colour is
// enough. It reads no inputs, which lets it link with a DEPTH_ONLY vertex shader that leaves them
// unwritten.
const std::string_view kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// [SECTION] sprites: particles, decals and blob shadows

const std::string_view kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vUV = aUV;
    vColor = aColor;
    vWorldPos = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Positions arrive in world space already, so the fog distance needs no model matrix. Linear fog
// from 10 to 50 gives 0.5 at distance 30, and the max keeps an equal start and end from dividing
// by zero. A soft spot is solid out to a quarter of its radius, at half alpha by 0.625 and gone at
// 1, so the corners of the quad vanish. Additive sprites multiply in alpha and fog themselves and
// output alpha 1; the others mix towards the fog colour and leave their alpha to blending.
const std::string_view kSpriteFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uSoftSpot;     // no texture: a round spot fading to its edge
uniform int uAdditive;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;

float FogAmount(float d) {
    if (uFogMode == 1) return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    if (uFogMode == 2) return 1.0 - exp(-uFogParams.z * d);
    if (uFogMode == 3) { float e = uFogParams.z * d; return 1.0 - exp(-e * e); }
    return 0.0;
}

void main() {
    vec4 c = vColor * texture(uTexture, vUV);
    if (uSoftSpot != 0) {
        float r = length(vUV * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.25, 1.0, r);
    }
    float fog = FogAmount(length(vWorldPos - uCameraPos));
    if (uAdditive != 0) fragColor = vec4(c.rgb * c.a * (1.0 - fog), 1.0);
    else fragColor = vec4(mix(c.rgb, uFogColor.rgb, fog), c.a);
}
)";

// [SECTION] full-screen passes: sky and image effects

const std::string_view kFullscreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Draws one oversized triangle from gl_VertexID alone, with no vertex buffer: ids 0, 1 and 2 give
// (-1, -1), (3, -1) and (-1, 3), which cover the screen without a diagonal seam. With z equal to w
// the sky lies exactly at the far plane, so against a depth buffer cleared to 1 a strict less-than
// test would reject it.
const std::string_view kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The far plane's point minus the eye, both scaled by the point's w: linear across the
    // screen, so it interpolates, and it points where the pixel looks.
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz - uCameraPos * far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The horizon colour gives way three times faster below the horizon than above: with uHorizonBlend
// 4, a height of 0.25 is 63% zenith, while -0.25 is 95% ground. The sun is a disc with a thin soft
// edge around uSunCos, plus a narrow glow (the 48th power) and a wide, weaker one (the 6th). The
// step cuts all three just below the horizon, and uHasSun at 0 removes them. Fog haze comes last,
// so it covers the sun too; it is strongest at the horizon and gone at a height of 0.3.
const std::string_view kSkyFragment = R"(
in vec3 vDir;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uToSun;
uniform float uSunCos;
uniform float uSunGlow;
uniform float uHorizonBlend;
uniform float uHasSun;
uniform vec4 uFogColor;
uniform float uFogHaze;
void main() {
    vec3 dir = normalize(vDir);
    float y = dir.y;
    bool up = y >= 0.0;
    float blend = 1.0 - exp(-abs(y) * uHorizonBlend * (up ? 1.0 : 3.0));
    vec3 sky = mix(uHorizon, up ? uZenith : uGround, blend);
    float d = max(dot(dir, uToSun), 0.0);
    float disc = smoothstep(uSunCos - 0.00035, uSunCos + 0.00035, d);
    float d2 = d * d, d6 = d2 * d2 * d2, d12 = d6 * d6, d48 = d12 * d12 * d12 * d12;  // no pow: two exp2 and log2 each
    float glow = d48 * uSunGlow + d6 * uSunGlow * 0.35;
    sky += uHasSun * uSunColor * (disc * 1.6 + glow) * step(-0.02, y);
    sky = mix(sky, uFogColor.rgb, uFogHaze * (1.0 - smoothstep(0.0, 0.3, abs(y))));
    fragColor = vec4(sky, 1.0);
}
)";

// Each kind expects its own blending. The tint is multiplied onto the frame, so strength 0 gives
// white and changes nothing, while red at 0.5 gives (1, 0.5, 0.5). The wash blends by alpha: at
// strength 1 it is 0.3 in the centre and rises to 1 in the corners, which keeps the middle of the
// view readable. Any other kind draws uBlood, with its alpha scaled by the colour's alpha and the
// strength. The clamps let a strength above 1 saturate.
const std::string_view kEffectFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform int uKind;           // 0 tint (multiplied), 1 damage wash, 2 screen blood
uniform vec4 uColor;
uniform float uStrength;
uniform sampler2D uBlood;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    if (uKind == 0) {
        fragColor = vec4(mix(vec3(1.0), uColor.rgb, clamp(uStrength, 0.0, 1.0)), 1.0);
    } else if (uKind == 1) {
        float edge = smoothstep(0.2, 0.95, length(vNdc * vec2(0.85, 1.0)));
        fragColor = vec4(uColor.rgb, clamp(uStrength * (0.3 + 0.7 * edge), 0.0, 1.0));
    } else {
        vec4 b = texture(uBlood, uv);
        fragColor = vec4(uColor.rgb * b.rgb, clamp(b.a * uColor.a * uStrength, 0.0, 1.0));
    }
}
)";

// The scene target onto the window with FXAA: where the local contrast is high, blend along
// the edge's direction (found from the luma of four diagonal neighbours, each a bilinear
// average of four pixels).
const std::string_view kAntiAliasFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one scene pixel in UV
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 m = texture(uScene, uv).rgb;
    float lumaM = Luma(m);
    float nw = Luma(texture(uScene, uv + vec2(-0.5, 0.5) * uTexel).rgb);
    float ne = Luma(texture(uScene, uv + vec2(0.5, 0.5) * uTexel).rgb);
    float sw = Luma(texture(uScene, uv + vec2(-0.5, -0.5) * uTexel).rgb);
    float se = Luma(texture(uScene, uv + vec2(0.5, -0.5) * uTexel).rgb);
    float lumaMin = min(lumaM, min(min(nw, ne), min(sw, se)));
    float lumaMax = max(lumaM, max(max(nw, ne), max(sw, se)));
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    // Two taps along the edge (seven in all: each tap costs llvmpipe more than the arithmetic).
    vec3 blended = 0.5 * (texture(uScene, uv - dir / 6.0).rgb + texture(uScene, uv + dir / 6.0).rgb);
    bool even = lumaMax - lumaMin < max(0.05, lumaMax * 0.125);
    fragColor = vec4(even ? m : blended, 1.0);
}
)";

// [SECTION] the 2D overlay

const std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Multiplies by the texture unconditionally, so plain shapes need a white one bound. One-channel
// textures from GlTextureCache sample as white with their value in alpha, so they take on the
// vertex colour.
const std::string_view kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUV); }
)";

// GlProgram keeps a pointer to such a constant and compiles from it on first use, so these must
// outlive the programs; at namespace scope they last for the whole run.
const ProgramSources kSpriteProgram{"sprite", kSpriteVertex, kSpriteFragment};
// Has its own vertex stage because the view direction is worked out per corner and interpolated;
// both stages share only vDir.
const ProgramSources kSkyProgram{"sky", kSkyVertex, kSkyFragment};
// Needs a draw of three vertices and no attributes, like the sky and anti-alias programs.
const ProgramSources kEffectProgram{"effect", kFullscreenVertex, kEffectFragment};
// The scene texture must be sampled with linear filtering, since the half-pixel offsets rely on it
// to average four pixels. A pixel is left as it is when its luma spread is under 0.05 or an eighth
// of the brightest luma, whichever is larger: at 0.8 the spread must reach 0.1. The direction is
// limited to 8 pixels, and a sixth of it is used, so the blend reaches at most about 1.3 pixels
// along each axis.
const ProgramSources kAntiAliasProgram{"anti-alias", kFullscreenVertex, kAntiAliasFragment};
// Positions share the unit of uScreen and map from 0..uScreen to -1..1 without a flip, so y = 0
// lands at the bottom of GL's clip space.
const ProgramSources kOverlayProgram{"overlay", kOverlayVertex, kOverlayFragment};

}  // namespace engine::detail::shaders
