// The render module's engine system: it steps particle systems after LateUpdate and, in the
// Render step, culls what every camera sees, and hands the frame to its backend (OpenGL, or
// the null backend when headless). Everything the game sets (enabled flags, fields of view,
// materials) lives in the components, so game logic runs the same on either backend.
//
// One RenderSystem at a time; it registers with Engine::instance when made and leaves it when
// destroyed. When a scene is unloaded, RenderSettings return to their defaults.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/render/overlay.h"

namespace engine {

class RenderBackend;
namespace detail {
class StillCasters;
}

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static inline RenderSystem* instance = nullptr;

    // The overlay to fill for the frame being made (see overlay.h).
    OverlayDrawList& overlay() { return overlay_; }
    // The last frame handed to the backend (the overlay as it was drawn).
    const FrameDesc& lastFrame() const { return frame_; }
    // The last frame's pixels; false for the null backend.
    bool ReadPixels(Bitmap& out);
    const char* backendName() const;

    void AfterLateUpdate() override;
    void Render() override;
    void SceneUnloading() override;

private:
    std::unique_ptr<RenderBackend> backend_;
    OverlayDrawList overlay_;
    FrameDesc frame_;
    std::unique_ptr<detail::StillCasters> stillCasters_;
};

}  // namespace engine
