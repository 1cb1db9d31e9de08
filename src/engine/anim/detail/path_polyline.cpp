/*
 * Samples a path into points with a running distance for each, then answers where a given distance
 * lies and which way the path heads there. Build fills the arrays through Append; the queries find
 * a segment by binary search over the running distances and interpolate inside it, so equal steps
 * of distance give equal travel along the polyline however unevenly the samples fall.
 */
#include "engine/anim/detail/path_polyline.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSamplesPerLeg = 16;

// A point of the centripetal Catmull-Rom segment from p1 to p2 (t in [0, 1]), Barry and
// Goldman's pyramid with knot spacing sqrt(distance).
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    // Coinciding points would put two knots in the same place and make the pyramid below divide by
    // zero; the floor keeps them apart.
    auto knot = [](glm::vec3 a, glm::vec3 b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); };
    float t0 = 0.0f;
    float t1 = t0 + knot(p0, p1);
    float t2 = t1 + knot(p1, p2);
    float t3 = t2 + knot(p2, p3);
    float u = t1 + (t2 - t1) * t;
    glm::vec3 a1 = (t1 - u) / (t1 - t0) * p0 + (u - t0) / (t1 - t0) * p1;
    glm::vec3 a2 = (t2 - u) / (t2 - t1) * p1 + (u - t1) / (t2 - t1) * p2;
    glm::vec3 a3 = (t3 - u) / (t3 - t2) * p2 + (u - t2) / (t3 - t2) * p3;
    glm::vec3 b1 = (t2 - u) / (t2 - t0) * a1 + (u - t0) / (t2 - t0) * a2;
    glm::vec3 b2 = (t3 - u) / (t3 - t1) * a2 + (u - t1) / (t3 - t1) * a3;
    return (t2 - u) / (t2 - t1) * b1 + (u - t1) / (t2 - t1) * b2;
}

}  // namespace

// The first point lies at 0 and each later one adds its straight distance from the one before, so
// distance_ never decreases, which the binary search needs.
void PathPolyline::Append(glm::vec3 p) {
    float d = points_.empty() ? 0.0f : distance_.back() + glm::length(p - points_.back());
    points_.push_back(p);
    distance_.push_back(d);
}

PathPolyline PathPolyline::Build(const std::vector<glm::vec3>& waypoints, bool curved, bool closed) {
    PathPolyline path;
    const int n = static_cast<int>(waypoints.size());
    path.Append(waypoints[0]);
    path.waypointDistance_.push_back(0.0f);
    // Four waypoints give three legs when open and four when closed; a single one gives none and
    // leaves a path of length 0.
    const int legs = closed && n > 1 ? n : n - 1;
    auto at = [&](int i) {
        if (closed) return waypoints[((i % n) + n) % n];
        // Past an open end the neighbouring waypoint is mirrored through the end one (0 and 3 give
        // -3), so the first and last legs have four points to curve through.
        if (i < 0) return 2.0f * waypoints[0] - waypoints[std::min(1, n - 1)];
        if (i >= n) return 2.0f * waypoints[n - 1] - waypoints[std::max(n - 2, 0)];
        return waypoints[i];
    };
    for (int leg = 0; leg < legs; ++leg) {
        glm::vec3 p1 = at(leg), p2 = at(leg + 1);
        if (curved && glm::length(p2 - p1) > 1e-5f) {
            glm::vec3 p0 = at(leg - 1), p3 = at(leg + 2);
            for (int s = 1; s < kSamplesPerLeg; ++s) {
                path.Append(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / kSamplesPerLeg));
            }
        }
        path.Append(p2);
        // The closing leg ends on waypoint 0, which has its distance already, so it adds points
        // but no waypoint entry.
        if (leg + 1 < n) path.waypointDistance_.push_back(path.distance_.back());
    }
    return path;
}

size_t PathPolyline::SegmentAt(float distance) const {
    // The segment starts one before the first point that lies beyond the distance: with points at
    // 0, 2 and 5, a distance of 2 gives segment 1. The cap below keeps i + 1 a valid index at the
    // end of the path.
    auto it = std::upper_bound(distance_.begin(), distance_.end(), distance);
    size_t i = it == distance_.begin() ? 0 : static_cast<size_t>(it - distance_.begin()) - 1;
    return std::min(i, points_.size() >= 2 ? points_.size() - 2 : 0);
}

glm::vec3 PathPolyline::PositionAt(float distance) const {
    if (points_.size() < 2) return points_.front();
    size_t i = SegmentAt(distance);
    float span = distance_[i + 1] - distance_[i];
    float f = span > 0.0f ? std::clamp((distance - distance_[i]) / span, 0.0f, 1.0f) : 0.0f;
    return points_[i] + (points_[i + 1] - points_[i]) * f;
}

glm::vec3 PathPolyline::DirectionAt(float distance) const {
    if (points_.size() < 2 || length() <= 0.0f) return glm::vec3(0.0f);
    size_t i = SegmentAt(distance);
    // Skip legs of no length (repeated waypoints) to find where the path heads.
    for (size_t j = i; j + 1 < points_.size(); ++j) {
        glm::vec3 d = points_[j + 1] - points_[j];
        if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
    // Only repeated points lie ahead, so the nearest piece behind that has a length gives the
    // heading.
    for (size_t j = i; j > 0; --j) {
        glm::vec3 d = points_[j] - points_[j - 1];
        if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
    return glm::vec3(0.0f);
}

}  // namespace engine
