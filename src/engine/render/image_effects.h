// Image effects: components on a camera's object that change what that camera drew, each
// switched by its enabled flag. They apply, in component order, after the camera has drawn,
// to everything in the picture so far (so an effect on the main camera sits under the weapon
// camera that draws after it).
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace engine {

enum class ImageEffectKind { ColorTint, DamageTint, ScreenBlood };

class ImageEffect : public Component {
public:
    virtual ImageEffectKind kind() const = 0;
    virtual glm::vec4 effectColor() const = 0;
    virtual float effectStrength() const = 0;  // 0 shows nothing
};

// Multiplies the picture by a colour: the X-ray view's tint.
class ColorTintEffect final : public ImageEffect {
public:
    glm::vec4 color{0.55f, 1.0f, 0.75f, 1.0f};
    float strength = 1.0f;  // 0 no change .. 1 full tint

    ImageEffectKind kind() const override { return ImageEffectKind::ColorTint; }
    glm::vec4 effectColor() const override { return color; }
    float effectStrength() const override { return strength; }
};

// A red wash, darker toward the edges: the player has been hurt or killed.
class DamageTintEffect final : public ImageEffect {
public:
    glm::vec4 color{0.75f, 0.02f, 0.02f, 1.0f};
    float intensity = 0.55f;  // 0..1

    ImageEffectKind kind() const override { return ImageEffectKind::DamageTint; }
    glm::vec4 effectColor() const override { return color; }
    float effectStrength() const override { return intensity; }
};

// Splashes of blood over the screen's edges.
class ScreenBloodEffect final : public ImageEffect {
public:
    glm::vec4 color{0.55f, 0.0f, 0.02f, 0.9f};
    float intensity = 1.0f;  // 0..1

    ImageEffectKind kind() const override { return ImageEffectKind::ScreenBlood; }
    glm::vec4 effectColor() const override { return color; }
    float effectStrength() const override { return intensity; }
};

// Switches the main camera's effect of type Effect; nothing when there is no such camera or effect.
template <class Effect>
void SetMainCameraEffect(bool on) {
    if (Camera* cam = Camera::main()) {
        if (auto* effect = cam->GetComponent<Effect>()) effect->SetEnabled(on);
    }
}

}  // namespace engine
