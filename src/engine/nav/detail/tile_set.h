// Built nav-mesh tiles as Detour reads them: what a build produces, the cache stores and the nav
// world installs.
#pragma once

#include <memory>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

namespace engine::detail {

struct DetourFree {
    void operator()(unsigned char* data) const { dtFree(data); }
};

struct TileBlob {
    std::unique_ptr<unsigned char, DetourFree> data;  // from dtAlloc, as dtNavMesh::addTile wants
    int size = 0;
};

struct TileSet {
    dtNavMeshParams params{};
    std::vector<TileBlob> tiles;
};

int CountPolygons(const TileSet& set);

}  // namespace engine::detail
