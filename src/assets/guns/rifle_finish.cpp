/*
 * Turns a gun's finish and its two colours into the look of each part role. RoleLooks picks a
 * colour and a sheen per role; RifleMaterials takes the sheen from it for the highlights and gives
 * the furniture a generated grain, stipple or camouflage texture. Those textures are computed from
 * hashed lattice noise, so they come out the same on each run, and they are kept in function
 * statics for reuse by later guns. Several tables here are indexed by PartRole's value and must
 * stay in its order.
 */
#include "assets/guns/rifle_finish.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "assets/relief_map.h"
#include "engine/render/texture.h"

namespace content {

namespace {

using Finish = GunModelDef::Finish;

// A small hash of a lattice point, 0..1.
float Hash(int x, int y, std::uint32_t seed) {
    // The casts to unsigned make overflow wrap in a defined way; the same products in int would be
    // undefined behaviour.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Tiling value noise over a lattice of `cells` x `cells`.
float Noise(float u, float v, int cells, std::uint32_t seed) {
    float fx = u * cells, fy = v * cells;
    // Floor, not a plain cast, so that negative coordinates also get a fraction between 0 and 1.
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // Eases the fraction so the slope is zero at each lattice point; plain linear blending would
    // show the grid as creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Wrapping the indices makes the noise repeat each time u or v grows by 1. With 4 cells, index
    // 4 becomes 0 and -1 becomes 3; adding cells before the second remainder is what handles the
    // negative case. cells must be above zero.
    auto at = [&](int i, int j) { return Hash(((ix + i) % cells + cells) % cells, ((iy + j) % cells + cells) % cells, seed); };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), tx), glm::mix(at(0, 1), at(1, 1), tx), ty);
}

engine::TextureHandle MakeTexture(int w, int h, const std::vector<glm::vec3>& px) {
    // px must hold w x h entries in row order, since the loop below writes as many pixels as px
    // has.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        // Clamped first, because converting a float outside the byte's range is undefined.
        for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = static_cast<std::uint8_t>(255.0f * std::clamp(px[i][c], 0.0f, 1.0f));
        rgba[i * 4 + 3] = 255;
    }
    return engine::Textures::Create(w, h, rgba, {engine::TextureFilter::Linear, engine::TextureWrap::Repeat, true});
}

// A tiling relief's normal map (gloss in alpha), mipmapped.
engine::TextureHandle MakeNormalMap(int w, int h, const std::vector<float>& heights, const std::vector<float>& gloss, float strength) {
    return engine::Textures::Create(w, h, ReliefNormals(heights, gloss, w, h, strength), {engine::TextureFilter::Linear, engine::TextureWrap::Repeat, true});
}

// Both maps come from one pass over the same pixels, so pores and rings line up in colour and
// relief.
struct Relief {
    engine::TextureHandle color, normal;
};

// Grey wood grain (0.6..1): long streaks along u with a slow wave, and darker rings; its normal
// map sinks the rings and the fine pores along the grain, which are also duller.
const Relief& WoodGrain() {
    static const Relief relief = [] {
        constexpr int kW = 256, kH = 128;
        std::vector<glm::vec3> px(kW * kH);
        std::vector<float> heights(px.size()), gloss(px.size());
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                float u = static_cast<float>(x) / kW, v = static_cast<float>(y) / kH;
                // Two whole sine waves across u, and 11 whole rings down v below, so these terms
                // match up at the tile's edges.
                float wave = 0.06f * std::sin(u * 6.2832f * 2.0f) + 0.05f * Noise(u, v, 4, 7);
                float rings = std::sin((v + wave) * 6.2832f * 11.0f);
                // Stretching the coordinates gives 8 cells along u but 128 down v, so a streak is
                // about 32 texels long and one high.
                float streak = Noise(u * 0.5f, v * 8.0f, 16, 3);
                // Runs from about 0.62 to 0.91. The ring term that darkens here also raises the
                // height map below.
                float g = 0.86f - 0.12f * std::pow(0.5f + 0.5f * rings, 3.0f) - 0.12f * streak + 0.05f * Noise(u, v, 32, 9);
                // Only noise above 0.74 starts a pore, so pores are sparse and most of the surface
                // stays smooth.
                float pore = glm::smoothstep(0.74f, 0.92f, Noise(u * 2.0f, v * 8.0f, 64, 11));
                const size_t i = static_cast<size_t>(y) * kW + x;
                px[i] = glm::vec3(g, g * 0.97f, g * 0.93f);
                heights[i] = 0.04f * std::pow(0.5f + 0.5f * rings, 3.0f) - 0.05f * pore;  // rings stand a hair proud, pores sink
                gloss[i] = 1.0f - 0.45f * pore;
            }
        return Relief{MakeTexture(kW, kH, px), MakeNormalMap(kW, kH, heights, gloss, 4.0f)};
    }();
    return relief;
}

// The fine stipple moulded into polymer furniture: rounded bumps that catch the light, dull
// between them.
engine::TextureHandle Stipple() {
    static const engine::TextureHandle texture = [] {
        constexpr int kS = 128;
        std::vector<float> heights(kS * kS), gloss(heights.size());
        for (int y = 0; y < kS; ++y)
            for (int x = 0; x < kS; ++x) {
                float u = static_cast<float>(x) / kS, v = static_cast<float>(y) / kS;
                // The weights add up to 1, which keeps the sum in 0..1. Below 0.45 the surface is
                // flat floor and above 0.75 flat top, with rounded sides between.
                float bump = glm::smoothstep(0.45f, 0.75f, 0.65f * Noise(u, v, 32, 51) + 0.35f * Noise(u, v, 64, 52));
                const size_t i = static_cast<size_t>(y) * kS + x;
                heights[i] = bump;
                gloss[i] = 0.55f + 0.45f * bump;
            }
        return MakeNormalMap(kS, kS, heights, gloss, 0.7f);
    }();
    return texture;
}

// Woodland-style blotches in four colours made from the gun's two (white-multiplied by the
// vertex colour, which for camo furniture is white).
engine::TextureHandle Camouflage(glm::vec3 base, glm::vec3 accent) {
    static std::map<std::tuple<int, int, int, int, int, int>, engine::TextureHandle> made;
    // Colours are compared as whole steps of 1/255, so guns whose colours differ by less can share
    // a texture, and the map needs no exact float match.
    auto key = std::make_tuple(static_cast<int>(base.r * 255), static_cast<int>(base.g * 255), static_cast<int>(base.b * 255),
                               static_cast<int>(accent.r * 255), static_cast<int>(accent.g * 255), static_cast<int>(accent.b * 255));
    // A stored handle can stop being valid, so it is checked before reuse. If it fails, the
    // texture is made again and replaces the old entry.
    if (auto it = made.find(key); it != made.end() && engine::Textures::IsValid(it->second)) return it->second;
    constexpr int kS = 128;
    const glm::vec3 colours[4] = {base, glm::mix(base, accent, 0.55f), accent, base * 0.45f};
    std::vector<glm::vec3> px(kS * kS);
    for (int y = 0; y < kS; ++y)
        for (int x = 0; x < kS; ++x) {
            float u = static_cast<float>(x) / kS, v = static_cast<float>(y) / kS;
            float n = 0.65f * Noise(u, v, 4, 21) + 0.35f * Noise(u, v, 8, 22);
            float m = 0.6f * Noise(u, v, 5, 31) + 0.4f * Noise(u, v, 10, 32);
            // High n gives the accent, low n the blend and the middle the base. The dark fourth
            // colour depends on m, noise with other seeds, and is laid over any of them: n = 0.6
            // with m = 0.7 ends up dark.
            int k = n > 0.58f ? 2 : (n < 0.38f ? 1 : 0);
            if (m > 0.68f) k = 3;
            px[static_cast<size_t>(y) * kS + x] = colours[k];
        }
    engine::TextureHandle t = MakeTexture(kS, kS, px);
    made[key] = t;
    return t;
}

glm::vec4 Rgb(glm::vec3 c) { return glm::vec4(c, 1.0f); }

const char* RoleName(PartRole role) {
    // Indexed by the role's value, so it needs one name per role in PartRole's order; kCount
    // itself must not be passed.
    static const char* names[] = {"Furniture", "Metal", "Accent", "Rubber", "Glass", "Glove", "Sleeve"};
    return names[static_cast<int>(role)];
}

}  // namespace

std::array<RoleLook, static_cast<size_t>(PartRole::kCount)> RoleLooks(const GunModelDef& m) {
    std::array<RoleLook, static_cast<size_t>(PartRole::kCount)> look;
    auto& furniture = look[static_cast<int>(PartRole::Furniture)];
    auto& metal = look[static_cast<int>(PartRole::Metal)];
    auto& accent = look[static_cast<int>(PartRole::Accent)];
    switch (m.finish) {
    case Finish::Wood:  // oiled wood, blued steel
        // The 1.35 makes up for the grain texture, which multiplies this colour by about 0.62 to
        // 0.91. A pale body can take the result above 1.
        furniture = {Rgb(glm::mix(m.body, glm::vec3(0.62f, 0.40f, 0.22f), 0.35f) * 1.35f), 0.35f};
        metal = {Rgb({0.13f, 0.14f, 0.17f}), 0.75f};
        break;
    case Finish::Black:  // polymer over parkerised steel
        furniture = {Rgb(glm::mix(m.body, glm::vec3(0.08f), 0.45f)), 0.3f};
        metal = {Rgb({0.10f, 0.10f, 0.11f}), 0.45f};
        break;
    case Finish::Tan:  // flat dark earth furniture, grey steel
        furniture = {Rgb(glm::mix(m.body, glm::vec3(0.66f, 0.55f, 0.38f), 0.6f)), 0.2f};
        metal = {Rgb({0.20f, 0.20f, 0.19f}), 0.4f};
        break;
    case Finish::Camo:  // the texture carries the colour
        // White lets the camouflage show unchanged, because texture and vertex colour are
        // multiplied. Any other colour here would tint the pattern.
        furniture = {Rgb(glm::vec3(1.0f)), 0.25f};
        metal = {Rgb(glm::mix(m.body * 0.6f, glm::vec3(0.12f), 0.5f)), 0.4f};
        break;
    case Finish::Chrome:  // polished stainless steel
        furniture = {Rgb(glm::mix(m.body, glm::vec3(0.1f), 0.2f)), 0.3f};
        metal = {Rgb({0.5f, 0.52f, 0.56f}), 1.0f};
        break;
    }
    // From here on the looks do not depend on the finish; only the accent's colour still comes
    // from the gun.
    accent = {Rgb(m.accent), 0.6f};
    look[static_cast<int>(PartRole::Rubber)] = {Rgb({0.07f, 0.07f, 0.07f}), 0.15f};
    look[static_cast<int>(PartRole::Glass)] = {Rgb({0.10f, 0.16f, 0.24f}), 1.0f};
    look[static_cast<int>(PartRole::Glove)] = {Rgb({0.20f, 0.17f, 0.14f}), 0.35f};
    look[static_cast<int>(PartRole::Sleeve)] = {Rgb({0.30f, 0.33f, 0.24f}), 0.2f};
    return look;
}

std::array<engine::MaterialPtr, static_cast<size_t>(PartRole::kCount)> RifleMaterials(const GunDef& gun) {
    std::array<engine::MaterialPtr, static_cast<size_t>(PartRole::kCount)> out;
    // The sun's highlight follows the sheen: a tight one on steel and glass, broad and faint on
    // wood, polymer, rubber and cloth.
    static constexpr float kShininess[] = {18.0f, 56.0f, 40.0f, 8.0f, 110.0f, 12.0f, 6.0f};
    // Only the sheen is used below. The colours reach the mesh as vertex colours through
    // Designer::Color, which is why no material gets a base colour here.
    const auto looks = RoleLooks(gun.model);
    for (size_t i = 0; i < out.size(); ++i) {
        auto role = static_cast<PartRole>(i);
        out[i] = engine::Material::Create(gun.name + "_" + RoleName(role), engine::ShaderKind::Lit);
        // Cloth is held close to matt: a sleeve gets 0.05 x 0.2 = 0.01, while chrome metal gets
        // 0.9.
        out[i]->specular = (role == PartRole::Sleeve ? 0.05f : 0.9f) * looks[i].sheen;
        out[i]->shininess = kShininess[i];
    }
    auto& furniture = *out[static_cast<int>(PartRole::Furniture)];
    if (gun.model.finish == Finish::Wood) {
        furniture.mainTexture = WoodGrain().color;
        furniture.normalMap = WoodGrain().normal;
        // At the scale the stipple note below implies, a tile covers about 45 cm along the grain
        // and 11 cm across it.
        furniture.textureScale = {2.2f, 9.0f};
    } else if (gun.model.finish != Finish::Camo) {  // moulded polymer
        // Only a normal map is set, so the colour stays that of the vertices.
        furniture.normalMap = Stipple();
        furniture.textureScale = {60.0f, 60.0f};  // a tile of 1.7 cm
    } else if (gun.model.finish == Finish::Camo) {
        furniture.mainTexture = Camouflage(gun.model.body, gun.model.accent);
        furniture.textureScale = {3.0f, 3.0f};
    }
    // A faint blue glow of its own keeps the glass from going fully black in shadow.
    out[static_cast<int>(PartRole::Glass)]->emission = {0.02f, 0.05f, 0.09f};
    return out;
}

}  // namespace content
