// The drawing backends a RenderSystem can be given.
#pragma once

#include <memory>

#include "engine/render/detail/render_backend.h"

namespace engine {

// Draws nothing and needs no display; the frame's description is still built and kept.
std::unique_ptr<RenderBackend> CreateNullBackend();
// OpenGL 3.3 core on the calling thread's current context. Null (and an error line) when the
// context is missing or too old, or the shaders do not build.
std::unique_ptr<RenderBackend> CreateGLBackend();

}  // namespace engine
