/*
 * Builds each sample picture in layers: a level thumbnail as the base, a transparent Painter
 * canvas of the same size with the overlay shapes, then the app icon. Over merges the layers into
 * the base in place, so later calls cover earlier ones. The finished bitmap is returned as PNG
 * bytes.
 */
#include "sample_pictures.h"

#include <algorithm>

#include "assets/ui_art/app_icon.h"
#include "assets/ui_art/painter.h"
#include "assets/ui_art/thumbnails.h"

namespace {
using namespace content::ui_art;

// `top` laid over `base` at (x, y), straight alpha both.
void Over(engine::Bitmap& base, const engine::Bitmap& top, int x, int y) {
    for (int ty = 0; ty < top.height; ++ty) {
        for (int tx = 0; tx < top.width; ++tx) {
            const int bx = x + tx, by = y + ty;
            // Pixels falling outside the base are skipped, so x and y may be negative or the top
            // may overhang.
            if (bx < 0 || by < 0 || bx >= base.width || by >= base.height) continue;
            const std::uint8_t* s = &top.rgba[(static_cast<size_t>(ty) * top.width + tx) * 4];
            std::uint8_t* d = &base.rgba[(static_cast<size_t>(by) * base.width + bx) * 4];
            const float a = s[3] / 255.0f;
            // The base's own alpha is not weighed in, so the base must be opaque here. Adding 0.5
            // makes the cast round to nearest.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(s[c] * a + d[c] * (1.0f - a) + 0.5f);
            d[3] = static_cast<std::uint8_t>(std::min(255.0f, s[3] + d[3] * (1.0f - a)));
        }
    }
}

// The triangle is cut out of the disc, so the picture beneath shows through it.
Shape PlayButton(glm::vec2 centre, float radius) {
    return Subtract(Circle(centre, radius), Triangle(centre + glm::vec2(-radius * 0.3f, -radius * 0.45f),
                                                     centre + glm::vec2(radius * 0.5f, 0.0f), centre + glm::vec2(-radius * 0.3f, radius * 0.45f)));
}
}  // namespace

std::string MenuAdPicture() {
    engine::Bitmap picture = MakeLevelThumbnail(14, 1024, 576);
    Painter band(1024, 576);
    // Centre 504 with half-height 72 spans 432 to 576, the same range as the gradient.
    band.Fill(Box({512, 504}, {512, 72}), Paint::Vertical(432, 576, Hex(0x000000, 0.0f), Hex(0x10141c, 0.85f)));
    band.Shadow(PlayButton({900, 472}, 66), {0, 4}, 6, Hex(0x000000, 0.5f));
    band.Fill(PlayButton({900, 472}, 66), Paint::Vertical(406, 538, Hex(0xffd34d), Hex(0xf08a1c)));
    Over(picture, band.Finish(), 0, 0);
    Over(picture, MakeAppIcon(168), 40, 368);
    return engine::EncodePng(picture);
}

std::string MoreGamesPicture(int index) {
    index = std::clamp(index, 1, 10);
    engine::Bitmap picture = MakeLevelThumbnail(index * 2 - 1, 256, 256);
    Painter badge(256, 256);
    badge.Stroke(RoundedBox({128, 128}, {124, 124}, 28), 8, StrokeSide::Inside, Paint::Solid(Hex(0xffd34d)));
    // A badge with as many pips as the tile's number, in two rows of five.
    badge.Fill(RoundedBox({128, 214}, {100, 30}, 14), Paint::Solid(Hex(0x10141c, 0.8f)));
    // For i = 6 the column is 1 and the row 1, giving a pip at (88, 224).
    for (int i = 0; i < index; ++i) badge.Fill(Circle({48.0f + (i % 5) * 40.0f, 204.0f + (i / 5) * 20.0f}, 7), Paint::Solid(Hex(0xffffff)));
    Over(picture, badge.Finish(), 0, 0);
    Over(picture, MakeAppIcon(72), 12, 12);
    return engine::EncodePng(picture);
}
