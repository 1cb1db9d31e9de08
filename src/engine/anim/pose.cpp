/*
 * Combines poses bone by bone as a full blend, an override or an addition. Each changes its first
 * argument in place and merges the channel bits, so the result records what either side wrote.
 */
#include "engine/anim/pose.h"

namespace engine {

namespace {
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
}

void Pose::Reset(size_t boneCount) {
    rotation.assign(boneCount, kIdentity);
    position.assign(boneCount, glm::vec3(0.0f));
    channels.assign(boneCount, 0);
}

glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    // Also keeps opposite quaternions from cancelling to a sum near zero, which could not be
    // normalised.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

void BlendPose(Pose& into, const Pose& other, float t) {
    for (size_t i = 0; i < into.size(); ++i) {
        into.rotation[i] = Nlerp(into.rotation[i], other.rotation[i], t);
        into.position[i] += (other.position[i] - into.position[i]) * t;
        into.channels[i] |= other.channels[i];
    }
}

void OverridePose(Pose& into, const Pose& layer, float weight) {
    // The size of `into` drives the loop, so `layer` needs at least as many bones.
    for (size_t i = 0; i < into.size(); ++i) {
        std::uint8_t ch = layer.channels[i];
        if (ch & kRotationChannel) into.rotation[i] = Nlerp(into.rotation[i], layer.rotation[i], weight);
        if (ch & kPositionChannel) into.position[i] += (layer.position[i] - into.position[i]) * weight;
        into.channels[i] |= ch;
    }
}

void AddPose(Pose& into, const Pose& layer, float weight) {
    for (size_t i = 0; i < into.size(); ++i) {
        std::uint8_t ch = layer.channels[i];
        // The weight fades the turn from the identity: a 30 degree offset at 0.5 adds 15.
        if (ch & kRotationChannel) into.rotation[i] = glm::normalize(into.rotation[i] * Nlerp(kIdentity, layer.rotation[i], weight));
        if (ch & kPositionChannel) into.position[i] += layer.position[i] * weight;
        into.channels[i] |= ch;
    }
}

}  // namespace engine
