// A pose: per bone, an offset from the skeleton's rest pose. Clips write poses, animators blend
// them, and the skeleton applies them to its bones (see skeleton.h).
//
// Offsets compose with the rest pose as
//   local rotation = rest rotation * offset rotation     (the offset turns the bone in its own frame)
//   local position = rest position + offset position     (in the parent's frame, scene units)
// An offset that no clip wrote is the identity, so blending with it moves the bone toward rest.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Which offsets of a bone a clip wrote; bits of Pose::channels.
enum PoseChannel : std::uint8_t {
    kRotationChannel = 1,
    kPositionChannel = 2,
};

struct Pose {
    std::vector<glm::quat> rotation;
    std::vector<glm::vec3> position;
    std::vector<std::uint8_t> channels;

    // `boneCount` identity offsets with no channel written. Keeps its storage.
    void Reset(size_t boneCount);
    size_t size() const { return channels.size(); }
};

// Interpolation on the shorter arc, normalised. t in [0, 1].
glm::quat Nlerp(glm::quat a, glm::quat b, float t);

// into := into moved toward `other` by t (0 keeps into, 1 takes other), on every bone.
// Both poses have the same size. The channels become the union of both.
void BlendPose(Pose& into, const Pose& other, float t);
// The same, limited to the bones and channels that `layer` wrote (an override layer).
void OverridePose(Pose& into, const Pose& layer, float weight);
// Adds `layer`'s offsets on top of into, scaled by weight (an additive layer).
void AddPose(Pose& into, const Pose& layer, float weight);

}  // namespace engine
