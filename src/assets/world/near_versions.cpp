#include "assets/world/near_versions.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/parallel.h"
#include "engine/core/time.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"

namespace content {

VersionView::VersionView(const engine::Camera& cam)
    : camera(&cam), eye(cam.transform()->position()), forward(cam.transform()->forward()) {
    const engine::QualityLevel& quality = engine::QualitySettings::current();
    detailScale = engine::DetailScale(cam, quality);
    detailBias = quality.detailBias;
    planes = engine::FrustumPlanes(cam.viewProjectionMatrix());
}

bool VersionNeeded(const VersionView& view, const engine::MeshRenderer& renderer, size_t version, const engine::Bounds& bounds, float margin,
                   bool allRound) {
    const engine::Camera& cam = *view.camera;
    const int layer = renderer.gameObject()->layer;
    if (layer < 0 || layer >= 32 || !((cam.cullingMask >> layer) & 1u)) return false;
    const float distance = glm::length(bounds.center - view.eye);
    const float radius = glm::length(bounds.extents) + margin;
    if (version < renderer.levels.size()) {
        // The frame builder switches by the distance to the box's centre times the detail scale;
        // all round, as no zoom (a 60-degree view) or the camera's wider view sees it.
        const float reach = renderer.levels[version].distance + margin;
        return (allRound && distance * std::max(view.detailScale, view.detailBias) <= reach) ||
               (distance * view.detailScale <= reach && engine::SphereInFrustum(view.planes, bounds.center, radius));
    }
    // The coarsest: drawn wherever the camera's cull distance for the layer reaches, which is
    // along the view (straight-line when spherical) and shrinks at lower quality.
    const bool layerCulled = cam.layerCullDistances[static_cast<size_t>(layer)] > 0.0f;
    const float bias = layerCulled ? view.detailBias : 1.0f, reach = cam.CullDistance(layer) + margin;
    const float along = cam.layerCullSpherical ? distance : glm::dot(bounds.center - view.eye, view.forward);
    return (allRound && distance * bias <= reach) || (along * bias <= reach && engine::SphereInFrustum(view.planes, bounds.center, radius));
}

NearVersions& NearVersions::On(engine::Transform* parent) {
    engine::GameObject* go = parent->gameObject();
    if (NearVersions* found = go->GetComponent<NearVersions>()) return *found;
    return *go->AddComponent<NearVersions>();
}

void NearVersions::Add(Cell cell) {
    Show(cell);
    cells_.push_back(std::move(cell));
}

// Each version not held draws as the next coarser one held (nothing past the last).
void NearVersions::Show(Cell& cell) {
    engine::MeshPtr drawn;
    for (size_t v = cell.versions.size(); v-- > 0;) {
        if (cell.versions[v].mesh) drawn = cell.versions[v].mesh;
        if (v == 0) cell.renderer->mesh = drawn;
        else cell.renderer->levels[v - 1].mesh = drawn;
    }
}

void NearVersions::Refresh() {
    std::vector<VersionView> views;
    for (const engine::Camera* cam : engine::Camera::allCameras()) views.emplace_back(*cam);
    const float now = engine::Time::unscaledTime;
    struct Wanted {
        Cell* cell;
        Version* version;
        float distance;  // to the nearest camera
        bool drawnNow;   // in a view at this version: merged whatever the frame's count
    };
    std::vector<Wanted> wanted;
    for (Cell& cell : cells_) {
        bool dropped = false;
        for (size_t v = 0; v < cell.versions.size(); ++v) {
            Version& version = cell.versions[v];
            if (!version.make) continue;
            const bool needed = std::any_of(views.begin(), views.end(),
                                            [&](const VersionView& view) { return VersionNeeded(view, *cell.renderer, v, cell.bounds); });
            if (needed) {
                version.lastNeeded = now;
                if (!version.mesh) {
                    float nearest = std::numeric_limits<float>::max();
                    bool drawnNow = false;
                    for (const VersionView& view : views) {
                        nearest = std::min(nearest, glm::length(cell.bounds.center - view.eye));
                        drawnNow = drawnNow || VersionNeeded(view, *cell.renderer, v, cell.bounds, kNowMargin, false);
                    }
                    wanted.push_back({&cell, &version, nearest, drawnNow});
                }
            } else if (version.mesh && now - version.lastNeeded > kKeepSeconds) {
                version.mesh = nullptr;  // its GL copy goes at the backend's next trim
                dropped = true;
            }
        }
        if (dropped) Show(cell);
    }
    if (wanted.empty()) return;
    // What a view draws now, then the nearest of the rest; the others in the next frames.
    const auto drawnNow = static_cast<size_t>(std::count_if(wanted.begin(), wanted.end(), [](const Wanted& w) { return w.drawnNow; }));
    const size_t count = std::max(drawnNow, std::min(wanted.size(), kMaxMergesPerFrame));
    std::partial_sort(wanted.begin(), wanted.begin() + static_cast<std::ptrdiff_t>(count), wanted.end(), [](const Wanted& a, const Wanted& b) {
        return a.drawnNow != b.drawnNow ? a.drawnNow : a.distance < b.distance;
    });
    wanted.resize(count);
    engine::ParallelFor(wanted.size(), [&](size_t i) { wanted[i].version->mesh = wanted[i].version->make(); });
    std::vector<const engine::Mesh*> uploads;
    for (const Wanted& w : wanted) {
        if (w.version->mesh->valid() && w.version->mesh->triangleCount() > 0) uploads.push_back(w.version->mesh.get());
    }
    for (const Wanted& w : wanted) Show(*w.cell);  // a cell wanting two versions shows twice
    if (engine::RenderSystem* render = engine::RenderSystem::instance) render->Upload(uploads);
}

size_t NearVersions::held() const {
    size_t count = 0;
    for (const Cell& cell : cells_) {
        for (const Version& version : cell.versions) count += version.make && version.mesh;
    }
    return count;
}

}  // namespace content
