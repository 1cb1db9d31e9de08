// A skeleton: the bones (scene objects' transforms) that animation poses, each with a name for
// lookup and a rest pose. Bones are posed through their local rotation and position only; a
// skinned mesh reads their world matrices elsewhere.
//
// An Animator or Animation uses the Skeleton on its own object. When there is none, it adds one
// that holds every descendant of the object (not the object itself), so clips can name any child.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/pose.h"
#include "engine/core/component.h"

namespace engine {

class Skeleton : public Component {
public:
    // Adds a bone and takes its current local pose as its rest pose; returns its index. A bone
    // already present keeps its index. Bones are looked up by their object's name.
    int AddBone(Transform* bone);
    // Adds `top` and all its descendants, depth first.
    void AddHierarchy(Transform* top);
    // Adds every descendant of this skeleton's own object, depth first.
    void AddDescendants();

    // The first bone with that name, or -1.
    int FindBone(std::string_view name) const;
    int boneCount() const { return static_cast<int>(bones_.size()); }
    // Null once the bone's object has been freed.
    Transform* bone(int index) const;
    const std::string& boneName(int index) const { return bones_[index].name; }
    glm::quat restRotation(int index) const { return bones_[index].restRotation; }
    glm::vec3 restPosition(int index) const { return bones_[index].restPosition; }
    // Takes every bone's current local pose as its rest pose.
    void CaptureRestPose();

    // Poses the bones whose bit is set in `mask` (PoseChannel bits, one byte per bone): rest
    // composed with the pose's offset. Bones not in the mask are left alone.
    void Apply(const Pose& pose, const std::vector<std::uint8_t>& mask) const;

private:
    struct Bone {
        Ref<GameObject> object;
        std::string name;
        glm::quat restRotation;
        glm::vec3 restPosition;
    };
    // What posing reads, side by side: each bone's transform (null once freed) and rest pose,
    // checked against the objects' lives once per change of the engine's free count rather than
    // through each bone's life token every frame.
    struct Posed {
        Transform* transform;
        glm::quat restRotation;
        glm::vec3 restPosition;
    };
    const std::vector<Posed>& posed() const;

    std::vector<Bone> bones_;
    mutable std::vector<Posed> posed_;
    mutable std::uint64_t posedAt_ = ~std::uint64_t{0};  // the free count posed_ was checked at
};

// The Skeleton on `owner`, or a new one holding owner's descendants.
Skeleton& SkeletonOf(GameObject& owner);

}  // namespace engine
