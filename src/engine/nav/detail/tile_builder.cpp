/*
 * Turns source meshes into Detour tiles by way of Recast: voxelize, filter, partition into
 * regions, trace contours, make polygons. BuildTileSet checks the input, merges the sources into
 * one Soup, lays a tile grid over its bounds and lists for each tile the triangles that can affect
 * it. TileBuilder::Build then runs on the tiles in parallel, sharing the soup, configuration and
 * settings read-only and writing only to its own TileJob. Afterwards the results are gathered in
 * row order, and one failed tile discards the whole set.
 */
#include "engine/nav/detail/tile_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/parallel.h"

namespace engine::detail {
namespace {

// One deleter for the Recast types used here; the overload is picked by pointer type, so early
// returns in Build free whatever was allocated so far.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

constexpr int kMaxTileBits = 14;  // Detour's 32-bit polygon refs share 22 bits between tiles and polygons
// Also Detour's own limit (DT_VERTS_PER_POLYGON); dtCreateNavMeshData refuses polygons with more.
constexpr int kVertsPerPoly = 6;

// All sources in one triangle soup, with a Recast area per triangle: our area + 1 where the
// triangle is walkable, RC_NULL_AREA (solid, never walked on) elsewhere.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
};

Soup MakeSoup(std::span<const NavMeshBuildSource> sources, float maxSlope) {
    Soup soup;
    // A unit normal's y is the cosine of the slope, so a steeper face has a smaller y: 45 degrees
    // gives a limit of about 0.707.
    const float minUp = std::cos(maxSlope * 3.14159265f / 180.0f);
    for (const NavMeshBuildSource& source : sources) {
        // Taken before this source's vertices are appended, so its local indices can be shifted to
        // their place in the soup.
        const int base = static_cast<int>(soup.verts.size() / 3);
        for (const glm::vec3& v : source.mesh.vertices) soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
        const auto& idx = source.mesh.indices;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const glm::vec3 a = source.mesh.vertices[idx[t]], b = source.mesh.vertices[idx[t + 1]], c = source.mesh.vertices[idx[t + 2]];
            const glm::vec3 n = glm::cross(b - a, c - a);
            // The normal points up only for triangles wound counter-clockwise seen from above;
            // undersides get a negative y and stay solid. The length test comes before the
            // division, so degenerate triangles are not walkable either.
            const float length = glm::length(n);
            const bool walkable = source.area != NavMesh::kNotWalkableArea && length > 0.0f && n.y / length > minUp;
            soup.areas.push_back(walkable ? static_cast<unsigned char>(source.area + 1) : RC_NULL_AREA);
            soup.tris.insert(soup.tris.end(), {base + static_cast<int>(idx[t]), base + static_cast<int>(idx[t + 1]),
                                               base + static_cast<int>(idx[t + 2])});
        }
    }
    // rcCalcBounds reads the first vertex unconditionally, so it must not be called without one.
    if (!soup.verts.empty()) rcCalcBounds(soup.verts.data(), static_cast<int>(soup.verts.size() / 3), soup.bmin, soup.bmax);
    return soup;
}

// Input and output of one tile. After Build, an empty result with an empty error means that the
// tile has no walkable ground.
struct TileJob {
    int x = 0;
    int z = 0;
    std::vector<int> triangles;  // indices into the soup's triangle list
    TileBlob result;
    std::string error;
};

class TileBuilder {
public:
    // Keeps references only: the soup, configuration and settings must outlive the builder.
    TileBuilder(const Soup& soup, const rcConfig& base, const NavMeshBuildSettings& settings)
        : soup_(soup), base_(base), settings_(settings) {}

    void Build(TileJob& job) const;

private:
    const Soup& soup_;
    const rcConfig& base_;
    const NavMeshBuildSettings& settings_;
};

void TileBuilder::Build(TileJob& job) const {
    if (job.triangles.empty()) return;
    // Recast's logging and timers are off. Each call has its own context, so parallel builds share
    // none.
    rcContext ctx(false);
    rcConfig cfg = base_;
    const float tileWorld = cfg.tileSize * cfg.cs;
    const float border = cfg.borderSize * cfg.cs;
    // The tile is widened by the border on all four sides, so that erosion and regions near its
    // edge see the neighbouring geometry. The height range is the whole soup's, which makes all
    // tiles quantize heights from the same floor.
    cfg.bmin[0] = soup_.bmin[0] + job.x * tileWorld - border;
    cfg.bmin[1] = soup_.bmin[1];
    cfg.bmin[2] = soup_.bmin[2] + job.z * tileWorld - border;
    cfg.bmax[0] = soup_.bmin[0] + (job.x + 1) * tileWorld + border;
    cfg.bmax[1] = soup_.bmax[1];
    cfg.bmax[2] = soup_.bmin[2] + (job.z + 1) * tileWorld + border;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        job.error = "out of memory for a tile's height field";
        return;
    }
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(job.triangles.size() * 3);
    areas.reserve(job.triangles.size());
    // Only the triangle list is cut down to this tile. The indices still refer to the whole soup,
    // which is why all its vertices are passed on below.
    for (int t : job.triangles) {
        tris.insert(tris.end(), soup_.tris.begin() + 3 * t, soup_.tris.begin() + 3 * t + 3);
        areas.push_back(soup_.areas[t]);
    }
    // Where surfaces merge within walkableClimb cells of height, Recast keeps the larger area
    // number, so walkable ground wins over RC_NULL_AREA.
    if (!rcRasterizeTriangles(&ctx, soup_.verts.data(), static_cast<int>(soup_.verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        job.error = "could not rasterize a tile's triangles";
        return;
    }
    // The order matters: this filter makes spans walkable, such as low kerbs, while the next two
    // take walkability away. Run later, it could bring back ledges they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        job.error = "could not build a tile's compact height field";
        return;
    }
    // The compact field no longer needs the spans, so their memory goes before the next steps
    // allocate theirs.
    solid.reset();
    // Erosion comes first, so that the agent's centre may stand anywhere on what remains. The
    // distance field is then measured on the eroded area, and rcBuildRegions needs it to grow its
    // regions.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        job.error = "could not partition a tile into regions";
        return;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        job.error = "could not trace a tile's contours";
        return;
    }
    if (contours->nconts == 0) return;  // nothing walkable here
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) || !detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        job.error = "could not build a tile's polygons";
        return;
    }
    if (polys->npolys == 0) return;
    // Detour refuses this many vertices as well, but here the message can name a cure.
    if (polys->nverts >= 0xffff) {
        job.error = "a tile has too many vertices; lower tileSize";
        return;
    }
    for (int i = 0; i < polys->npolys; ++i) {
        // Area 3 was rasterized as 4; it becomes 3 again and gets flag 1 << 3 = 8, so a query
        // filter can select areas by bit mask. Sixteen flag bits are why areas stop at 15.
        const int area = polys->areas[i] - 1;  // back from Recast's area to ours
        polys->areas[i] = static_cast<unsigned char>(area);
        polys->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these in world units, unlike the cell counts in cfg.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = job.x;
    // Detour's tile grid is two-dimensional; its y runs along world z.
    params.tileY = job.z;
    // The bounds come from the polygon mesh and not from cfg, because rcBuildContours has already
    // cut the border off them.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        job.error = "Detour refused a tile's polygons";
        return;
    }
    // Detour allocated the data with dtAlloc; from here the blob owns it and frees it with dtFree.
    job.result.data.reset(data);
    job.result.size = size;
}

// Converts world sizes to cells, rounding against the agent: height and radius up, climb down.
// With cellSize 0.3 and cellHeight 0.2, a radius of 0.5 becomes 2 cells and a climb of 0.5 becomes
// 2. The bounds stay zero until Build sets them per tile.
rcConfig BaseConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Region sizes are given as the side of a square, while Recast counts cells: 8 becomes 64.
    cfg.minRegionArea = s.minRegionSize * s.minRegionSize;
    cfg.mergeRegionArea = s.mergeRegionSize * s.mergeRegionSize;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;  // enough for erosion to see across tile edges
    // A border lies on both sides: radius 2 gives border 5, so a tile of 64 cells is rasterized as
    // 74.
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.width;
    // Zero turns off Recast's extra height samples.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    return cfg;
}

// The smallest number of bits that can number `value` items: 1 gives 0, 5 gives 3, 8 gives 3.
int CeilLog2(unsigned value) {
    int bits = 0;
    while ((1u << bits) < value) ++bits;
    return bits;
}

}  // namespace

int CountPolygons(const TileSet& set) {
    int count = 0;
    // A tile's data begins with its dtMeshHeader, so every blob in the set must hold data.
    for (const TileBlob& tile : set.tiles) count += reinterpret_cast<const dtMeshHeader*>(tile.data.get())->polyCount;
    return count;
}

std::string ValidateSettings(const NavMeshBuildSettings& s) {
    // The comparisons on floats are negated so that NaN, which fails every comparison, is rejected
    // too.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cellSize and cellHeight must be positive";
    if (s.tileSize < 16 || s.tileSize > 1024) return "tileSize must be within 16..1024 cells";
    if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentMaxClimb >= 0.0f)) return "agent sizes must not be negative";
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) return "agentMaxSlope must be within 0..90 degrees";
    if (s.minRegionSize < 0 || s.mergeRegionSize < 0) return "region sizes must not be negative";
    return {};
}

bool BuildTileSet(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& settings, TileSet& out,
                  std::string& error) {
    out = TileSet{};
    if (error = ValidateSettings(settings); !error.empty()) return false;
    for (size_t i = 0; i < sources.size(); ++i) {
        // Must come before MakeSoup, which looks up vertices by index without checking.
        if (std::string problem = sources[i].mesh.Validate(); !problem.empty()) {
            error = "source " + std::to_string(i) + ": " + problem;
            return false;
        }
        if (sources[i].area < 0 || sources[i].area > 15) {
            error = "source " + std::to_string(i) + ": area " + std::to_string(sources[i].area) + " is outside 0..15";
            return false;
        }
    }
    const Soup soup = MakeSoup(sources, settings.agentMaxSlope);
    if (soup.tris.empty()) return true;
    // Recast stores span heights in 13 bits, at most 8191 cells; with cellHeight 0.2 that is about
    // 1638 units.
    if ((soup.bmax[1] - soup.bmin[1]) / settings.cellHeight >= RC_SPAN_MAX_HEIGHT) {
        error = "the geometry is too tall for cellHeight " + std::to_string(settings.cellHeight);
        return false;
    }

    const rcConfig base = BaseConfig(settings);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(soup.bmin, soup.bmax, base.cs, &gridW, &gridH);
    // Rounds up, so a partly covered tile counts: 130 cells with tileSize 64 need 3 tiles.
    const int tilesX = (gridW + base.tileSize - 1) / base.tileSize;
    const int tilesZ = (gridH + base.tileSize - 1) / base.tileSize;
    const int tileBits = CeilLog2(static_cast<unsigned>(tilesX * tilesZ));
    if (tileBits > kMaxTileBits) {
        error = "the area needs " + std::to_string(tilesX * tilesZ) + " tiles; raise tileSize or cellSize";
        return false;
    }

    // Each triangle goes to every tile its bounds (widened by the tile border) touch.
    std::vector<TileJob> jobs(static_cast<size_t>(tilesX) * tilesZ);
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            jobs[static_cast<size_t>(z) * tilesX + x].x = x;
            jobs[static_cast<size_t>(z) * tilesX + x].z = z;
        }
    }
    const float tileWorld = base.tileSize * base.cs;
    const float border = base.borderSize * base.cs;
    for (size_t t = 0; t < soup.areas.size(); ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &soup.verts[3 * soup.tris[3 * t + k]];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        // With tiles 19.2 wide and a border of 1.5, a triangle from 20 to 21 gives floor(0.96) = 0
        // and floor(1.17) = 1: it lies in tile 1 but also in tile 0's border. Clamping drops the
        // tiles outside the grid that the border would reach.
        const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - soup.bmin[0] - border) / tileWorld)));
        const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((hi[0] - soup.bmin[0] + border) / tileWorld)));
        const int z0 = std::max(0, static_cast<int>(std::floor((lo[1] - soup.bmin[2] - border) / tileWorld)));
        const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((hi[1] - soup.bmin[2] + border) / tileWorld)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) jobs[static_cast<size_t>(z) * tilesX + x].triangles.push_back(static_cast<int>(t));
        }
    }

    const TileBuilder builder(soup, base, settings);
    ParallelFor(jobs.size(), [&](size_t i) { builder.Build(jobs[i]); });

    out.params.orig[0] = soup.bmin[0];
    out.params.orig[1] = soup.bmin[1];
    out.params.orig[2] = soup.bmin[2];
    out.params.tileWidth = tileWorld;
    out.params.tileHeight = tileWorld;
    out.params.maxTiles = 1 << tileBits;
    // Tiles and polygons share 22 bits, which leaves Detour the 10 salt bits it requires. 20 tiles
    // take 5 bits, so there is room for 32 tiles of 131072 polygons each.
    out.params.maxPolys = 1 << (22 - tileBits);
    for (TileJob& job : jobs) {
        if (!job.error.empty()) {
            error = "tile " + std::to_string(job.x) + "," + std::to_string(job.z) + ": " + job.error;
            out = TileSet{};
            return false;
        }
        // Tiles without walkable ground have no data and are left out.
        if (job.result.data) out.tiles.push_back(std::move(job.result));
    }
    return true;
}

}  // namespace engine::detail
