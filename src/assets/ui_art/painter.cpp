/*
 * Rasterises distance shapes onto a float surface and turns the result into bytes. Fill, Shadow
 * and Glow pick an edge profile and hand over to Cover; Stroke first makes the outline band a
 * shape of its own and fills that. Cover walks the picture in tiles, Coverage turns a distance
 * into 0..1, and Compose blends the scaled paint into the surface. Calls stack in the order made,
 * under the view set at that moment, so SetView belongs before the drawing it is meant for. Finish
 * leaves the surface unchanged.
 */
#include "assets/ui_art/painter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace content::ui_art {

namespace {

constexpr int kTile = 8;

// Coverage 0..1 of a pixel whose centre is `d` pixels from the outline.
float Coverage(float d, float reach, int edge) {
    // The numbers follow the order of Painter::Edge (Sharp, Soft, Halo), which arrives as an int,
    // so the enum and these cases must change together.
    switch (edge) {
        case 0: return std::clamp(0.5f - d, 0.0f, 1.0f);
        case 1: {
            // Needs a reach above 0. With reach 4 and d = -2, t is 0.25 and the coverage 0.84; on
            // the outline it is 0.5.
            float t = std::clamp((d + reach) / (2.0f * reach), 0.0f, 1.0f);
            return 1.0f - t * t * (3.0f - 2.0f * t);
        }
        default: {
            if (d <= 0) return 1.0f;
            float t = 1.0f - std::min(d / reach, 1.0f);
            return t * t * t;
        }
    }
}

void Compose(glm::vec4& dst, glm::vec4 src, Painter::Blend blend) {
    switch (blend) {
        case Painter::Blend::Over: dst = src + dst * (1.0f - src.a); break;
        case Painter::Blend::Erase: dst *= 1.0f - src.a; break;
        case Painter::Blend::Atop: {
            // Read before dst is overwritten: the old alpha limits the new colour and is put back
            // exactly.
            float keep = dst.a;
            dst = src * keep + dst * (1.0f - src.a);
            dst.a = keep;
            break;
        }
    }
}

// A 4 × 4 ordered dither in -0.5..0.5 of one 8-bit step, against banding in soft gradients.
float Dither(int x, int y) {
    static constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    return (kBayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f - 0.5f;
}

}  // namespace

Painter::Painter(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      surface_(static_cast<size_t>(width_) * height_, glm::vec4(0)) {
    assert(width >= 1 && height >= 1 && "A painter needs a picture of at least 1 x 1 pixels");
}

void Painter::SetView(float scale, glm::vec2 origin) {
    assert(scale > 0 && "The view scale is pixels per design unit and must be positive");
    scale_ = scale;
    origin_ = origin;
}

void Painter::Fill(const Shape& shape, const Paint& paint, Blend blend) {
    Cover(shape, paint, blend, Edge::Sharp, 0.5f);
}

void Painter::Stroke(const Shape& shape, float width, StrokeSide side, const Paint& paint, Blend blend) {
    Fill(Outline(shape, width, side), paint, blend);
}

void Painter::Shadow(const Shape& shape, glm::vec2 offset, float softness, glm::vec4 color, Blend blend) {
    float reach = softness * scale_;
    Shape moved = Translate(shape, offset);
    // At half a pixel or less the ramp would be no wider than a sharp edge, so a plain fill does.
    // This also keeps a softness of 0 from reaching the division in Coverage.
    if (reach <= 0.5f) return Fill(moved, Paint::Solid(color), blend);
    Cover(moved, Paint::Solid(color), blend, Edge::Soft, reach);
}

void Painter::Glow(const Shape& shape, float radius, glm::vec4 color, Blend blend) {
    Cover(shape, Paint::Solid(color), blend, Edge::Halo, std::max(radius * scale_, 0.5f));
}

void Painter::Cover(const Shape& shape, const Paint& paint, Blend blend, Edge edge, float reach) {
    const Bounds& b = shape.bounds();
    glm::vec2 lo = origin_ + b.min * scale_ - reach - 1.0f;
    glm::vec2 hi = origin_ + b.max * scale_ + reach + 1.0f;
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x))), y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(hi.x))), y1 = std::min(height_, static_cast<int>(std::ceil(hi.y)));
    // Coverage is 0 at distances of `zeroAbove` and more, full at `fullBelow` and less.
    float zeroAbove = reach, fullBelow = edge == Edge::Halo ? 0.0f : -reach;
    float invScale = 1.0f / scale_;
    int edgeKind = static_cast<int>(edge);
    glm::vec4 solid = paint.solid() ? paint.At({0, 0}) : glm::vec4(0);

    for (int ty = y0; ty < y1; ty += kTile) {
        int tyEnd = std::min(ty + kTile, y1);
        for (int tx = x0; tx < x1; tx += kTile) {
            int txEnd = std::min(tx + kTile, x1);
            glm::vec2 mid{(tx + txEnd) * 0.5f, (ty + tyEnd) * 0.5f};
            float d = shape((mid - origin_) * invScale) * scale_;
            // Bounds how far the distance can differ between the tile's middle and its pixels:
            // about 5.7 for a full 8 × 8 tile when lipschitz() is 1. A sharp edge (reach 0.5) then
            // skips tiles whose middle is 6.2 or more outside. A lipschitz() below the shape's
            // true slope would cut pieces away.
            float radius = 0.5f * std::hypot(float(txEnd - tx), float(tyEnd - ty)) * shape.lipschitz();
            if (d - radius >= zeroAbove) continue;
            bool full = d + radius <= fullBelow;
            for (int y = ty; y < tyEnd; ++y) {
                glm::vec4* row = &surface_[static_cast<size_t>(y) * width_];
                for (int x = tx; x < txEnd; ++x) {
                    glm::vec2 q = (glm::vec2(x + 0.5f, y + 0.5f) - origin_) * invScale;
                    float c = full ? 1.0f : Coverage(shape(q) * scale_, reach, edgeKind);
                    if (c <= 0) continue;
                    glm::vec4 src = paint.solid() ? solid : paint.At(q);
                    Compose(row[x], src * c, blend);
                }
            }
        }
    }
}

engine::Bitmap Painter::Finish() const {
    engine::Bitmap out(width_, height_);
    std::uint8_t* dst = out.rgba.data();
    for (int y = 0; y < height_; ++y) {
        const glm::vec4* row = &surface_[static_cast<size_t>(y) * width_];
        for (int x = 0; x < width_; ++x, dst += 4) {
            glm::vec4 p = row[x];
            float a = std::clamp(p.a, 0.0f, 1.0f);
            float n = Dither(x, y);
            // The dither shifts the rounding: 0.5 becomes 128 + n before truncation, so half the
            // pixels of a 4 × 4 block get 127 and half 128.
            auto byte = [n](float v) { return static_cast<std::uint8_t>(std::clamp(v * 255.0f + n + 0.5f, 0.0f, 255.0f)); };
            dst[3] = byte(a);
            // Tested once alpha is written; it also keeps a zero alpha out of the division below.
            if (dst[3] == 0) continue;
            glm::vec3 straight = glm::vec3(p) / a;
            dst[0] = byte(straight.r);
            dst[1] = byte(straight.g);
            dst[2] = byte(straight.b);
        }
    }
    return out;
}

}  // namespace content::ui_art
