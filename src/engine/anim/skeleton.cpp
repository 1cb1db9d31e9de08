#include "engine/anim/skeleton.h"

#include <algorithm>

namespace engine {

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
}

void Skeleton::Apply(const Pose& pose, const std::vector<std::uint8_t>& mask) const {
    size_t n = std::min({bones_.size(), mask.size(), pose.size()});
    for (size_t i = 0; i < n; ++i) {
        std::uint8_t m = mask[i];
        if (!m) continue;
        GameObject* go = bones_[i].object.get();
        if (!go) continue;
        Transform* t = go->transform();
        if (m & kRotationChannel) t->SetLocalRotation(bones_[i].restRotation * pose.rotation[i]);
        if (m & kPositionChannel) t->SetLocalPosition(bones_[i].restPosition + pose.position[i]);
    }
}

Skeleton& SkeletonOf(GameObject& owner) {
    if (Skeleton* s = owner.GetComponent<Skeleton>()) return *s;
    Skeleton* made = owner.AddComponent<Skeleton>();
    made->AddDescendants();
    return *made;
}

}  // namespace engine
