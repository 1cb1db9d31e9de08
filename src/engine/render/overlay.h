// The 2D overlay: screen-space triangles drawn over every camera, for the UI canvas.
//
// Fill RenderSystem::overlay() each frame before the engine's Render step (AfterLateUpdate or
// earlier); the list is drawn after all cameras and image effects, then cleared. Commands draw
// in the order they were added, alpha blended (straight alpha), without depth. Positions are
// screen pixels, origin bottom-left, y up; UVs as in texture.h; colours multiply the texture
// (the empty handle is white). A scissor rect (pixels, bottom-left origin) clips a command.
//
//   OverlayDrawList& list = render.overlay();
//   list.AddQuad(atlas, {10, 10}, {110, 40}, {0, 0}, {1, 1}, {1, 1, 1, 0.8f});
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine {

struct OverlayVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScissorRect&) const = default;
};

struct OverlayCommand {
    TextureHandle texture;
    std::uint32_t firstIndex = 0;  // into indices()
    std::uint32_t indexCount = 0;
    std::optional<ScissorRect> scissor;
};

class OverlayDrawList {
public:
    // `indices` count from the first of `vertices` (three per triangle). Indices past the
    // given vertices are an error line and nothing is added. Adds that share texture and
    // scissor with the command before them join it.
    void AddTriangles(TextureHandle texture, std::span<const OverlayVertex> vertices, std::span<const std::uint32_t> indices,
                      std::optional<ScissorRect> scissor = std::nullopt);
    // An axis-aligned rectangle from `min` to `max` (pixels); uvMin is the UV at `min`'s corner.
    void AddQuad(TextureHandle texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                 std::optional<ScissorRect> scissor = std::nullopt);

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }  // into vertices()
    const std::vector<OverlayCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    void Clear();

private:
    std::vector<OverlayVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<OverlayCommand> commands_;
};

}  // namespace engine
