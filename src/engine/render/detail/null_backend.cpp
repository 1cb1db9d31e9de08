// The backend for headless runs: it draws nothing. The RenderSystem still builds and keeps
// every frame's description, so what was culled and drawn can be read back.
#include "engine/render/backends.h"
#include "engine/render/detail/render_backend.h"

namespace engine {
namespace {
class NullBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void DrawFrame(const FrameDesc&) override {}
    bool ReadPixels(Bitmap&) override { return false; }
};
}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
