/*
 * Keeps readied pictures as one file each and reads them back. SetPictureCacheRoot picks the
 * folder and then switches writing on; LoadCachedPicture finds the catalogue entry, reads its file
 * and has Unpack check it before the pixels are handed over; StoreCachedPicture lays out the same
 * format and writes it. The folder is shared without a lock, so it must be set while no other
 * thread loads or stores; the writing flag is atomic because a storing thread may clear it.
 * Loading depends on the folder, not the flag, and goes on after writing has ended.
 */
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

// Change this along with the trailer's layout, so that files in the older layout are turned away.
constexpr char kMagic[8] = {'P', 'H', 'U', 'I', 'P', 'I', 'C', '2'};
// Bounds the buffer a load may ask for: 4096 × 4096 × 4 bytes is 64 MiB, plus the trailer.
constexpr int kMaxSide = 4096;

// A file is the picture's RGBA8 rows as they are uploaded, then this trailer: read whole, the
// file's bytes become the picture's pixels without a copy. Unpacked, because inflating the
// in-level set would cost more than reading it.
struct Trailer {
    char magic[8];
    std::uint32_t width, height;
    float border[4];
    std::uint32_t crc;  // of the pixels
};

std::uint32_t Crc(const std::uint8_t* bytes, size_t size) {
    return static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), bytes, size));
}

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
            // A space becomes %20 and a % itself %25, so an escaped name cannot match a plain one.
            file += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return Folder() / (file + ".pic");
}

// What the file holds, or why it is not a picture of the catalogue's size.
std::optional<ReadyPicture> Unpack(std::vector<unsigned char>&& bytes, const UiArt::Entry& entry, std::string& problem) {
    Trailer trailer;
    if (bytes.size() < sizeof trailer) {
        problem = "is truncated";
        return std::nullopt;
    }
    // Copied out rather than cast, as the trailer's place in the buffer need not suit its
    // alignment.
    std::memcpy(&trailer, bytes.data() + bytes.size() - sizeof trailer, sizeof trailer);
    if (std::memcmp(trailer.magic, kMagic, sizeof kMagic) != 0) {
        problem = "is not a picture cache file";
        return std::nullopt;
    }
    if (trailer.width != static_cast<std::uint32_t>(entry.width) || trailer.height != static_cast<std::uint32_t>(entry.height)) {
        problem = "holds a picture of another size";
        return std::nullopt;
    }
    const size_t pixelBytes = static_cast<size_t>(entry.width) * entry.height * 4;
    // Must come before the checksum, which reads pixelBytes from the buffer.
    if (bytes.size() != pixelBytes + sizeof trailer) {
        problem = "is truncated";
        return std::nullopt;
    }
    if (Crc(bytes.data(), pixelBytes) != trailer.crc) {
        problem = "is corrupt";
        return std::nullopt;
    }
    ReadyPicture picture;
    picture.size = {entry.width, entry.height};
    std::memcpy(&picture.border, trailer.border, sizeof trailer.border);
    // Shrinking keeps the buffer, so the pixels pass to the picture without a copy.
    bytes.resize(pixelBytes);
    picture.rgba = std::move(bytes);
    return picture;
}

}  // namespace

void SetPictureCacheRoot(const std::filesystem::path& root) {
    // Off first, on last: a failure on the way leaves the cache off, with no old folder in use.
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

bool PicturesCached() { return Writing(); }

std::optional<ReadyPicture> LoadCachedPicture(std::string_view name) {
    const UiArt::Entry* entry = UiArt::Find(name);
    if (Folder().empty() || !entry || entry->width > kMaxSide || entry->height > kMaxSide) return std::nullopt;
    const std::filesystem::path file = FileOf(name);
    std::string problem;
    const size_t most = static_cast<size_t>(entry->width) * entry->height * 4 + sizeof(Trailer);
    std::optional<std::vector<unsigned char>> bytes = engine::cache_files::Read(file, most, problem);
    std::optional<ReadyPicture> picture = bytes ? Unpack(std::move(*bytes), *entry, problem) : std::nullopt;
    // With neither bytes nor a problem text the picture simply is not cached, and nothing is
    // logged.
    if (!problem.empty()) engine::Debug::LogWarning("interface picture cache file " + file.string() + " " + problem + "; painted again");
    return picture;
}

void StoreCachedPicture(std::string_view name, const ReadyPicture& picture) {
    if (!Writing() || !UiArt::Find(name)) return;
    Trailer trailer{};
    std::memcpy(trailer.magic, kMagic, sizeof kMagic);
    trailer.width = static_cast<std::uint32_t>(picture.size.x);
    trailer.height = static_cast<std::uint32_t>(picture.size.y);
    std::memcpy(trailer.border, &picture.border, sizeof trailer.border);
    trailer.crc = Crc(picture.rgba.data(), picture.rgba.size());
    std::vector<unsigned char> bytes(picture.rgba.size() + sizeof trailer);
    std::memcpy(bytes.data(), picture.rgba.data(), picture.rgba.size());
    std::memcpy(bytes.data() + picture.rgba.size(), &trailer, sizeof trailer);
    const std::filesystem::path file = FileOf(name);
    std::string problem;
    // exchange hands back the old value, so when several threads fail at once only the first logs.
    if (!engine::cache_files::Write(file, bytes, problem) && Writing().exchange(false))
        engine::Debug::LogWarning("interface picture cache file " + file.string() + " " + problem + "; pictures are not cached in this run");
}

}  // namespace content::ui_art
