#include "engine/render/texture.h"

#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine::Textures {
namespace {
std::unordered_map<std::uint32_t, Data>& Registry() {
    static std::unordered_map<std::uint32_t, Data> textures;
    return textures;
}
std::uint32_t g_nextId = 1;
bool g_freeOnUpload = false;

bool SizeMatches(int width, int height, size_t bytes) {
    return bytes == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
}
}  // namespace

TextureHandle Create(int width, int height, std::span<const std::uint8_t> rgba, TextureOptions options) {
    return Adopt(width, height, std::vector<std::uint8_t>(rgba.begin(), rgba.end()), options);
}

TextureHandle Adopt(int width, int height, std::vector<std::uint8_t>&& rgba, TextureOptions options) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        Debug::LogError("Textures::Create: size " + std::to_string(width) + "x" + std::to_string(height) + " outside 1.." +
                        std::to_string(kMaxSize));
        return {};
    }
    if (!SizeMatches(width, height, rgba.size())) {
        Debug::LogError("Textures::Create: " + std::to_string(rgba.size()) + " bytes for a " + std::to_string(width) + "x" +
                        std::to_string(height) + " RGBA8 picture");
        return {};
    }
    TextureHandle handle{g_nextId++};
    Registry()[handle.id] = Data{width, height, options, std::move(rgba), 1};
    return handle;
}

bool Update(TextureHandle texture, std::span<const std::uint8_t> rgba) {
    auto it = Registry().find(texture.id);
    if (it == Registry().end()) {
        Debug::LogError("Textures::Update: no texture " + std::to_string(texture.id));
        return false;
    }
    if (!SizeMatches(it->second.width, it->second.height, rgba.size())) {
        Debug::LogError("Textures::Update: " + std::to_string(rgba.size()) + " bytes do not fit texture " + std::to_string(texture.id));
        return false;
    }
    it->second.pixels.assign(rgba.begin(), rgba.end());
    ++it->second.version;
    return true;
}

void Destroy(TextureHandle texture) { Registry().erase(texture.id); }
bool IsValid(TextureHandle texture) { return Registry().count(texture.id) > 0; }

glm::ivec2 Size(TextureHandle texture) {
    const Data* d = Find(texture);
    return d ? glm::ivec2(d->width, d->height) : glm::ivec2(0);
}

const Data* Find(TextureHandle texture) {
    auto it = Registry().find(texture.id);
    return it == Registry().end() ? nullptr : &it->second;
}

void SetPixelsFreedOnUpload(bool on) { g_freeOnUpload = on; }

void Uploaded(TextureHandle texture) {
    if (!g_freeOnUpload) return;
    if (auto it = Registry().find(texture.id); it != Registry().end()) std::vector<std::uint8_t>().swap(it->second.pixels);
}

}  // namespace engine::Textures
