#include "assets/ui_art/ui_sprites.h"

#include <map>
#include <string>
#include <vector>

#include "assets/ui_art/picture_cache.h"
#include "assets/ui_art/ui_art.h"
#include "engine/core/parallel.h"

namespace content::ui_art {

namespace {

// Transparent pixels take the colour of their painted neighbours (alpha stays 0), so filtering
// and mipmaps blend an edge toward its own colour instead of toward black.
void BleedEdges(engine::Bitmap& image) {
    std::vector<std::uint8_t>& px = image.rgba;
    const int w = image.width, h = image.height;
    std::vector<bool> known(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < known.size(); ++i) known[i] = px[i * 4 + 3] > 0;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<size_t> filled;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += px[j * 4 + k];
                        ++n;
                    }
                }
                if (n == 0) continue;
                for (int k = 0; k < 3; ++k) px[i * 4 + k] = static_cast<std::uint8_t>(sum[k] / n);
                filled.push_back(i);
            }
        }
        if (filled.empty()) break;
        for (size_t i : filled) known[i] = true;
    }
}

// Read from the cache of earlier runs, else painted for this alone, so the painted pixels are the
// readied ones: no copy stays behind.
ReadyPicture Ready(std::string_view name) {
    if (std::optional<ReadyPicture> cached = LoadCachedPicture(name)) return std::move(*cached);
    UiPicture picture = UiArt::Paint(name);  // an unknown name logs and gives "missing"
    BleedEdges(picture.image);
    ReadyPicture ready{std::move(picture.image.rgba), {picture.image.width, picture.image.height}, picture.border};
    StoreCachedPicture(name, ready);
    return ready;
}

std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>>& Sprites() {
    static std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> sprites;
    return sprites;
}

// Readied pictures whose sprites are not made yet; with the cache on, only their size and
// border (the pixels are read back when the texture is first drawn).
std::map<std::string, ReadyPicture, std::less<>>& Prepared() {
    static std::map<std::string, ReadyPicture, std::less<>> prepared;
    return prepared;
}

}  // namespace

std::shared_ptr<const engine::Sprite> UiSprite(std::string_view name) {
    if (auto it = Sprites().find(name); it != Sprites().end()) return it->second;
    ReadyPicture picture;
    if (auto it = Prepared().find(name); it != Prepared().end()) {
        picture = std::move(it->second);
        Prepared().erase(it);
    } else {
        picture = Ready(name);
    }
    auto sprite = std::make_shared<engine::Sprite>();
    engine::TextureOptions options;
    options.mipmaps = true;
    // Many pictures of a page build are not drawn for a while (results, pause, the scope), so a
    // cached one is read back on its first draw rather than held.
    sprite->texture = picture.rgba.empty()
                          ? engine::Textures::Deferred(picture.size.x, picture.size.y, [n = std::string(name)] { return Ready(n).rgba; }, options)
                          : engine::Textures::Adopt(picture.size.x, picture.size.y, std::move(picture.rgba), options);
    sprite->pixelSize = picture.size;
    sprite->border = picture.border;
    Sprites().emplace(std::string(name), sprite);
    return sprite;
}

void PrepareUiSprites() { PrepareUiSprites(UiArt::WarmNames()); }

void PrepareUiSprites(const std::vector<std::string>& names) {
    std::vector<std::string_view> wanted;
    for (const std::string& name : names)
        if (!Sprites().contains(name) && !Prepared().contains(name)) wanted.push_back(name);
    std::vector<ReadyPicture> ready(wanted.size());
    const bool cached = PicturesCached();
    engine::ParallelFor(wanted.size(), [&](size_t i) {
        ready[i] = Ready(wanted[i]);
        if (cached) std::vector<std::uint8_t>().swap(ready[i].rgba);
    });
    for (size_t i = 0; i < wanted.size(); ++i) Prepared().emplace(std::string(wanted[i]), std::move(ready[i]));
}

}  // namespace content::ui_art
