// Colours and the paints that fill a shape: a solid colour or a linear or radial gradient.
// Colours are straight-alpha RGBA in 0..1 (sRGB values, as a designer picks them); gradients
// blend premultiplied, so a fade to transparent never darkens.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace content::ui_art {

// 0xRRGGBB with an alpha of 0..1.
glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f);
glm::vec4 WithAlpha(glm::vec4 color, float alpha);
// Lighter toward white (amount > 0) or darker toward black (amount < 0). [Limit: -1..1]
glm::vec4 Shade(glm::vec4 color, float amount);

struct ColorStop {
    float at;          // 0..1 along the gradient
    glm::vec4 color;   // straight alpha
};

class Paint {
public:
    static Paint Solid(glm::vec4 color);
    // From `from` (stop 0) to `to` (stop 1), in design units; constant beyond both ends.
    static Paint Linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops);
    static Paint Vertical(float top, float bottom, glm::vec4 topColor, glm::vec4 bottomColor);
    // Stop 0 at `centre`, stop 1 at `radius` from it.
    static Paint Radial(glm::vec2 centre, float radius, std::vector<ColorStop> stops);

    // Premultiplied colour at a design point.
    glm::vec4 At(glm::vec2 p) const;
    bool solid() const { return kind_ == Kind::Solid; }
    // The paint with every alpha multiplied by `factor`.
    Paint Faded(float factor) const;

private:
    enum class Kind { Solid, Linear, Radial };
    struct Stop {
        float at;
        glm::vec4 premultiplied;
    };
    Paint(Kind kind, std::vector<ColorStop> stops);
    glm::vec4 Sample(float t) const;

    Kind kind_;
    std::vector<Stop> stops_;
    glm::vec2 origin_{0};
    glm::vec2 axis_{0};      // linear: (to - from) / |to - from|²
    float invRadius_ = 0;    // radial
};

}  // namespace content::ui_art
