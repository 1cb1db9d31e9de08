#include "assets/ui_art/picture_cache.h"

#include <zlib.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <string>

#include "assets/ui_art/ui_art.h"
#include "engine/core/log.h"
#include "engine/platform/cache_files.h"

namespace content::ui_art {
namespace {

constexpr char kMagic[8] = {'P', 'H', 'U', 'I', 'P', 'I', 'C', '1'};
constexpr int kMaxSide = 4096;

struct FileHeader {
    char magic[8];
    std::uint32_t width, height;
    float border[4];
    std::uint32_t packedBytes;
};

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

std::atomic<bool>& Writing() {
    static std::atomic<bool> writing{false};
    return writing;
}

// Catalogue names are plain words; anything else is spelt out in hex so a name stays one file
// inside the folder.
std::filesystem::path FileOf(std::string_view name) {
    std::string file;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '_' || c == '-') {
            file += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            file += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return Folder() / (file + ".pic");
}

// What the file holds, or why it is not a picture of the catalogue's size.
std::optional<ReadyPicture> Unpack(const std::vector<unsigned char>& bytes, const UiArt::Entry& entry, std::string& problem) {
    FileHeader header;
    if (bytes.size() < sizeof header) {
        problem = "is truncated";
        return std::nullopt;
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        problem = "is not a picture cache file";
        return std::nullopt;
    }
    if (header.width != static_cast<std::uint32_t>(entry.width) || header.height != static_cast<std::uint32_t>(entry.height)) {
        problem = "holds a picture of another size";
        return std::nullopt;
    }
    if (header.packedBytes != bytes.size() - sizeof header) {
        problem = "is truncated";
        return std::nullopt;
    }
    ReadyPicture picture;
    picture.size = {entry.width, entry.height};
    std::memcpy(&picture.border, header.border, sizeof header.border);
    picture.rgba.resize(static_cast<size_t>(entry.width) * entry.height * 4);
    uLongf unpacked = picture.rgba.size();
    if (uncompress(picture.rgba.data(), &unpacked, bytes.data() + sizeof header, header.packedBytes) != Z_OK ||
        unpacked != picture.rgba.size()) {
        problem = "is corrupt";
        return std::nullopt;
    }
    return picture;
}

}  // namespace

void SetPictureCacheRoot(const std::filesystem::path& root) {
    Folder().clear();
    Writing() = false;
    if (root.empty()) return;
    std::string problem;
    Folder() = engine::cache_files::FolderForThisBuild(root, problem);
    if (Folder().empty()) {
        engine::Debug::LogWarning("interface pictures are not cached: " + problem);
        return;
    }
    Writing() = true;
}

std::optional<ReadyPicture> LoadCachedPicture(std::string_view name) {
    const UiArt::Entry* entry = UiArt::Find(name);
    if (Folder().empty() || !entry || entry->width > kMaxSide || entry->height > kMaxSide) return std::nullopt;
    const std::filesystem::path file = FileOf(name);
    std::string problem;
    const size_t most = sizeof(FileHeader) + compressBound(static_cast<uLong>(entry->width) * entry->height * 4);
    std::optional<std::vector<unsigned char>> bytes = engine::cache_files::Read(file, most, problem);
    std::optional<ReadyPicture> picture = bytes ? Unpack(*bytes, *entry, problem) : std::nullopt;
    if (!problem.empty()) engine::Debug::LogWarning("interface picture cache file " + file.string() + " " + problem + "; painted again");
    return picture;
}

void StoreCachedPicture(std::string_view name, const ReadyPicture& picture) {
    if (!Writing() || !UiArt::Find(name)) return;
    std::vector<unsigned char> bytes(sizeof(FileHeader) + compressBound(picture.rgba.size()));
    uLongf packed = bytes.size() - sizeof(FileHeader);
    // The fastest level: the pictures' flat fills and clear margins pack well at any level.
    if (compress2(bytes.data() + sizeof(FileHeader), &packed, picture.rgba.data(), picture.rgba.size(), Z_BEST_SPEED) != Z_OK) return;
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = static_cast<std::uint32_t>(picture.size.x);
    header.height = static_cast<std::uint32_t>(picture.size.y);
    std::memcpy(header.border, &picture.border, sizeof header.border);
    header.packedBytes = static_cast<std::uint32_t>(packed);
    std::memcpy(bytes.data(), &header, sizeof header);
    bytes.resize(sizeof header + packed);
    const std::filesystem::path file = FileOf(name);
    std::string problem;
    if (!engine::cache_files::Write(file, bytes, problem) && Writing().exchange(false))
        engine::Debug::LogWarning("interface picture cache file " + file.string() + " " + problem + "; pictures are not cached in this run");
}

}  // namespace content::ui_art
