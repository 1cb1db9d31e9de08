// Holds merged scenery cells' nearer versions only while a camera may draw them soon.
//
// A cell draws each version but its coarsest only within the distance where the next takes
// over (at a 60-degree view; a scope's narrow view reaches further, but only where it looks),
// and a cell of one version only within its layer's cull distance. Those versions are most of a
// level's mesh memory, so each is merged when a camera comes within its reach and a margin (all
// round the camera at the unzoomed view, so turning never shows a coarser version; in the view
// at the camera's own zoom) and dropped once no camera has needed it for kKeepSeconds.
// Meanwhile the renderer draws the next coarser version held, or nothing.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/renderer.h"

namespace content {

class NearVersions final : public engine::Component {
public:
    struct Version {
        std::function<engine::MeshPtr()> make;  // merges it, on any thread; null: always held
        engine::MeshPtr mesh;                   // null while not held
        float lastNeeded = -std::numeric_limits<float>::infinity();  // unscaled time
    };
    // A renderer under this object whose `mesh` and `levels` draw `versions` (finest first, one
    // more than its levels) as they are held.
    struct Cell {
        engine::MeshRenderer* renderer = nullptr;
        std::vector<Version> versions;
        engine::Bounds bounds;  // of the cell's copies
    };

    static constexpr float kMargin = 30.0f;       // units ahead of the switch, at a 60-degree view
    static constexpr float kKeepSeconds = 3.0f;   // not needed this long: dropped
    // A level's start, a jump of the camera or a zoom may want a hundred versions at once
    // (~0.2 ms each on all cores): beyond those a view draws now, the nearest up to this many a
    // frame, the others in the next frames.
    static constexpr size_t kMaxMergesPerFrame = 24;
    // "Drawn now" allows this for the frame builder measuring from the merged mesh's box, not
    // the copies'.
    static constexpr float kNowMargin = 5.0f;

    // The one on `parent`'s object, added when there is none.
    static NearVersions& On(engine::Transform* parent);

    // Takes the cell and sets its renderer to what is held.
    void Add(Cell cell);
    // Merges (on all cores, see kMaxMergesPerFrame) and uploads the versions the cameras need
    // now; drops those no camera has needed for kKeepSeconds.
    void Refresh();
    // How many versions made on demand are held.
    size_t held() const;

    void LateUpdate() override { Refresh(); }

private:
    static void Show(Cell& cell);

    std::vector<Cell> cells_;
};

// What a camera's choice of versions depends on, taken once a refresh.
struct VersionView {
    explicit VersionView(const engine::Camera& cam);

    const engine::Camera* camera;
    glm::vec3 eye, forward;
    engine::Planes planes;  // of the view volume, normalized, facing in
    float detailScale, detailBias;
};

// Whether the view may draw `renderer`'s version `version` (0 its `mesh`, i its levels[i - 1]),
// its copies filling `bounds`, within the next moments: within `margin` of where it is drawn,
// all round the camera too unless `allRound` is false. A small margin, not all round: drawn now.
bool VersionNeeded(const VersionView& view, const engine::MeshRenderer& renderer, size_t version, const engine::Bounds& bounds,
                   float margin = NearVersions::kMargin, bool allRound = true);

}  // namespace content
