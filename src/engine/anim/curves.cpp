/*
 * Computes curve values at a normalized time, scales curves by a weight and moves a number
 * smoothly towards a target. Evaluate picks the calculation by the kind of curve the variant
 * holds, and ScaleCurve falls back on it for the function kinds. SmoothDamp stands apart and keeps
 * its state between calls in the caller's velocity.
 */
#include "engine/anim/curves.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/transform.h"

namespace engine {

namespace {

glm::vec3 EvaluateKeys(const Keyframes& keys, float u) {
    if (keys.empty()) return glm::vec3(0.0f);
    if (u <= keys.front().time) return keys.front().value;
    if (u >= keys.back().time) return keys.back().value;
    // The tests above leave u strictly between the first and last key, so next has a key before it
    // and is not the end.
    auto next = std::upper_bound(keys.begin(), keys.end(), u, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float f = span > 0.0f ? (u - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * EaseValue(b.ease, f);
}

}  // namespace

glm::vec3 Evaluate(const Curve& curve, float u) {
    if (const auto* o = std::get_if<Oscillator>(&curve)) {
        // Phase counts in cycles: 0.25 at u = 0 already gives the full amplitude.
        return o->offset + o->amplitude * std::sin(glm::two_pi<float>() * (o->cycles * u + o->phase));
    }
    if (const auto* k = std::get_if<Keyframes>(&curve)) return EvaluateKeys(*k, u);
    if (const auto* turn = std::get_if<RotationFunction>(&curve)) return *turn ? QuatToEuler((*turn)(u)) : glm::vec3(0.0f);
    const auto& f = std::get<CurveFunction>(curve);
    return f ? f(u) : glm::vec3(0.0f);
}

Curve ScaleCurve(const Curve& curve, float weight) {
    if (const auto* o = std::get_if<Oscillator>(&curve)) {
        Oscillator s = *o;
        s.amplitude *= weight;
        s.offset *= weight;
        return s;
    }
    if (const auto* k = std::get_if<Keyframes>(&curve)) {
        Keyframes s = *k;
        for (Key& key : s) key.value *= weight;
        return s;
    }
    // A scaled rotation function comes out as Euler degrees, so weight 0.5 halves the angles, not
    // the quaternion.
    return CurveFunction([curve, weight](float u) { return Evaluate(curve, u) * weight; });
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Arriving past the target means the step was longer than the approach: stop on it.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace engine
