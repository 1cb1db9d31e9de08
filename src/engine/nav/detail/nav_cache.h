// The on-disk cache of built nav meshes, one file per build input:
// <dir>/navmesh-<16 hex digits of the input hash>.bin. A file that is truncated, corrupt or of
// another format version is reported and ignored; the caller rebuilds and overwrites it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/nav/detail/tile_set.h"
#include "engine/nav/nav_mesh.h"

namespace engine::detail {

std::uint64_t HashBuildInput(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& settings);
std::filesystem::path CacheFile(const std::filesystem::path& dir, std::uint64_t key);

// False when there is no usable file; `problem` then says why if a file was there.
bool LoadTileSet(const std::filesystem::path& file, std::uint64_t key, TileSet& out, std::string& problem);
// Writes through a temporary file, so a reader never sees half a file.
bool SaveTileSet(const std::filesystem::path& file, std::uint64_t key, const TileSet& set, std::string& problem);

}  // namespace engine::detail
