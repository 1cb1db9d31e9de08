#include "game/state/camera_rendering_script.h"

#include "engine/render/camera.h"
#include "assets/vocabulary.h"

void CameraRenderingScript::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;  // no main camera in this scene: nothing to limit
    camera->layerCullDistances.fill(0.0f);
    camera->layerCullDistances[layers::kDistant] = kDistantCull;
    // By straight-line distance: along the view, a patch at the screen's edge would pass the
    // cull and vanish as a pan brings it to the middle.
    camera->layerCullSpherical = true;
}
