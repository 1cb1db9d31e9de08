// Shapes as signed distance functions in design units (x right, y down, like the picture's
// rows): negative inside, positive outside, 0 on the outline. The painter turns the distance
// into anti-aliased coverage, so every shape is exact-edged at any size.
//
// Each shape carries its bounds (nothing of it lies outside them) and a slope limit: the
// distance changes by at most `lipschitz` per unit moved. The painter relies on both to skip
// or fill whole tiles without looking at each pixel.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace content::ui_art {

struct Bounds {
    glm::vec2 min{0};
    glm::vec2 max{0};

    static Bounds Everything();
    static Bounds Around(glm::vec2 centre, glm::vec2 half) { return {centre - half, centre + half}; }
    Bounds Grown(float by) const { return {min - by, max + by}; }
    Bounds United(const Bounds& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Bounds Intersected(const Bounds& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
};

class Shape {
public:
    using Distance = std::function<float(glm::vec2)>;
    Shape(Distance distance, Bounds bounds, float lipschitz = 1.0f);

    float operator()(glm::vec2 p) const { return (*distance_)(p); }
    const Bounds& bounds() const { return bounds_; }
    float lipschitz() const { return lipschitz_; }

private:
    std::shared_ptr<const Distance> distance_;  // shared: shapes are cheap to copy into others
    Bounds bounds_;
    float lipschitz_;
};

// [SECTION] primitives. Angles are degrees, 0 along +x, growing clockwise on screen.
Shape Circle(glm::vec2 centre, float radius);
// A ring whose middle line has `radius`; it is `width` thick.
Shape Ring(glm::vec2 centre, float radius, float width);
// An axis-aligned ellipse (distance close to exact near the outline).
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
Shape Box(glm::vec2 centre, glm::vec2 half);
Shape RoundedBox(glm::vec2 centre, glm::vec2 half, float radius);
// Corner radii in the order top-left, top-right, bottom-right, bottom-left.
Shape RoundedBox(glm::vec2 centre, glm::vec2 half, glm::vec4 radii);
// A segment with round ends, `radius` each side of the line.
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
// A segment with square (butt) ends, `width` thick.
Shape Bar(glm::vec2 a, glm::vec2 b, float width);
// Two discs of different size joined by their common tangents.
Shape TaperedCapsule(glm::vec2 a, float radiusA, glm::vec2 b, float radiusB);
Shape Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c);
// Any simple polygon (convex or not), exact distance.
Shape Polygon(std::vector<glm::vec2> points);
// A circular arc of `width` with round ends, from `startDeg` through `sweepDeg` (either sign).
Shape Arc(glm::vec2 centre, float radius, float width, float startDeg, float sweepDeg);
// A pie slice of a disc, from `startDeg` through `sweepDeg`.
Shape Sector(glm::vec2 centre, float radius, float startDeg, float sweepDeg);
// Points of a star with `points` tips, the first pointing at `rotationDeg`.
std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outer, float inner, int points, float rotationDeg = -90);
// The region below (y greater than) the curve y = height(x) across [x0, x1].
Shape Terrain(std::function<float(float)> height, float x0, float x1, float bottom);

// [SECTION] combinations
Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
// A blend of both with a fillet of about `k` design units where they meet.
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
Shape SmoothUnion(const std::vector<Shape>& shapes, float k);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& from, const Shape& cut);
// Everything outside the shape.
Shape Complement(const Shape& s);
// Grown by `by` (negative: shrunk), which also rounds its outer corners.
Shape Grow(const Shape& s, float by);

enum class StrokeSide { Inside, Centre, Outside };
// The band of `width` along the outline.
Shape Outline(const Shape& s, float width, StrokeSide side);

// [SECTION] moves
Shape Translate(const Shape& s, glm::vec2 by);
Shape Rotate(const Shape& s, float degrees, glm::vec2 pivot);
Shape Scale(const Shape& s, float factor, glm::vec2 pivot);
// Mirrored across the vertical line x = axis.
Shape MirrorX(const Shape& s, float axis);
// The outline pushed in and out by `amount` × field(p) where field is in -1..1 and changes by
// at most `fieldSlope` per design unit; for ragged and torn edges.
Shape Displace(const Shape& s, std::function<float(glm::vec2)> field, float amount, float fieldSlope);

}  // namespace content::ui_art
