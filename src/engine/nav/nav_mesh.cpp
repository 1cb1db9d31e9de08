/*
 * Builds the nav mesh and installs it in the Navigation system's NavWorld, and gathers scene
 * colliders as input for such a build. Build removes the old mesh, tries the cache, falls back to
 * a fresh build and hands the tiles to the world; if Detour refuses cached tiles, it builds once
 * more from the sources. The remaining NavMesh calls forward to the world and do nothing, or
 * report failure, while no Navigation exists.
 */
#include "engine/nav/nav_mesh.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/detail/nav_cache.h"
#include "engine/nav/detail/nav_world.h"
#include "engine/nav/detail/tile_builder.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// A fresh build of the input, stored in the cache when there is one.
bool BuildFresh(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& settings, std::uint64_t key,
                detail::TileSet& tiles, std::string& error) {
    if (!detail::BuildTileSet(sources, settings, tiles, error)) return false;
    const std::filesystem::path& dir = Navigation::instance->cacheDirectory;
    if (dir.empty()) return true;
    const std::filesystem::path file = detail::CacheFile(dir, key);
    // A failed save costs only the cache entry: the tiles are good, so the build still succeeds.
    if (std::string problem; !detail::SaveTileSet(file, key, tiles, problem)) {
        Debug::LogWarning("---- Navigation: cache file " + file.string() + " " + problem + "; the mesh is not cached");
    }
    return true;
}

// The cached build of this input, if a sound one is there.
bool LoadCached(std::uint64_t key, detail::TileSet& tiles) {
    const std::filesystem::path& dir = Navigation::instance->cacheDirectory;
    if (dir.empty()) return false;
    const std::filesystem::path file = detail::CacheFile(dir, key);
    std::string problem;
    if (detail::LoadTileSet(file, key, tiles, problem)) return true;
    // A failed load that names no problem is passed over silently.
    if (!problem.empty()) Debug::LogWarning("---- Navigation: cache file " + file.string() + " " + problem + "; rebuilding");
    return false;
}

}  // namespace

NavMeshBuildReport NavMesh::Build(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& settings) {
    const auto start = std::chrono::steady_clock::now();
    NavMeshBuildReport report;
    // Every return goes through here. Success is judged by the empty error text alone, so
    // finish({}) means success.
    auto finish = [&](std::string error) {
        report.error = std::move(error);
        report.ok = report.error.empty();
        if (!report.ok) Debug::LogError("---- Navigation: nav-mesh build failed: " + report.error);
        report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return report;
    };
    if (!Navigation::instance) return finish("no Navigation system exists");
    detail::NavWorld& world = Navigation::instance->world();
    // The old mesh goes first, so a build that fails before Install leaves no mesh at all.
    world.Clear();

    // Sources and settings both enter the key, which names the cache file.
    const std::uint64_t key = detail::HashBuildInput(sources, settings);
    detail::TileSet tiles;
    std::string error;
    report.fromCache = LoadCached(key, tiles);
    if (!report.fromCache && !BuildFresh(sources, settings, key, tiles, error)) return finish(error);
    // Counted now, because Install takes the tiles.
    report.tiles = static_cast<int>(tiles.tiles.size());
    report.polygons = detail::CountPolygons(tiles);
    if (world.Install(std::move(tiles), Navigation::instance->maxAgents, error)) return finish({});
    // These tiles were just built from the same input, so another build would not help.
    if (!report.fromCache) return finish(error);
    // Detour refused what the cache held: build it anew.
    Debug::LogWarning("---- Navigation: the cached nav mesh was refused (" + error + "); rebuilding");
    report.fromCache = false;
    // `tiles` was moved from, but BuildTileSet resets it first. It also overwrites `error` with
    // the result of ValidateSettings, so the refusal above does not reach the final finish(error).
    if (!BuildFresh(sources, settings, key, tiles, error)) return finish(error);
    report.tiles = static_cast<int>(tiles.tiles.size());
    report.polygons = detail::CountPolygons(tiles);
    world.Install(std::move(tiles), Navigation::instance->maxAgents, error);
    return finish(error);
}

void NavMesh::Clear() {
    if (Navigation::instance) Navigation::instance->world().Clear();
}

bool NavMesh::HasData() { return Navigation::instance && Navigation::instance->world().HasMesh(); }

bool NavMesh::SamplePosition(glm::vec3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    // Reset first, so that without a Navigation the caller does not read an older result.
    hit = NavMeshHit{};
    return Navigation::instance && Navigation::instance->world().SamplePosition(sourcePosition, maxDistance, areaMask, hit);
}

// Gathers world-space triangles from active, solid colliders on the chosen layers; each source
// keeps the default area.
std::vector<NavMeshBuildSource> CollectNavMeshSources(int layerMask) {
    std::vector<NavMeshBuildSource> sources;
    if (!Engine::instance) return sources;
    for (const auto& go : Engine::instance->objects()) {
        const int layer = go->layer;
        // The range check keeps the shift defined. Layer 3 passes when the mask has bit 8; a mask
        // of -1 takes all 32 layers.
        if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
        for (const auto& component : go->components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (!collider || !collider->isActiveAndEnabled() || collider->destroyPending() || collider->isTrigger()) continue;
            // Bodies, characters and agents can move; built into the mesh, they would leave
            // obstacles where they happened to stand.
            if (dynamic_cast<CharacterController*>(collider) || collider->GetComponentInParent<Rigidbody>() ||
                collider->GetComponentInParent<NavMeshAgent>()) {
                continue;
            }
            NavMeshBuildSource source;
            collider->AppendWorldTriangles(source.mesh);
            if (source.mesh.triangleCount() > 0) sources.push_back(std::move(source));
        }
    }
    return sources;
}

}  // namespace engine
