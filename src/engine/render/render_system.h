// The render module's engine system: it steps particle systems after LateUpdate and, in the
// Render step, culls what every camera sees, and hands the frame to its backend (OpenGL, or
// the null backend when headless). Everything the game sets (enabled flags, fields of view,
// materials) lives in the components, so game logic runs the same on either backend.
//
// One RenderSystem at a time; it registers with Engine::instance when made and leaves it when
// destroyed. When a scene is unloaded, RenderSettings return to their defaults.
#pragma once

#include <memory>
#include <span>
#include <thread>

#include "engine/core/engine.h"
#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/render/overlay.h"

namespace engine {

class Mesh;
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
    // Hands meshes to the backend now rather than at their first draw, so a drawOnly mesh gives
    // its arrays up while the scene is still being built (see Mesh::SetArraysFreedOnUpload).
    // Several at once are packed for the driver on all cores. Invalid and empty meshes are
    // skipped, and so is a mesh given twice. Only the thread that made the system can upload;
    // from any other this does nothing.
    void Upload(const Mesh& mesh);
    void Upload(std::span<const Mesh* const> meshes);
    const char* backendName() const;

    void AfterLateUpdate() override;
    void Render() override;
    void SceneUnloading() override;

private:
    std::unique_ptr<RenderBackend> backend_;
    OverlayDrawList overlay_;
    FrameDesc frame_;
    std::thread::id thread_ = std::this_thread::get_id();
    std::unique_ptr<detail::StillCasters> stillCasters_;
};

}  // namespace engine
