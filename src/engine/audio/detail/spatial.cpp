/*
 * Turns a source's place relative to the listener into a gain factor and a unit direction, both
 * faded in by the clamped spatial blend; a blend of zero returns the default mix untouched.
 */
#include "engine/audio/detail/spatial.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"

namespace engine::detail {

SpatialMix Spatialize(const ListenerPose& listener, const SpatialInput& source) {
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    SpatialMix mix;
    if (blend <= 0.0f) return mix;

    const float minDistance = std::max(source.minDistance, 0.01f);
    const float maxDistance = std::max(source.maxDistance, minDistance);
    const glm::vec3 offset = source.position - listener.position;
    const float distance = glm::length(offset);
    // Inside minDistance the factor stays 1. With limits of 1 and 500, a source 4 units away gets
    // 0.25, which a blend of 0.5 softens to 0.625.
    const float rolloff = minDistance / std::clamp(distance, minDistance, maxDistance);
    mix.attenuation = 1.0f + (rolloff - 1.0f) * blend;

    if (distance > 1e-4f) {
        const glm::vec3 local = glm::inverse(listener.rotation) * (offset / distance);
        const glm::vec3 heard{local.x, local.y, -local.z};  // our +Z ahead is the backend's -Z
        const glm::vec3 blended = glm::mix(mix.direction, heard, blend);
        // A source straight behind at a blend of 0.5 mixes to a zero vector, which has no
        // direction, so the default one stays.
        if (glm::length(blended) > 1e-4f) mix.direction = glm::normalize(blended);
    }
    return mix;
}

ListenerPose CurrentListenerPose() {
    ListenerPose pose;
    if (AudioListener* listener = AudioListener::current()) {
        pose.position = listener->transform()->position();
        pose.rotation = listener->transform()->rotation();
    }
    return pose;
}

}  // namespace engine::detail
