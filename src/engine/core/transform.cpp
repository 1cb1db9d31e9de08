/*
 * Keeps each transform's local pose and parent links, and works out world poses only when they are
 * read. A change marks the transform and stamps the root of its tree with a new number from
 * g_poseChanges. localToWorldMatrix compares those stamps with its own last check and calls
 * Refresh if needed, which brings the parent up to date first and recomputes only if the local
 * pose or the parent's version changed. World setters convert their value to the parent's space
 * and store it as a local pose. Code that alters a local field or a parent link must therefore end
 * in LocalPoseChanged, or readers keep the old matrix.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <string>


#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Brings an angle into [0, 360): -90 becomes 270. Values within 1e-4 of a full turn become 0, so
// rounding noise around zero does not read as nearly 360.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
// translate(p) * mat4_cast(q) * scale(s), written out: the same values without two products.
glm::mat4 Compose(glm::vec3 p, glm::quat q, glm::vec3 s) {
    const glm::mat3 r = glm::mat3_cast(q);
    return {glm::vec4(r[0] * s.x, 0.0f), glm::vec4(r[1] * s.y, 0.0f), glm::vec4(r[2] * s.z, 0.0f), glm::vec4(p, 1.0f)};
}

// a * b of two affine matrices (last row 0 0 0 1), summed in glm's order: the same values with
// the terms that are zero left out.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 m;
    for (int i = 0; i < 3; ++i) m[i] = a[0] * b[i].x + a[1] * b[i].y + a[2] * b[i].z;
    m[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return m;
}

// Numbers every change of a local pose or a parent, anywhere: transforms are posed on the main
// thread. A transform never changed is current at 0 (identity, as made).
std::uint64_t g_poseChanges = 0;

}  // namespace

glm::quat EulerToQuat(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    // Read from the right: a vector is turned about Z, then X, then Y. QuatToEuler relies on this
    // order.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(glm::quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
    // In the Y * X * Z order this element is minus the sine of the X angle. Rounding can push it
    // just past 1, where asin would give NaN, hence the clamp.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near 90 degrees of pitch the cosine of X vanishes, and with it both arguments of each atan2
    // below, so yaw and roll can no longer be told apart.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold the roll into the yaw
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// [SECTION] hierarchy

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses parenting to itself. A cycle
    // would make the walks up and down the tree endless.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Transform.SetParent: '" + owner_->name + "' cannot become a child of itself or its children");
        return;
    }
    // The world pose and scene are read before any link changes, while they still come from the
    // old parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    int oldScene = owner_->scene();

    root_->treeChangedAt_ = ++g_poseChanges;  // the hierarchy left loses a part
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else owner_->sceneId_ = oldScene;
    // Must come before LocalPoseChanged, which stamps root_: the new tree has to receive the
    // stamp.
    SetRootBelow(parent_ ? parent_->root_ : this);

    if (worldPositionStays) {
        if (parent_) {
            glm::quat parentRot = parent_->rotation();
            glm::vec3 parentScale = parent_->lossyScale();
            localRotation_ = glm::normalize(glm::inverse(parentRot) * worldRot);
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            // Divides by the size of the parent's scale and puts its sign back: world 3 under
            // parent -2 gives -1.5. A zero parent axis gives 0 and no division by zero.
            localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values stay as they were, since the world pose now follows
    // another parent. It also forces a recompute if the new parent's version happens to equal the
    // old one's.
    LocalPoseChanged();
    owner_->OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Relies on the rule that a transform with a parent is listed in that parent's children_;
    // erasing end() would be undefined.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform.GetChild: index " + std::to_string(index) + " out of range on '" + owner_->name +
                        "' (" + std::to_string(childCount()) + " children)");
        return nullptr;
    }
    return children_[index];
}

// Walks down one name per segment, so "a/b" finds child b of child a. Among children of the same
// name the first wins, and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->owner_->name == name) { next = child; break; }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts places after the removal: moving A to 1 in [A, B, C] gives [B, A, C]. The
    // clamp lets an index past the end mean last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

void Transform::SetRootBelow(Transform* root) {
    root_ = root;
    for (Transform* child : children_) child->SetRootBelow(root);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

// [SECTION] local pose

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    LocalPoseChanged();
}

void Transform::SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    LocalPoseChanged();
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    LocalPoseChanged();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::LocalPoseChanged() {
    localChanged_ = true;
    root_->treeChangedAt_ = ++g_poseChanges;
}

// [SECTION] world pose

const glm::mat4& Transform::localToWorldMatrix() const {
    // The first test is cheap and holds when nothing has moved anywhere. The second skips changes
    // in other trees: checked at 5, with the counter now 6 and this root stamped 4, the stored
    // matrix still stands.
    if (checkedAt_ != g_poseChanges && root_->treeChangedAt_ > checkedAt_) Refresh();
    return world_;
}

void Transform::Refresh() const {
    // The comma expression refreshes the parent before its version is read, climbing as far up as
    // needed. The parent's world_ fields can then be used directly below.
    const unsigned parentVersion = parent_ ? (parent_->localToWorldMatrix(), parent_->version_) : 0;
    if (localChanged_ || parentVersion != parentVersion_) {
        const glm::mat4 local = Compose(localPosition_, localRotation_, localScale_);
        if (parent_) {
            world_ = AffineProduct(parent_->world_, local);
            worldRotation_ = parent_->worldRotation_ * localRotation_;
            // Scales multiply axis by axis without regard to rotation, so only world_ carries the
            // skew of a turned child under an uneven scale.
            worldScale_ = parent_->worldScale_ * localScale_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
            worldScale_ = localScale_;
        }
        parentVersion_ = parentVersion;
        localChanged_ = false;
        // Tells the children that their stored world pose is out of date; each notices when it is
        // next read.
        ++version_;
    }
    // Set even when nothing was recomputed, so further reads stop at the first test until
    // something moves.
    checkedAt_ = g_poseChanges;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
    // Called for its refresh of worldRotation_; the matrix itself is not used.
    localToWorldMatrix();
    return glm::normalize(worldRotation_);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
    localToWorldMatrix();
    return worldScale_;
}

void Transform::SetPosition(glm::vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    LocalPoseChanged();
}

void Transform::SetRotation(glm::quat q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    LocalPoseChanged();
}

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f)); }

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

// [SECTION] moves

void Transform::Translate(glm::vec3 delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
    glm::quat r = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point, then the transform itself by the same amount. From (1, 0,
    // 0), 90 degrees about Y at the origin leads to (0, 0, -1).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // A target at the transform's own position gives no direction, so the rotation is left alone.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // A direction almost along worldUp leaves no usable sideways axis, so +Z serves as up, for
    // example when looking straight up with Y as worldUp.
    glm::vec3 up = std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
    // quatLookAtLH maps +Z to dir, which is this engine's forward.
    SetRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace engine
