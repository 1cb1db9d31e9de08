/*
 * Draws the radar by matching live markers to a pool of blip images by index. Markers enter a
 * shared list when enabled and leave it when disabled. After the frame's updates, the map reads
 * the camera's position and heading, places one blip per marker and hides the spares.
 */
#include "ui/level/mini_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {
std::vector<MiniMapMarker*>& Registry() {
    static std::vector<MiniMapMarker*> markers;
    return markers;
}
}  // namespace

// [SECTION] markers

void MiniMapMarker::OnEnable() { Registry().push_back(this); }

// Later markers move down one index and so change blips, which is harmless because colour and
// position are rewritten every update.
void MiniMapMarker::OnDisable() { std::erase(Registry(), this); }

const std::vector<MiniMapMarker*>& MiniMapMarker::Showing() { return Registry(); }

// [SECTION] the radar

glm::vec2 MiniMap::RadarPoint(glm::vec3 point, glm::vec3 player, float headingDeg, float range, float radius) {
    const float h = glm::radians(headingDeg);
    const glm::vec2 offset{point.x - player.x, point.z - player.z};
    // Height is ignored. Facing +X (90 degrees), a point 130 units ahead with range 260 and radius
    // 100 lands at (0, 50).
    const glm::vec2 forward{std::sin(h), std::cos(h)}, right{std::cos(h), -std::sin(h)};
    glm::vec2 at = glm::vec2(glm::dot(offset, right), glm::dot(offset, forward)) * (radius / range);
    const float length = glm::length(at);
    if (length > radius) at *= radius / length;
    return at;
}

// Grows the pool on demand and never shrinks it. Size and sprite are read only when a blip is
// made.
engine::Image* MiniMap::Blip(size_t index) {
    while (blips_.size() <= index) {
        engine::GameObject* go = engine::GameObject::Create("Blip", transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {blipSize, blipSize};
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = blipSprite;
        image->raycastTarget = false;
        blips_.push_back(image);
    }
    return blips_[index];
}

void MiniMap::LateUpdate() {
    engine::Camera* eye = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!eye || !rect) return;
    const glm::vec3 forward = eye->transform()->forward();
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    // Half a blip is taken off so rim blips stay inside: width 200 and blip 22 give 89.
    const float radius = std::max(1.0f, rect->sizeDelta.x * 0.5f - blipSize * 0.5f);
    const glm::vec3 player = eye->transform()->position();
    const std::vector<MiniMapMarker*>& markers = MiniMapMarker::Showing();
    showing_ = static_cast<int>(markers.size());
    for (size_t i = 0; i < markers.size(); ++i) {
        engine::Image* blip = Blip(i);
        blip->gameObject()->SetActive(true);
        blip->color = markers[i]->color;
        blip->rectTransform()->anchoredPosition = RadarPoint(markers[i]->transform()->position(), player, heading, range, radius);
    }
    for (size_t i = markers.size(); i < blips_.size(); ++i) blips_[i]->gameObject()->SetActive(false);
    if (north) north->transform()->SetLocalEulerAngles({0.0f, 0.0f, heading});
}
