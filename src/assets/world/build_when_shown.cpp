/*
 * Puts off building part of a scene until its object gets its first LateUpdate: a component holds
 * a build function, runs it once and then removes itself. AddLookWhenShown packs a whole look,
 * from ground to prop batches, into one such function.
 */
#include "assets/world/build_when_shown.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace content {

void BuildWhenShown::LateUpdate() {
    if (!build) return;
    const auto run = std::move(build);
    // A moved-from std::function may still hold something, so it is cleared explicitly; a further
    // LateUpdate before the component is gone then does nothing.
    build = nullptr;
    run(transform());
    engine::Destroy(this);
}

void AddBuildWhenShown(engine::Transform* set, std::function<void(engine::Transform* set)> build) {
    set->gameObject()->AddComponent<BuildWhenShown>()->build = std::move(build);
}

void AddLookWhenShown(engine::Transform* set, const std::string& look, std::shared_ptr<LookBatches> batches,
                      std::shared_ptr<const Terrain> terrain, GroundColorFunction groundColor, engine::MaterialPtr groundMaterial,
                      FarLandShape far, FarPropLine line, const std::string& lineName) {
    // Captures by value because the build runs after this call has returned; the copied shared
    // pointers keep terrain and batches alive until then.
    AddBuildWhenShown(set, [=](engine::Transform* shown) {
        terrain->AddMeshes(shown, look + "Ground", groundColor, groundMaterial);
        const FarLand farLand(far);
        farLand.AddMeshes(shown, look + "FarLand", engine::Material::Create(look + "FarLand", engine::ShaderKind::Lit));
        StaticBatch farProps(200.0f, 0.0f, kPropDistantDistance);
        farLand.Scatter(farProps, *line.mesh, line.distant, line.material, line.count, line.from, line.to, line.maxSlopeNormalY, line.seed,
                        line.tintJitter);
        // The batches' meshes (the line's too) belong to `batches`: near versions merge on demand.
        farProps.Build(shown, look + "Far" + lineName, false, batches);
        batches->big.Build(shown, look + "Props", true, batches);
        batches->detail.Build(shown, look + "Detail", false, batches);
    });
}

}  // namespace content
