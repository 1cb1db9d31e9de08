// An anti-aliased painter over signed distance shapes. Coverage comes from each pixel's
// distance to the outline (no supersampling), so edges are exact at any scale. The painter
// works on a premultiplied float surface and hands back straight-alpha RGBA8 at the end.
//
//   Painter p(256, 256);
//   p.SetView(256 / 100.0f);                      // draw on a 100 × 100 design grid
//   p.Shadow(Circle({50, 50}, 40), {0, 3}, 4, Hex(0x000000, 0.4f));
//   p.Fill(Circle({50, 50}, 40), Paint::Vertical(10, 90, Hex(0x6fd35b), Hex(0x2e8c2a)));
//   engine::Bitmap image = p.Finish();
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "assets/ui_art/paint.h"
#include "engine/render/image.h"
#include "assets/ui_art/shape.h"

namespace content::ui_art {

class Painter {
public:
    enum class Blend {
        Over,   // paint over what is there
        Erase,  // remove what is there, as much as the paint's alpha
        Atop,   // paint only over what is there, keeping its alpha
    };

    // [Limit: width, height >= 1]
    Painter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Shapes and paints are given in design units: pixel = origin + design × scale.
    void SetView(float scale, glm::vec2 origin = {0, 0});
    float scale() const { return scale_; }

    void Fill(const Shape& shape, const Paint& paint, Blend blend = Blend::Over);
    // A band of `width` design units along the shape's outline.
    void Stroke(const Shape& shape, float width, StrokeSide side, const Paint& paint, Blend blend = Blend::Over);
    // The shape moved by `offset`, its edge blurred over `softness` design units each side.
    void Shadow(const Shape& shape, glm::vec2 offset, float softness, glm::vec4 color, Blend blend = Blend::Over);
    // A halo fading from the outline to nothing over `radius` design units; full inside.
    void Glow(const Shape& shape, float radius, glm::vec4 color, Blend blend = Blend::Over);

    engine::Bitmap Finish() const;

private:
    enum class Edge { Sharp, Soft, Halo };
    void Cover(const Shape& shape, const Paint& paint, Blend blend, Edge edge, float reachPx);

    int width_;
    int height_;
    float scale_ = 1.0f;
    glm::vec2 origin_{0};
    std::vector<glm::vec4> surface_;  // premultiplied RGBA, row 0 at the top
};

}  // namespace content::ui_art
