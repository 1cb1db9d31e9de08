#include "engine/render/detail/still_casters.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/frame.h"
#include "engine/render/renderer.h"

namespace engine::detail {
namespace {
constexpr std::uint64_t kForgetFrames = 600;  // poses of renderers unseen this long are dropped

std::uint64_t Mix(std::uint64_t h, std::uint64_t value) {
    h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
}  // namespace

void StillCasters::BeginFrame(glm::vec3 eye) {
    ++frame_;
    signature_ = 0;
    const glm::vec3 away = glm::abs(eye - anchor_);
    if (!anchored_ || std::max({away.x, away.y, away.z}) > kAnchorStep) {
        anchor_ = eye;
        anchored_ = true;
    }
    if (frame_ % kForgetFrames == 0) std::erase_if(poses_, [&](const auto& entry) { return entry.second.seenFrame + kForgetFrames < frame_; });
}

bool StillCasters::IsStill(const Renderer& r) {
    if (dynamic_cast<const SkinnedMeshRenderer*>(&r)) return false;
    const unsigned version = r.transform()->version();
    auto [it, fresh] = poses_.try_emplace(&r);
    Pose& pose = it->second;
    // One not seen last frame (new, come into range, or a new one at a freed one's address)
    // counts as still until it moves: only a mover pays for a second drawing of the kept map.
    if (fresh || pose.seenFrame + 1 != frame_) pose = Pose{version, frame_ - kStillFrames, frame_};
    else if (pose.version != version) pose = Pose{version, frame_, frame_};
    pose.seenFrame = frame_;
    return frame_ - pose.sinceFrame >= kStillFrames;
}

void StillCasters::AddStill(const DrawItem& item) {
    signature_ = Mix(signature_, reinterpret_cast<std::uintptr_t>(item.renderer));
    signature_ = Mix(signature_, item.mesh->id());
    signature_ = Mix(signature_, item.mesh->version());
    signature_ = Mix(signature_, item.renderer->transform()->version());
}

bool StillCasters::EndFrame(std::uint64_t mapKey) {
    std::uint64_t s = Mix(signature_, mapKey);
    for (float v : {anchor_.x, anchor_.y, anchor_.z}) s = Mix(s, static_cast<std::uint64_t>(std::lround(v * 1024.0f)));
    const bool redraw = !kept_ || s != keptSignature_;
    keptSignature_ = s;
    kept_ = true;
    return redraw;
}

}  // namespace engine::detail
