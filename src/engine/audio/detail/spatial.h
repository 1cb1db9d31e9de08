// Where a source is heard from and how loud, worked out by the front end so that every backend
// (and the tests) agree.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/detail/audio_backend.h"

namespace engine::detail {

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct SpatialInput {
    glm::vec3 position{0.0f};  // the source, world space
    float spatialBlend = 0.0f;  // [0, 1]
    float minDistance = 1.0f;   // scene units
    float maxDistance = 500.0f; // scene units
};

struct SpatialMix {
    float attenuation = 1.0f;                  // multiplies the gain [0, 1]
    glm::vec3 direction{0.0f, 0.0f, -1.0f};    // backend axes, see VoiceParams
};

// Inverse-distance rolloff (minDistance / distance, held at its maxDistance value beyond it),
// and a direction between straight ahead and the true one, both blended by spatialBlend.
SpatialMix Spatialize(const ListenerPose& listener, const SpatialInput& source);

// The pose of the listener that hears now.
ListenerPose CurrentListenerPose();

}  // namespace engine::detail
