/*
 * Stores built nav-mesh tiles on disk and reads them back, keyed by a hash of everything that
 * shaped the build. The same key names the file and is repeated in its header. A file is the raw
 * FileHeader followed by each tile as a 32-bit size and its bytes, so the save and load functions
 * must change together. Loading checks sizes, format, key, tile headers and a checksum before it
 * hands anything to the caller.
 */
#include "engine/nav/detail/nav_cache.h"

#include <cstring>

#include <DetourNavMesh.h>

#include "engine/platform/cache_files.h"

namespace engine::detail {
namespace {

constexpr char kMagic[8] = {'P', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this when the layout changes. It is part of the input hash too, so a new version also
// looks for differently named files.
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::uintmax_t kMaxFileBytes = 1u << 30;

// A 64-bit hash after MurmurHash3's mixing, fed 8 bytes at a time. It names cache files; it is
// not meant to resist anyone.
class Hasher {
public:
    // The last 0 to 7 bytes are always mixed in, with their count in the top byte. That keeps one
    // zero byte apart from two zero bytes, whose tails are otherwise equal.
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, p, size);
        Mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    template <class T>
    void Value(const T& value) {
        // Hashes the object's raw bytes, so a type with padding would not hash reliably, and 0.0f
        // differs from -0.0f.
        Bytes(&value, sizeof value);
    }
    std::uint64_t Digest() const {
        std::uint64_t k = h_;
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ULL;
        return k ^ (k >> 33);
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
    void Mix(std::uint64_t w) {
        w *= 0x87c37b91114253d5ULL;
        w = Rotl(w, 31);
        w *= 0x4cf5ad432745937fULL;
        h_ ^= w;
        h_ = Rotl(h_, 27) * 5 + 0x52dce729;
    }
    std::uint64_t h_ = 0x9e3779b97f4a7c15ULL;
};

// Written and read as raw memory, so field order and alignment are part of the format. With the
// usual alignment, four padding bytes precede payloadHash and the header takes 64 bytes.
struct FileHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t tileCount;
    std::uint64_t key;
    float orig[3];
    float tileWidth;
    float tileHeight;
    std::int32_t maxTiles;
    std::int32_t maxPolys;
    std::uint64_t payloadHash;
};

// Each size goes in ahead of its bytes, so moving the border between two tiles changes the hash.
std::uint64_t PayloadHash(const TileSet& set) {
    Hasher h;
    for (const TileBlob& tile : set.tiles) {
        h.Value(tile.size);
        h.Bytes(tile.data.get(), static_cast<size_t>(tile.size));
    }
    return h.Digest();
}

}  // namespace

// A new build setting must be hashed here, or a mesh built with its old value would be loaded.
// Counts precede the arrays so that data cannot slide from one array into the next unnoticed. The
// order of the sources matters: the same meshes in another order give another key.
std::uint64_t HashBuildInput(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& s) {
    Hasher h;
    h.Value(kFormatVersion);
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight, s.maxEdgeLength,
                    s.maxEdgeError, s.detailSampleDistance, s.detailSampleMaxError}) {
        h.Value(f);
    }
    for (int i : {s.tileSize, s.minRegionSize, s.mergeRegionSize}) h.Value(i);
    h.Value(sources.size());
    for (const NavMeshBuildSource& source : sources) {
        h.Value(source.area);
        h.Value(source.mesh.vertices.size());
        h.Bytes(source.mesh.vertices.data(), source.mesh.vertices.size() * sizeof(glm::vec3));
        h.Value(source.mesh.indices.size());
        h.Bytes(source.mesh.indices.data(), source.mesh.indices.size() * sizeof(std::uint32_t));
    }
    return h.Digest();
}

// Zero padding keeps the names equally long: key 255 gives navmesh-00000000000000ff.bin.
std::filesystem::path CacheFile(const std::filesystem::path& dir, std::uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return dir / name;
}

// `out` is emptied at once and filled only after the last check, so a failed load never leaves
// half a tile set.
bool LoadTileSet(const std::filesystem::path& file, std::uint64_t key, TileSet& out, std::string& problem) {
    out = TileSet{};
    auto fail = [&problem](std::string why) {
        problem = std::move(why);
        return false;
    };
    std::optional<std::vector<unsigned char>> read = cache_files::Read(file, kMaxFileBytes, problem);
    if (!read) return false;  // not cached yet, or the problem is set
    const std::vector<unsigned char>& bytes = *read;
    if (bytes.size() < sizeof(FileHeader)) return fail("has an impossible size of " + std::to_string(bytes.size()) + " bytes");
    FileHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return fail("is not a nav-mesh cache file");
    if (header.version != kFormatVersion) return fail("has format " + std::to_string(header.version));
    // The name alone does not prove the content: a file renamed or copied to this key's name is
    // caught here.
    if (header.key != key) return fail("holds another input");

    TileSet set;
    std::memcpy(set.params.orig, header.orig, sizeof header.orig);
    set.params.tileWidth = header.tileWidth;
    set.params.tileHeight = header.tileHeight;
    set.params.maxTiles = header.maxTiles;
    set.params.maxPolys = header.maxPolys;
    size_t at = sizeof header;
    for (std::uint32_t i = 0; i < header.tileCount; ++i) {
        std::int32_t tileSize = 0;
        // `at` never passes the end of the buffer, so this unsigned subtraction cannot wrap.
        if (bytes.size() - at < sizeof tileSize) return fail("is truncated");
        std::memcpy(&tileSize, bytes.data() + at, sizeof tileSize);
        at += sizeof tileSize;
        // The lower bound refuses negative sizes before the cast to size_t and guarantees that the
        // tile header read below lies inside the tile.
        if (tileSize < static_cast<std::int32_t>(sizeof(dtMeshHeader)) || bytes.size() - at < static_cast<size_t>(tileSize)) {
            return fail("is truncated");
        }
        TileBlob tile;
        // Detour's allocator is used because the mesh later takes the tile over and frees it
        // itself.
        tile.data.reset(static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM)));
        tile.size = tileSize;
        std::memcpy(tile.data.get(), bytes.data() + at, static_cast<size_t>(tileSize));
        at += static_cast<size_t>(tileSize);
        const auto* tileHeader = reinterpret_cast<const dtMeshHeader*>(tile.data.get());
        if (tileHeader->magic != DT_NAVMESH_MAGIC || tileHeader->version != DT_NAVMESH_VERSION) return fail("holds a foreign tile");
        set.tiles.push_back(std::move(tile));
    }
    // The announced tiles must fill the file exactly.
    if (at != bytes.size()) return fail("has trailing bytes");
    if (PayloadHash(set) != header.payloadHash) return fail("is corrupt (checksum mismatch)");
    out = std::move(set);
    return true;
}

bool SaveTileSet(const std::filesystem::path& file, std::uint64_t key, const TileSet& set, std::string& problem) {
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.tileCount = static_cast<std::uint32_t>(set.tiles.size());
    header.key = key;
    std::memcpy(header.orig, set.params.orig, sizeof header.orig);
    header.tileWidth = set.params.tileWidth;
    header.tileHeight = set.params.tileHeight;
    header.maxTiles = set.params.maxTiles;
    header.maxPolys = set.params.maxPolys;
    header.payloadHash = PayloadHash(set);

    std::vector<unsigned char> bytes;
    auto append = [&bytes](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    append(&header, sizeof header);
    for (const TileBlob& tile : set.tiles) {
        // The size is written as exactly 32 bits, which is what LoadTileSet reads back.
        const std::int32_t size = tile.size;
        append(&size, sizeof size);
        append(tile.data.get(), static_cast<size_t>(size));
    }
    return cache_files::Write(file, bytes, problem);
}

}  // namespace engine::detail
