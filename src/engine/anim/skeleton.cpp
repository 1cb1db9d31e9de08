/*
 * Keeps a list of bones with their rest poses and writes blended poses onto their transforms. Pose
 * and mask entries match bones by index; new bones go at the end, so earlier indices keep their
 * meaning. Apply reads a side table that posed() rebuilds when the engine's free count or the
 * number of bones has changed.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

// A bone is recognised by its object, not its name, so two objects with one name become two bones
// and FindBone gives the first.
int Skeleton::AddBone(Transform* bone) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].object.get() == bone->gameObject()) return static_cast<int>(i);
    }
    bones_.push_back({bone->gameObject(), bone->gameObject()->name, bone->localRotation(), bone->localPosition()});
    return static_cast<int>(bones_.size()) - 1;
}

void Skeleton::AddHierarchy(Transform* top) {
    AddBone(top);
    for (Transform* child : top->children()) AddHierarchy(child);
}

void Skeleton::AddDescendants() {
    for (Transform* child : transform()->children()) AddHierarchy(child);
}

int Skeleton::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Transform* Skeleton::bone(int index) const {
    GameObject* go = bones_[index].object.get();
    return go ? go->transform() : nullptr;
}

void Skeleton::CaptureRestPose() {
    for (Bone& b : bones_) {
        if (GameObject* go = b.object.get()) {
            b.restRotation = go->transform()->localRotation();
            b.restPosition = go->transform()->localPosition();
        }
    }
    // The side table holds copies of the rest poses, so it is marked stale here.
    posedAt_ = ~std::uint64_t{0};
}

const std::vector<Skeleton::Posed>& Skeleton::posed() const {
    // Without an engine the count is one below the stale mark, so the mark still forces a rebuild.
    const std::uint64_t frees = Engine::instance ? Engine::instance->freeCount() : ~std::uint64_t{0} - 1;
    if (posedAt_ == frees && posed_.size() == bones_.size()) return posed_;
    posed_.clear();
    for (const Bone& b : bones_) {
        GameObject* go = b.object.get();
        posed_.push_back({go ? go->transform() : nullptr, b.restRotation, b.restPosition});
    }
    posedAt_ = frees;
    return posed_;
}

void Skeleton::Apply(const Pose& pose, const std::vector<std::uint8_t>& mask) const {
    const std::vector<Posed>& bones = posed();
    // With 12 bones and a mask sized for 10, only the first 10 are posed.
    size_t n = std::min({bones.size(), mask.size(), pose.size()});
    for (size_t i = 0; i < n; ++i) {
        std::uint8_t m = mask[i];
        Transform* t = bones[i].transform;
        if (!m || !t) continue;
        if (m & kRotationChannel) t->SetLocalRotation(bones[i].restRotation * pose.rotation[i]);
        if (m & kPositionChannel) t->SetLocalPosition(bones[i].restPosition + pose.position[i]);
    }
}

Skeleton& SkeletonOf(GameObject& owner) {
    // A Skeleton already present is returned as it is, even if it holds no bones.
    if (Skeleton* s = owner.GetComponent<Skeleton>()) return *s;
    Skeleton* made = owner.AddComponent<Skeleton>();
    made->AddDescendants();
    return *made;
}

}  // namespace engine
