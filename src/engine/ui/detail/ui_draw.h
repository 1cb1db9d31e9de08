// Turns laid-out canvases into triangles: the UI's whole picture for one frame, in screen pixels
// (origin lower-left, y up), in drawing order, batched by texture and clip rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace engine {

class Canvas;
class Image;
class Text;

// Stands for the font atlas (FontAtlas::Shared) in draw commands; whoever draws the list puts
// the atlas's texture in its place. Real texture ids never reach this value.
inline constexpr TextureHandle kFontAtlasTexture{0xFFFFFFFFu};

struct UiVertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
    glm::vec4 color;     // straight (not premultiplied) alpha
};

struct UiDrawCommand {
    TextureHandle texture;  // none: untextured (white)
    bool clip = false;
    Rect clipRect;          // screen pixels, when clip is set
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear();
    // Appends a convex polygon (a fan from its first vertex) under the given texture and clip.
    void AddPolygon(const UiVertex* v, size_t count, TextureHandle texture, const Rect* clip);
    void AddQuad(const UiVertex v[4], TextureHandle texture, const Rect* clip) { AddPolygon(v, 4, texture, clip); }
};

// Builds the whole frame's UI, canvases in sorting order.
void BuildUiDrawList(const std::vector<Canvas*>& canvases, UiDrawList& out);
void AppendImage(const Image& image, float canvasScale, float alpha, const Rect* clip, UiDrawList& out);
void AppendText(const Text& text, float canvasScale, float alpha, const Rect* clip, UiDrawList& out);

}  // namespace engine
