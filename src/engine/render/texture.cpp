/*
 * Keeps a table of textures by id, each with its size, options, version and either pixels or a
 * source that can make them. Creating and updating check sizes before anything is stored, so a
 * refused call leaves the table as it was. A backend asks for the pixels through WithPixels, which
 * runs a source when there are none, and reports back through Uploaded, which may release them
 * again.
 */
#include "engine/render/texture.h"

#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine::Textures {
namespace {
// Built on the first call, so textures can be made even while other globals are still being
// initialised.
std::unordered_map<std::uint32_t, Data>& Registry() {
    static std::unordered_map<std::uint32_t, Data> textures;
    return textures;
}
std::uint32_t g_nextId = 1;
bool g_freeOnUpload = false;

// A 2x2 picture needs 16 bytes as Rgba8 and 4 as Alpha8. Sides must be known to be positive here,
// since a negative one would wrap in the cast.
bool SizeMatches(int width, int height, TextureFormat format, size_t bytes) {
    return bytes == static_cast<size_t>(width) * static_cast<size_t>(height) * (format == TextureFormat::Alpha8 ? 1u : 4u);
}

bool SideFits(int width, int height, const char* call) {
    if (width >= 1 && height >= 1 && width <= kMaxSize && height <= kMaxSize) return true;
    Debug::LogError(std::string("Textures::") + call + ": size " + std::to_string(width) + "x" + std::to_string(height) + " outside 1.." +
                    std::to_string(kMaxSize));
    return false;
}
}  // namespace

TextureHandle Create(int width, int height, std::span<const std::uint8_t> rgba, TextureOptions options) {
    return Adopt(width, height, std::vector<std::uint8_t>(rgba.begin(), rgba.end()), options);
}

TextureHandle Adopt(int width, int height, std::vector<std::uint8_t>&& rgba, TextureOptions options) {
    if (!SideFits(width, height, "Create")) return {};
    if (!SizeMatches(width, height, options.format, rgba.size())) {
        Debug::LogError("Textures::Create: " + std::to_string(rgba.size()) + " bytes for a " + std::to_string(width) + "x" +
                        std::to_string(height) + " picture");
        return {};
    }
    TextureHandle handle{g_nextId++};
    // The version starts at 1, apart from the 0 of a default Data.
    Registry()[handle.id] = Data{width, height, options, std::move(rgba), 1, {}};
    return handle;
}

TextureHandle Deferred(int width, int height, PixelSource source, TextureOptions options) {
    if (!SideFits(width, height, "Deferred")) return {};
    TextureHandle handle{g_nextId++};
    Registry()[handle.id] = Data{width, height, options, {}, 1, std::move(source)};
    return handle;
}

bool Update(TextureHandle texture, std::span<const std::uint8_t> rgba) {
    auto it = Registry().find(texture.id);
    if (it == Registry().end()) {
        Debug::LogError("Textures::Update: no texture " + std::to_string(texture.id));
        return false;
    }
    if (!SizeMatches(it->second.width, it->second.height, it->second.options.format, rgba.size())) {
        Debug::LogError("Textures::Update: " + std::to_string(rgba.size()) + " bytes do not fit texture " + std::to_string(texture.id));
        return false;
    }
    it->second.pixels.assign(rgba.begin(), rgba.end());
    // If the source stayed, Uploaded would free the new pixels and the next WithPixels would bring
    // the old picture back.
    it->second.source = nullptr;  // these pixels are the texture's now
    ++it->second.version;
    return true;
}

void Destroy(TextureHandle texture) { Registry().erase(texture.id); }
bool IsValid(TextureHandle texture) { return Registry().count(texture.id) > 0; }

glm::ivec2 Size(TextureHandle texture) {
    const Data* d = Find(texture);
    return d ? glm::ivec2(d->width, d->height) : glm::ivec2(0);
}

// The pointer holds until the texture is destroyed: adding others may rehash the map but does not
// move its elements.
const Data* Find(TextureHandle texture) {
    auto it = Registry().find(texture.id);
    return it == Registry().end() ? nullptr : &it->second;
}

const Data* WithPixels(TextureHandle texture) {
    auto it = Registry().find(texture.id);
    if (it == Registry().end()) return nullptr;
    Data& d = it->second;
    // Empty pixels mean not made yet, freed after an upload, or a source that failed; a failed one
    // therefore runs again, and logs again, on each call.
    if (d.pixels.empty() && d.source) {
        d.pixels = d.source();
        if (!SizeMatches(d.width, d.height, d.options.format, d.pixels.size())) {
            Debug::LogError("Textures::Deferred: the source of texture " + std::to_string(texture.id) + " gave " +
                            std::to_string(d.pixels.size()) + " bytes for " + std::to_string(d.width) + "x" + std::to_string(d.height));
            d.pixels.clear();
        }
    }
    return &d;
}

void SetPixelsFreedOnUpload(bool on) { g_freeOnUpload = on; }

void Uploaded(TextureHandle texture) {
    auto it = Registry().find(texture.id);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Width, height and version stay, so the handle remains valid.
    if (it != Registry().end() && (g_freeOnUpload || it->second.source)) std::vector<std::uint8_t>().swap(it->second.pixels);
}

}  // namespace engine::Textures
