// The Recast pipeline: source triangles to Detour tiles, tiles built in parallel.
#pragma once

#include <span>
#include <string>

#include "engine/nav/detail/tile_set.h"
#include "engine/nav/nav_mesh.h"

namespace engine::detail {

// Fills `out`; false with `error` set when the input or settings cannot make a mesh. An input
// without walkable ground makes an empty set, which is not an error.
bool BuildTileSet(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& settings, TileSet& out,
                  std::string& error);

// Empty when the settings can be built with; otherwise what is wrong with them.
std::string ValidateSettings(const NavMeshBuildSettings& settings);

}  // namespace engine::detail
