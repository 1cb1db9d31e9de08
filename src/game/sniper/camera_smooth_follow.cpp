#include "game/sniper/camera_smooth_follow.h"

#include <algorithm>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/sniper/bullet_control.h"
#include "game/sniper/generic_shooter.h"

namespace {
constexpr float kHitFOVFrom = 15.0f;
constexpr float kHitFOVTo = 60.0f;
constexpr float kHitFOVSeconds = 0.2f;
const glm::vec3 kBackAway{0.0f, 0.0f, -15.0f};  // own axes, over kBackAwaySeconds
constexpr float kBackAwaySeconds = 1.0f;

}  // namespace

void CameraSmoothFollow::Awake() {
    _instance = this;
    camera_ = GetComponent<engine::Camera>();
}

void CameraSmoothFollow::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void CameraSmoothFollow::SetCameraMovementStatus(bool isMove, engine::Transform* _target, eCameraMode mCameraMode) {
    _fUpdateTime = kChaseGainStart;
    mMode = mCameraMode;
    isCameraMovement = isMove;
    const bool right = genericShooter::myScript && genericShooter::myScript->isRightplace;
    _RightLeftMovementVal = right ? kSideOffset : -kSideOffset;
    if (camera_) camera_->SetEnabled(isMove);
    target = _target ? _target->gameObject() : nullptr;
    chase_.Reset(transform()->position());
    clear_ = transform()->position();
}

glm::vec3 CameraSmoothFollow::KeepClear(glm::vec3 from, glm::vec3 to) const {
    glm::vec3 at = from, move = to - from;
    // What is left of a move after it meets a surface slides along that surface: a view that
    // only stopped would stick to ground it grazes and watch the bullet fly off.
    for (int sweep = 0; sweep < 3; ++sweep) {
        const float length = glm::length(move);
        if (length < 1e-5f) break;
        engine::RaycastHit hit;
        // Every layer: the crowns and arch spans that shots pass are solid to the view.
        if (!engine::Physics::SphereCast(at, kClearance, move, hit, length, engine::Physics::kAllLayers,
                                         engine::QueryTriggerInteraction::Ignore)) {
            return at + move;
        }
        // Loose things in flight (a spent casing) do not stop the view.
        if (const engine::Rigidbody* body = hit.rigidbody(); body && !body->isKinematic()) return at + move;
        const float travelled = std::max(hit.distance - 0.05f, 0.0f) / length;
        at += move * travelled;
        const glm::vec3 rest = move * (1.0f - travelled);
        move = rest - hit.normal * glm::dot(rest, hit.normal);
    }
    return at;
}

// The bullet's simulated pose in the fixed step, its shown pose in the frame; anything else
// where it stands.
glm::vec3 CameraSmoothFollow::TargetPosition(bool shown) const {
    engine::GameObject* t = target.get();
    if (auto* bullet = t->GetComponent<BulletControl>(); bullet && bullet->isMoveBullet) {
        return shown ? bullet->ShownPosition() : bullet->SimulatedPosition();
    }
    return t->transform()->position();
}

void CameraSmoothFollow::LookAtTarget(bool shown) {
    const glm::vec3 at = TargetPosition(shown);
    if (glm::distance(at, transform()->position()) > 1e-4f) transform()->LookAt(at);
}

void CameraSmoothFollow::FixedUpdate() {
    if (!isCameraMovement || !target) return;
    if (mMode != eCameraMode::CP3) {
        LookAtTarget(false);
        return;
    }
    const float step = engine::Time::fixedDeltaTime;
    const glm::vec3 goal = TargetPosition(false);
    const glm::vec3 chasePoint = goal + target->transform()->right() * _RightLeftMovementVal;
    _fUpdateTime = engine::mathf::Lerp(_fUpdateTime, kChaseGainEnd, 5.0f * step);
    const glm::vec3 wanted = glm::mix(chase_.current, chasePoint, std::clamp(step * _fUpdateTime, 0.0f, 1.0f));
    chase_.Step(KeepClear(chase_.current, wanted));
    clear_ = chase_.current;
    transform()->SetPosition(chase_.current);
    LookAtTarget(false);
    const bool right = genericShooter::myScript && genericShooter::myScript->isRightplace;
    _RightLeftMovementVal = engine::mathf::Lerp(_RightLeftMovementVal, right ? -kSideOffset : kSideOffset, 0.5f * step);
}

void CameraSmoothFollow::LateUpdate() {
    if (!isCameraMovement || !target) return;
    if (mMode == eCameraMode::CP3) {
        transform()->SetPosition(chase_.Shown());
    } else {
        // The back-away tween moved the camera; it goes only as far as is clear.
        clear_ = KeepClear(clear_, transform()->position());
        transform()->SetPosition(clear_);
    }
    LookAtTarget(true);
}

void CameraSmoothFollow::ChangeFOV() {
    engine::Tween::Value(gameObject(), kHitFOVFrom, kHitFOVTo, kHitFOVSeconds).SetEase(engine::Ease::Linear).OnUpdate("FOVChange");
    engine::Tween::MoveBy(gameObject(), kBackAway, kBackAwaySeconds, engine::Space::Self).SetEase(engine::Ease::Linear);
}

void CameraSmoothFollow::FOVChange(float _val) {
    if (camera_) camera_->fieldOfView = _val;
}

const engine::MethodTable& CameraSmoothFollow::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<CameraSmoothFollow>("CameraSmoothFollow").Add("FOVChange", &CameraSmoothFollow::FOVChange);
    return table;
}
