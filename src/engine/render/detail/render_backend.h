// The contract every drawing backend meets (OpenGL in gl_backend.cpp, none in
// null_backend.cpp). A backend draws a FrameDesc and can hand back the picture it drew; it
// keeps no scene state of its own beyond caches of uploaded meshes and textures.
#pragma once

#include <optional>
#include <span>

#include "engine/render/frame.h"
#include "engine/render/image.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual void DrawFrame(const FrameDesc& frame) = 0;
    // The last frame drawn; false when the backend has no pixels (the null backend).
    virtual bool ReadPixels(Bitmap& out) = 0;
    // Takes the meshes (valid, not empty) into the backend's own memory ahead of their first
    // draw; nothing for backends that hold no copies.
    virtual void Upload(std::span<const Mesh* const>) {}
    // What the driver says about graphics memory, in MB, when it says.
    virtual std::optional<int> graphicsMemoryMB() const { return std::nullopt; }
};

}  // namespace engine
