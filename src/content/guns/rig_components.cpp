#include "content/guns/rig_components.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/state/camera_rendering_script.h"

namespace content {

namespace {
// The mountains of the outdoor scenes stand up to 1400 units away.
constexpr float kLevelFarPlane = 2000.0f;
}  // namespace

void AttachRigComponents(engine::GameObject*, const RifleParts& parts) {
    if (parts.mainCamera) {
        parts.mainCamera->farClipPlane = kLevelFarPlane;
        parts.mainCamera->gameObject()->AddComponent<CameraRenderingScript>();
    }
}

}  // namespace content
