/*
 * Builds 2D shapes as closures that turn a point into a signed distance, together with a bounding
 * box and a slope limit. The primitives do the geometry; the combinations and moves wrap other
 * shapes, so one call at a point runs down a tree of closures. Combinations change the distances
 * that come back, while most moves change the point before passing it on. Whatever alters a
 * distance or a point must also carry the bounds and the slope limit along, or the painter's tile
 * skipping goes wrong. Shapes hold their inputs by value and never change after construction.
 */
#include "assets/ui_art/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::ui_art {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Projects p onto the line and clamps to the segment, so points past an end measure to that end. A
// zero-length segment takes h = 0 and becomes the distance to a, avoiding a division by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

// Needs at least one point, because the box starts from the first.
Bounds PointBounds(const std::vector<glm::vec2>& points) {
    Bounds b{points.front(), points.front()};
    for (glm::vec2 p : points) b = b.United({p, p});
    return b;
}

// Angle of `d` in degrees, measured from `start`, in [0, 360).
float AngleFrom(glm::vec2 d, float start) {
    // fmod keeps the sign of its input, so negative results need a full turn added: a direction at
    // -170 with start 180 gives -350, then 10.
    float a = std::atan2(d.y, d.x) / kDegToRad - start;
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

glm::vec2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

}  // namespace

// Huge but finite, so growing or moving the box still gives ordinary numbers.
Bounds Bounds::Everything() { return {glm::vec2(-1e9f), glm::vec2(1e9f)}; }

// The closure moves into shared, constant storage, so copying a shape into another closure copies
// a pointer and not the whole tree.
Shape::Shape(Distance distance, Bounds bounds, float lipschitz)
    : distance_(std::make_shared<const Distance>(std::move(distance))), bounds_(bounds), lipschitz_(lipschitz) {}

// [SECTION] primitives

Shape Circle(glm::vec2 centre, float radius) {
    return Shape([=](glm::vec2 p) { return glm::length(p - centre) - radius; }, Bounds::Around(centre, glm::vec2(radius)));
}

Shape Ring(glm::vec2 centre, float radius, float width) {
    float half = width * 0.5f;
    return Shape([=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - half; },
                 Bounds::Around(centre, glm::vec2(radius + half)));
}

// Divides an implicit ellipse value by its gradient to estimate the distance. With radii (4, 2)
// and p 6 to the right, k0 = 1.5 and k1 = 0.375, giving 2.
Shape Ellipse(glm::vec2 centre, glm::vec2 radii) {
    float smallest = std::min(radii.x, radii.y);
    return Shape(
        [=](glm::vec2 p) {
            glm::vec2 q = p - centre;
            float k0 = glm::length(q / radii);
            float k1 = glm::length(q / (radii * radii));
            // At the centre both k0 and k1 are 0, so the depth there is given directly as the
            // shorter radius.
            return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -smallest;
        },
        Bounds::Around(centre, radii), 1.2f);
}

Shape Box(glm::vec2 centre, glm::vec2 half) { return RoundedBox(centre, half, 0.0f); }

Shape RoundedBox(glm::vec2 centre, glm::vec2 half, float radius) {
    return RoundedBox(centre, half, glm::vec4(radius));
}

Shape RoundedBox(glm::vec2 centre, glm::vec2 half, glm::vec4 radii) {
    return Shape(
        [=](glm::vec2 p) {
            glm::vec2 d = p - centre;
            // y grows downward, so a negative d.y means the top corners.
            float r = d.y < 0 ? (d.x < 0 ? radii.x : radii.y) : (d.x < 0 ? radii.w : radii.z);
            // q is measured from the centre of the corner's circle. With half (10, 10) and r = 4,
            // the square corner gives q = (4, 4) and a distance of about 1.66, so it lies outside
            // the rounding.
            glm::vec2 q = glm::abs(d) - half + r;
            return std::min(std::max(q.x, q.y), 0.0f) + glm::length(glm::max(q, glm::vec2(0))) - r;
        },
        Bounds::Around(centre, half));
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return Shape([=](glm::vec2 p) { return SegmentDistance(p, a, b) - radius; },
                 Bounds{glm::min(a, b), glm::max(a, b)}.Grown(radius));
}

Shape Bar(glm::vec2 a, glm::vec2 b, float width) {
    glm::vec2 centre = (a + b) * 0.5f;
    float length = glm::length(b - a);
    // Coinciding ends have no direction; any unit vector avoids dividing by zero.
    glm::vec2 along = length > 0 ? (b - a) / length : glm::vec2(1, 0);
    glm::vec2 half{length * 0.5f, width * 0.5f};
    return Shape(
        [=](glm::vec2 p) {
            glm::vec2 d = p - centre;
            // Turns the offset into the bar's own axes, along and across, so the rest is a plain
            // box distance.
            glm::vec2 q = glm::abs(glm::vec2(glm::dot(d, along), along.x * d.y - along.y * d.x)) - half;
            return std::min(std::max(q.x, q.y), 0.0f) + glm::length(glm::max(q, glm::vec2(0)));
        },
        Bounds{glm::min(a, b), glm::max(a, b)}.Grown(width * 0.5f));
}

// Picks between disc a, disc b and the tangent side joining them, with lengths scaled by l2 to
// save divisions. The side exists only while a2 is positive, meaning neither disc contains the
// other.
Shape TaperedCapsule(glm::vec2 a, float radiusA, glm::vec2 b, float radiusB) {
    glm::vec2 ba = b - a;
    float l2 = std::max(glm::dot(ba, ba), 1e-6f);
    float rr = radiusA - radiusB;
    float a2 = l2 - rr * rr;
    float il2 = 1.0f / l2;
    Bounds bounds = Bounds::Around(a, glm::vec2(radiusA)).United(Bounds::Around(b, glm::vec2(radiusB)));
    return Shape(
        [=](glm::vec2 p) {
            glm::vec2 pa = p - a;
            float y = glm::dot(pa, ba);
            float z = y - l2;
            glm::vec2 w = pa * l2 - ba * y;
            float x2 = glm::dot(w, w);
            float y2 = y * y * l2;
            float z2 = z * z * l2;
            float k = (rr < 0 ? -1.0f : 1.0f) * rr * rr * x2;
            if ((z < 0 ? -1.0f : 1.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - radiusB;
            // The tangent leans when the radii differ, so a point square beside an end can belong
            // to its disc. For a = (0, 0) radius 3 and b = (10, 0) radius 1, the point (0, 5)
            // lands here and gives 5 - 3 = 2.
            if ((y < 0 ? -1.0f : 1.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - radiusA;
            return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - radiusA;
        },
        bounds);
}

Shape Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return Polygon({a, b, c}); }

Shape Polygon(std::vector<glm::vec2> points) {
    // Must come before the points are moved into the closure below, which leaves the vector
    // emptied.
    Bounds bounds = PointBounds(points);
    return Shape(
        [v = std::move(points)](glm::vec2 p) {
            float d = glm::dot(p - v[0], p - v[0]);
            float s = 1.0f;
            // j trails i and starts at the last point, so the closing edge is included.
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                glm::vec2 e = v[j] - v[i];
                glm::vec2 w = p - v[i];
                glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
                d = std::min(d, glm::dot(b, b));
                bool c0 = p.y >= v[i].y, c1 = p.y < v[j].y, c2 = e.x * w.y > e.y * w.x;
                // Flips the sign for each edge that a level ray from p crosses, so an odd count
                // means inside. One end of the height test is inclusive and the other strict, so a
                // shared corner is not counted twice.
                if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
            }
            return s * std::sqrt(d);
        },
        bounds);
}

Shape Arc(glm::vec2 centre, float radius, float width, float startDeg, float sweepDeg) {
    // Turns a backward sweep into the same span swept forward: start 30 with sweep -50 becomes
    // start -20 with sweep 50.
    if (sweepDeg < 0) {
        startDeg += sweepDeg;
        sweepDeg = -sweepDeg;
    }
    if (sweepDeg >= 360.0f) return Ring(centre, radius, width);
    glm::vec2 e0 = centre + Direction(startDeg) * radius;
    glm::vec2 e1 = centre + Direction(startDeg + sweepDeg) * radius;
    float half = width * 0.5f;
    return Shape(
        [=](glm::vec2 p) {
            glm::vec2 d = p - centre;
            // Within the sweep the nearest part is the middle line; elsewhere it is one of the two
            // end points, which makes the ends round.
            float curve = AngleFrom(d, startDeg) <= sweepDeg ? std::abs(glm::length(d) - radius)
                                                             : std::min(glm::length(p - e0), glm::length(p - e1));
            return curve - half;
        },
        Bounds::Around(centre, glm::vec2(radius + half)));
}

Shape Sector(glm::vec2 centre, float radius, float startDeg, float sweepDeg) {
    if (sweepDeg < 0) {
        startDeg += sweepDeg;
        sweepDeg = -sweepDeg;
    }
    if (sweepDeg >= 360.0f) return Circle(centre, radius);
    glm::vec2 e0 = centre + Direction(startDeg) * radius;
    glm::vec2 e1 = centre + Direction(startDeg + sweepDeg) * radius;
    return Shape(
        [=](glm::vec2 p) {
            glm::vec2 d = p - centre;
            float edges = std::min(SegmentDistance(p, centre, e0), SegmentDistance(p, centre, e1));
            // Outside the slice's angle the nearest part lies on a straight edge or its end.
            // Inside, the depth is to the rim or an edge, whichever is closer.
            if (AngleFrom(d, startDeg) > sweepDeg) return edges;
            float len = glm::length(d);
            return len > radius ? len - radius : -std::min(radius - len, edges);
        },
        Bounds::Around(centre, glm::vec2(radius)));
}

std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outer, float inner, int points, float rotationDeg) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // Tips and notches alternate every 180 / points degrees, 36 for five tips, in outline
        // order as Polygon needs.
        out.push_back(centre + Direction(rotationDeg + 180.0f * i / points) * r);
    }
    return out;
}

Shape Terrain(std::function<float(float)> height, float x0, float x1, float bottom) {
    float top = bottom;
    // Up is the smaller y, so the highest ground is the minimum, sampled one unit apart.
    for (float x = x0; x <= x1; x += 1.0f) top = std::min(top, height(x));
    return Shape(
        [=](glm::vec2 p) {
            float x = std::clamp(p.x, x0, x1);
            // Reads the curve up to half a unit beyond x0 and x1, so height must accept those
            // values.
            float slope = height(x + 0.5f) - height(x - 0.5f);
            // Corrects the vertical gap for the slope: 10 units above a 45 degree hillside counts
            // as about 7.07.
            float d = (height(x) - p.y) / std::sqrt(1.0f + slope * slope);
            return std::max({d, x0 - p.x, p.x - x1, p.y - bottom});
        },
        Bounds{{x0, top}, {x1, bottom}}, 1.5f);
}

// [SECTION] combinations

Shape Union(const Shape& a, const Shape& b) {
    // The smaller of two distances is never steeper than the steeper input, so the larger slope
    // limit holds.
    return Shape([=](glm::vec2 p) { return std::min(a(p), b(p)); }, a.bounds().United(b.bounds()),
                 std::max(a.lipschitz(), b.lipschitz()));
}

// Needs at least one shape, since the bounds start from the first.
Shape Union(const std::vector<Shape>& shapes) {
    Bounds bounds = shapes.front().bounds();
    float lipschitz = 0;
    for (const Shape& s : shapes) {
        bounds = bounds.United(s.bounds());
        lipschitz = std::max(lipschitz, s.lipschitz());
    }
    return Shape(
        [=](glm::vec2 p) {
            float d = 1e9f;
            for (const Shape& s : shapes) d = std::min(d, s(p));
            return d;
        },
        bounds, lipschitz);
}

namespace {

// Lowers the minimum where a and b are close: equal inputs with k = 4 drop by 1, and inputs at
// least k apart give the plain minimum. k must be above 0, as it divides.
float SmoothMin(float a, float b, float k) {
    float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

}  // namespace

Shape SmoothUnion(const Shape& a, const Shape& b, float k) { return SmoothUnion(std::vector<Shape>{a, b}, k); }

Shape SmoothUnion(const std::vector<Shape>& shapes, float k) {
    // Only supplies the combined bounds and slope limit; its distance is not evaluated.
    Shape hard = Union(shapes);
    return Shape(
        [=](glm::vec2 p) {
            float d = shapes.front()(p);
            for (size_t i = 1; i < shapes.size(); ++i) d = SmoothMin(d, shapes[i](p), k);
            return d;
        },
        hard.bounds().Grown(k * 0.25f), hard.lipschitz());
}

Shape Intersect(const Shape& a, const Shape& b) {
    // Boxes that do not overlap give bounds whose min lies past their max.
    return Shape([=](glm::vec2 p) { return std::max(a(p), b(p)); }, a.bounds().Intersected(b.bounds()),
                 std::max(a.lipschitz(), b.lipschitz()));
}

Shape Subtract(const Shape& from, const Shape& cut) {
    // Cutting can only remove area, so the first shape's bounds still hold.
    return Shape([=](glm::vec2 p) { return std::max(from(p), -cut(p)); }, from.bounds(),
                 std::max(from.lipschitz(), cut.lipschitz()));
}

Shape Complement(const Shape& s) {
    return Shape([=](glm::vec2 p) { return -s(p); }, Bounds::Everything(), s.lipschitz());
}

Shape Grow(const Shape& s, float by) {
    // Shrinking keeps the old bounds, which are loose but still contain the shape.
    return Shape([=](glm::vec2 p) { return s(p) - by; }, s.bounds().Grown(std::max(by, 0.0f)), s.lipschitz());
}

Shape Outline(const Shape& s, float width, StrokeSide side) {
    switch (side) {
        case StrokeSide::Inside:
            // Negative only between the outline and `width` inside it: with width 3, d = -2 gives
            // -1 and d = -4 gives 1.
            return Shape([=](glm::vec2 p) { float d = s(p); return std::max(d, -d - width); }, s.bounds(),
                         s.lipschitz());
        case StrokeSide::Centre:
            return Shape([=](glm::vec2 p) { return std::abs(s(p)) - width * 0.5f; }, s.bounds().Grown(width * 0.5f),
                         s.lipschitz());
        case StrokeSide::Outside:
            break;
    }
    return Shape([=](glm::vec2 p) { float d = s(p); return std::max(d - width, -d); }, s.bounds().Grown(width),
                 s.lipschitz());
}

// [SECTION] moves

Shape Translate(const Shape& s, glm::vec2 by) {
    Bounds b = s.bounds();
    return Shape([=](glm::vec2 p) { return s(p - by); }, {b.min + by, b.max + by}, s.lipschitz());
}

Shape Rotate(const Shape& s, float degrees, glm::vec2 pivot) {
    glm::vec2 c = Direction(degrees);
    auto turn = [](glm::vec2 v, glm::vec2 cs) { return glm::vec2(v.x * cs.x - v.y * cs.y, v.x * cs.y + v.y * cs.x); };
    const Bounds& b = s.bounds();
    // Starts inside out, so the first corner merged in replaces both ends.
    Bounds out{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (glm::vec2 corner : {b.min, b.max, glm::vec2(b.min.x, b.max.y), glm::vec2(b.max.x, b.min.y)}) {
        glm::vec2 q = pivot + turn(corner - pivot, c);
        out = out.United({q, q});
    }
    // The bounds turn forward but the query point turns back, which negating the sine does.
    glm::vec2 back{c.x, -c.y};
    return Shape([=](glm::vec2 p) { return s(pivot + turn(p - pivot, back)); }, out, s.lipschitz());
}

Shape Scale(const Shape& s, float factor, glm::vec2 pivot) {
    const Bounds& b = s.bounds();
    Bounds out{pivot + (b.min - pivot) * factor, pivot + (b.max - pivot) * factor};
    // Multiplying the result by the factor keeps distances in design units and the slope limit
    // unchanged. A circle of radius 5 scaled by 2, asked 12 from its centre as pivot, gives (6 -
    // 5) * 2 = 2. The factor must be positive.
    return Shape([=](glm::vec2 p) { return s(pivot + (p - pivot) / factor) * factor; }, out, s.lipschitz());
}

Shape MirrorX(const Shape& s, float axis) {
    const Bounds& b = s.bounds();
    // The left and right bounds trade places so min stays below max: 10..30 mirrored at 50 becomes
    // 70..90.
    return Shape([=](glm::vec2 p) { return s({2 * axis - p.x, p.y}); },
                 {{2 * axis - b.max.x, b.min.y}, {2 * axis - b.min.x, b.max.y}}, s.lipschitz());
}

// A positive field value pulls the outline inward and a negative one pushes it out. The added
// slope counts toward the limit: amount 1.6 with field slope 0.9 raises a limit of 1 to 2.44.
Shape Displace(const Shape& s, std::function<float(glm::vec2)> field, float amount, float fieldSlope) {
    return Shape([=](glm::vec2 p) { return s(p) + amount * field(p); }, s.bounds().Grown(std::abs(amount)),
                 s.lipschitz() + std::abs(amount) * fieldSlope);
}

}  // namespace content::ui_art
