/*
 * Describes fills as colour stops and answers what colour a point gets. The factories store stops
 * plus a geometry that At turns into a position t, and Sample blends the stops around t. Colours
 * go in with straight alpha and come out premultiplied.
 */
#include "assets/ui_art/paint.h"

#include <algorithm>

namespace content::ui_art {

glm::vec4 Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

glm::vec4 WithAlpha(glm::vec4 color, float alpha) { return {color.r, color.g, color.b, alpha}; }

glm::vec4 Shade(glm::vec4 color, float amount) {
    glm::vec3 target = amount > 0 ? glm::vec3(1) : glm::vec3(0);
    return {glm::mix(glm::vec3(color), target, std::abs(amount)), color.a};
}

namespace {

// Blending premultiplied colours hides the colour of clear stops: halfway from opaque white to
// clear black is half-transparent white, not grey.
glm::vec4 Premultiply(glm::vec4 c) { return {glm::vec3(c) * c.a, c.a}; }

}  // namespace

Paint::Paint(Kind kind, std::vector<ColorStop> stops) : kind_(kind) {
    // A stable sort keeps stops at the same position in the given order, so a pair of them makes a
    // hard edge.
    std::stable_sort(stops.begin(), stops.end(), [](const ColorStop& a, const ColorStop& b) { return a.at < b.at; });
    for (const ColorStop& s : stops) stops_.push_back({s.at, Premultiply(s.color)});
    if (stops_.empty()) stops_.push_back({0, glm::vec4(0)});
}

Paint Paint::Solid(glm::vec4 color) { return Paint(Kind::Solid, {{0, color}}); }

Paint Paint::Linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops) {
    Paint p(Kind::Linear, std::move(stops));
    glm::vec2 d = to - from;
    float len2 = glm::dot(d, d);
    p.origin_ = from;
    // Dividing by the squared length makes the dot product in At run from 0 to 1: with d = (10,
    // 0), a point 5 along gives 0.5. If both ends coincide, t is 0 everywhere.
    p.axis_ = len2 > 0 ? d / len2 : glm::vec2(0);
    return p;
}

Paint Paint::Vertical(float top, float bottom, glm::vec4 topColor, glm::vec4 bottomColor) {
    return Linear({0, top}, {0, bottom}, {{0, topColor}, {1, bottomColor}});
}

Paint Paint::Radial(glm::vec2 centre, float radius, std::vector<ColorStop> stops) {
    Paint p(Kind::Radial, std::move(stops));
    p.origin_ = centre;
    p.invRadius_ = radius > 0 ? 1.0f / radius : 0.0f;
    return p;
}

Paint Paint::Faded(float factor) const {
    Paint p = *this;
    // Colour and alpha are scaled together, as premultiplied values need.
    for (Stop& s : p.stops_) s.premultiplied *= factor;
    return p;
}

glm::vec4 Paint::Sample(float t) const {
    // Positions outside the stops take the nearest end colour.
    if (t <= stops_.front().at) return stops_.front().premultiplied;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            const Stop& a = stops_[i - 1];
            const Stop& b = stops_[i];
            float span = b.at - a.at;
            return span > 0 ? glm::mix(a.premultiplied, b.premultiplied, (t - a.at) / span) : b.premultiplied;
        }
    }
    return stops_.back().premultiplied;
}

glm::vec4 Paint::At(glm::vec2 p) const {
    switch (kind_) {
        case Kind::Solid: return stops_.front().premultiplied;
        case Kind::Linear: return Sample(glm::dot(p - origin_, axis_));
        case Kind::Radial: return Sample(glm::length(p - origin_) * invRadius_);
    }
    return stops_.front().premultiplied;
}

}  // namespace content::ui_art
