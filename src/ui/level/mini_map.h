// The mini-map: a radar in a corner of the HUD with the player at its centre, heading up, and a
// blip for every live MiniMapMarker. A marker sits on each dinosaur and is switched off when it
// dies, which takes its blip off the radar.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

// A thing the radar shows while this component is active and enabled.
class MiniMapMarker : public engine::Component {
public:
    glm::vec4 color{1.0f, 0.32f, 0.22f, 1.0f};  // the blip's tint

    void OnEnable() override;
    void OnDisable() override;

    // Every marker showing now, in the order they came on.
    static const std::vector<MiniMapMarker*>& Showing();
};

// On the radar's element (its rect a square); the player is the main camera.
class MiniMap : public engine::Component {
public:
    // Scene units from the player to the radar's rim; farther blips sit on the rim. A sniper's
    // herd grazes far off, an assault wave fights close: the level picks one of the two.
    static constexpr float kSniperRange = 260.0f, kAssaultRange = 90.0f;
    float range = kSniperRange;
    float blipSize = 22.0f; // canvas units
    std::shared_ptr<const engine::Sprite> blipSprite;
    engine::RectTransform* north = nullptr;  // optional: a mark kept pointing at world +Z

    void LateUpdate() override;

    // Where a world point lies on the radar, in canvas units from its centre, for a player at
    // `player` facing `heading` degrees (0 along +Z, growing toward +X). Clamped to `radius`.
    static glm::vec2 RadarPoint(glm::vec3 point, glm::vec3 player, float headingDeg, float range, float radius);

    // The blips placed in the last update, in marker order (for tests and shots).
    const std::vector<engine::Image*>& blips() const { return blips_; }
    int blipsShowing() const { return showing_; }

private:
    engine::Image* Blip(size_t index);

    std::vector<engine::Image*> blips_;
    int showing_ = 0;
};
