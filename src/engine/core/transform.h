// Position, rotation and scale of a scene object, relative to its parent, and the hierarchy.
// Axes: +X right, +Y up, +Z forward. Angles are degrees; euler angles apply Z, then X, then Y.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // [SECTION] hierarchy
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (the local pose is recomputed); otherwise the
    // local pose is kept. A parent that is this transform or one of its children is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null (and an error line) when out of range
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'. Inactive children count.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const { return root_; }
    // The number of the latest pose or parent change in this transform's hierarchy (its root's
    // and everything below it, a child taken out included): it moves on with every such change.
    std::uint64_t hierarchyChange() const { return root_->treeChangedAt_; }
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    // [SECTION] local pose
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat q);
    void SetLocalScale(glm::vec3 s);
    void SetLocalEulerAngles(glm::vec3 degrees);

    // [SECTION] world pose
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat q);
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 p, glm::quat q);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

    // [SECTION] moves
    void Translate(glm::vec3 delta, Space relativeTo = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    // Changes on every change of this transform's world pose (own or inherited), never back to
    // an earlier value: a count of this transform's world-matrix rebuilds. Reading it rebuilds
    // a stale matrix.
    unsigned version() const {
        localToWorldMatrix();
        return version_;
    }

private:
    friend class Engine;
    // Staleness is found on reading: a transform rebuilds when its own pose changed or its
    // parent's version moved on since its last rebuild. Every pose change is numbered and
    // stamps its hierarchy's root, so a transform checked since the latest change in its own
    // hierarchy answers without looking up its parents (a herd's moves leave the scenery's
    // transforms and each other's alone), and a move touches only the moved transform and its root.
    void LocalPoseChanged();
    void Refresh() const;
    void DetachFromParent();
    void SetRootBelow(Transform* root);

    // What a read checks first, side by side: with GameObject's header, one cache line.
    Transform* root_ = this;
    mutable std::uint64_t checkedAt_ = 0;  // the change number when last found current
    Transform* parent_ = nullptr;
    mutable unsigned version_ = 0;
    mutable unsigned parentVersion_ = 0;  // the parent's version at the last rebuild
    GameObject* owner_;
    std::uint64_t treeChangedAt_ = 0;  // on a root: the number of the latest change in its hierarchy
    mutable bool localChanged_ = true;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // Built together when stale: the world matrix, the product of the local rotations up the
    // chain (normalized when read) and of the local scales.
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    std::vector<Transform*> children_;
};

// Unity-style euler helpers: degrees, applied Z, then X, then Y. Angles come back in [0, 360).
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

}  // namespace engine
